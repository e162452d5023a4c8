#pragma once
// The item tables filled from the plain-text item files (or from the item
// information script): item descriptions, cards, books, metal processing and
// move restrictions.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "script/ItemInstance.h"
#include "script/TextTable.h"

struct CARD_NAME_ENTRY {
  const char* illustrationName = nullptr;
  const char* prefixName = nullptr;
  const char* postfixName = nullptr;
};

struct ITEM_MOVE_INFO {
  int32_t itemId = 0;
  bool noDrop = false;
  bool noTrade = false;
  bool noStorage = false;
  bool noCart = false;
  bool noSellToNpc = false;
  bool noMail = false;
  bool flag7 = false;
  bool noGuildStorage = false;
};

using ItemTable = std::map<int32_t, ITEM_DESC>;

class CItemInfoMgr;
class CFileMgr;
class MsgStringTable;
namespace script {
class GameServices;
class LanguageServices;
}

// The item tables of one client (its client state owns them). Their texts
// point into the text buffers the tables keep, so they live as long as the
// tables (until the next Load). Item records name themselves through them.
class ItemTables {
 public:
  // The language services choose the localised move-restriction file and the
  // word order of forged items; the game services hand out the player-name
  // dictionary that names the makers of items (null: the defaults, service
  // type 0 and no dictionary).
  explicit ItemTables(script::LanguageServices* language = nullptr, script::GameServices* game = nullptr);
  ~ItemTables();
  ItemTables(const ItemTables&) = delete;
  ItemTables& operator=(const ItemTables&) = delete;

  void SetServices(script::LanguageServices* language, script::GameServices* game);
  // The message table whose words item names use and which restores the
  // description lines on load (none: an empty table's texts, lines kept as read).
  void SetMessageTable(const MsgStringTable* texts) { texts_ = texts; }
  const MsgStringTable* Texts() const { return texts_; }

  // Reads the item tables; the item kinds of the item-information script (when
  // loaded) fill the names, resources and descriptions the text tables lack.
  // The files are read through the file manager given (loose files only without).
  void Load(CFileMgr* files, const CItemInfoMgr* info = nullptr);
  // Reads "ItemMoveInfoV5.txt" bytes into the move-restriction table.
  void ReadMoveInfo(std::string_view bytes);

  // The description of an item kind (the "Unknown Item" record when unknown).
  const ITEM_DESC& Desc(int32_t itemId) const;
  // The words of a card (the "sorry" entry when unknown).
  const CARD_NAME_ENTRY& Card(int32_t cardId) const;
  bool IsCard(int32_t id) const;
  bool IsBook(int32_t id) const;
  const std::vector<const char*>& MetalLines(int32_t id) const;
  // The move restrictions of an item kind (none when unknown).
  const ITEM_MOVE_INFO& MoveInfo(int32_t id) const;
  void FindIdsByName(std::vector<int32_t>& result, std::string_view text, bool cardsOnly, int mode) const;

  // The descriptions themselves (for the item-information manager and tests).
  ItemTable& Items() { return items_; }
  const ItemTable& Items() const { return items_; }

  // The service type of the edition (the word order of forged item names).
  int ServiceType() const;
  // The name of the character that made an item (message 581 while unknown
  // and without a dictionary).
  std::string MakerName(uint32_t characterId) const;

 private:
  bool ReadTable(CFileMgr* files, std::vector<char*>& fields, const char* name, int mode);
  void ReadItemFile(const std::vector<char*>& fields);
  template <class Fn>
  void ForEachRow(CFileMgr* files, const char* file, size_t width, Fn fn);
  template <class Fn>
  void ForEachTextLine(CFileMgr* files, const char* file, Fn fn);

  script::LanguageServices* language_ = nullptr;
  script::GameServices* game_ = nullptr;
  const MsgStringTable* texts_ = nullptr;
  CCommonObject text_;
  ItemTable items_;
  std::map<int32_t, CARD_NAME_ENTRY> cards_;
  std::map<int32_t, std::vector<const char*>> books_;
  std::map<int32_t, std::vector<const char*>> metal_;
  std::map<int32_t, ITEM_MOVE_INFO> moves_;
};

// Replaces underscores by blanks, stepping over double-byte characters.
void UnderscoresToBlanks(char* text);
