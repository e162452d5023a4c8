#pragma once
// The message-text table: the fixed texts of the client by message number
// (0 to 4098), built into the program on service type 0 and read from
// "msgStringTable.txt" on every other service type.
#include <string>
#include <string_view>
#include <vector>

#include "script/TextTable.h"

constexpr int kMessageCount = 4099;

class CFileMgr;

namespace script {
class GameServices;
class LanguageServices;
}  // namespace script

// One table of message texts with the language whose service type and
// charset marks it follows. Its owner (the client state) loads it with the
// start-up tables and hands it to every reader.
class MsgStringTable {
 public:
  explicit MsgStringTable(script::LanguageServices& language);
  MsgStringTable(const MsgStringTable&) = delete;
  MsgStringTable& operator=(const MsgStringTable&) = delete;

  // Follows another language from now on (the texts already loaded stay).
  void UseLanguage(script::LanguageServices& language);

  // Fills the table (the text file read through the file manager given).
  void Load(CFileMgr* files);
  // Fills the table from the bytes of a message file, whatever the service.
  void LoadText(std::string_view bytes);
  // Empties the table back to "NO MSG" everywhere.
  void Reset();

  // The text of a message number; "NO MSG : %d" for 4099 and above, "" for a
  // negative number. With charset marks on, the text carries the language's
  // tag in front (kept per number; rebuilt on every read on service 19). The
  // text stays valid until the next load; a rebuilt or out-of-range one only
  // until the next read of that kind.
  const char* Text(int number) const;
  // The table entry as loaded (0 to 4098; others give "NO MSG").
  const char* Raw(int number) const;
  // Text of the table given, or what an empty table reads ("" for a negative
  // number, else "NO MSG") when there is none.
  static const char* TextOf(const MsgStringTable* table, int number);

  // Restores a table text that the home service stores substituted, in place.
  char* Unscramble(char* text) const;
  // Whether a character id takes the special drawing path (home service only).
  bool IsSpecialCharacterId(unsigned int characterId) const;

  // The byte substitution that Unscramble undoes and the special ids come with
  // the service's data; until they are supplied the substitution is the
  // identity and no id is special (null takes them back).
  void SetTableTextSubstitution(const unsigned char (*table)[256]);
  void SetSpecialCharacterIds(const unsigned int (*ids)[5]);

 private:
  // Takes the fields just read as the texts.
  void TakeLoaded();

  script::LanguageServices* language_;
  const char* table_[kMessageCount];
  CCommonObject file_;
  std::vector<char*> loaded_;
  // The tagged copies of the texts, by number (charset marks on).
  mutable std::vector<std::string> charsetCache_;
  mutable char outOfRange_[24] = {};
  unsigned char substitution_[256] = {};
  bool hasSubstitution_ = false;
  unsigned int specialIds_[5] = {};
  bool hasSpecialIds_ = false;
};

// The path under which a user-interface art file is loaded: the selected skin's
// copy, else (off the home service) the localised or "UI\" copy, else the path.
std::string GetUIPath(std::string_view path, script::GameServices& game, script::LanguageServices& language);
