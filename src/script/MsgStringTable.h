#pragma once
// The message-text table: the fixed texts of the client by message number
// (0 to 4098), built into the program on service type 0 and read from
// "msgStringTable.txt" on every other service type.
#include <string>
#include <string_view>

constexpr int kMessageCount = 4099;

class CFileMgr;

// Fills the table (the text file read through the file manager given).
void LoadMsgStringTable(CFileMgr* files);
// The text of a message number; "NO MSG : %d" for 4099 and above, "" for a
// negative number.
const char* GetMsgString(int number);
// The table entry as loaded (0 to 4098; others give "NO MSG").
const char* GetMsgStringRaw(int number);
namespace script {
class GameServices;
class LanguageServices;
}  // namespace script

// The path under which a user-interface art file is loaded: the selected skin's
// copy, else (off the home service) the localised or "UI\" copy, else the path.
std::string GetUIPath(std::string_view path, script::GameServices& game, script::LanguageServices& language);
// Restores a table text that the home service stores substituted, in place.
char* UnscrambleTableText(char* text);
// Whether a character id takes the special drawing path (home service only).
bool IsSpecialCharacterId(unsigned int characterId);

namespace script {
// The byte substitution that UnscrambleTableText undoes and the special ids come
// with the service's data; until they are supplied the substitution is the
// identity and no id is special.
void SetTableTextSubstitution(const unsigned char (*table)[256]);
void SetSpecialCharacterIds(const unsigned int (*ids)[5]);
// Empties the table back to "NO MSG" everywhere (for reloads and tests).
void ResetMsgStringTable();
}  // namespace script
