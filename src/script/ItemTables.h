#pragma once
// The item tables filled from the plain-text item files (or from the item
// information script): item descriptions, cards, books, metal processing and
// move restrictions.
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "script/ItemInstance.h"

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

// Reads the item tables; the item kinds of the item-information script (when
// loaded) fill the names, resources and descriptions the text tables lack.
// The files are read through the file manager given (loose files only without);
// the description lines are restored through the message table given (kept as
// read without one).
class MsgStringTable;
void LoadItemTables(CFileMgr* files, const CItemInfoMgr* info = nullptr, const MsgStringTable* texts = nullptr);
const ITEM_DESC& GetItemDesc(int32_t itemId);
const CARD_NAME_ENTRY& GetCardNameEntry(int32_t cardId);
bool IsCardId(int32_t id);
bool IsBookItem(int32_t id);
const std::vector<const char*>& GetMetalProcessLines(int32_t id);
const ITEM_MOVE_INFO& GetItemMoveInfo(int32_t id);
void FindItemIdsByName(std::vector<int32_t>& result, std::string_view text, bool cardsOnly, int mode);

// The tables themselves (for the item-information manager and tests).
ItemTable& GetItemTable();
// Reads "ItemMoveInfoV5.txt" bytes into the move-restriction table.
void ReadItemMoveInfo(std::string_view bytes);
// Replaces underscores by blanks, stepping over double-byte characters.
void UnderscoresToBlanks(char* text);
