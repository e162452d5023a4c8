#include "script/ItemTables.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/MessageBox.h"
#include "script/DataFiles.h"
#include "script/ItemInfoMgr.h"
#include "script/MsgStringTable.h"
#include "script/ScriptHost.h"
#include "script/TextTable.h"

namespace {

ItemTable g_items;
std::map<int32_t, CARD_NAME_ENTRY> g_cards;
std::map<int32_t, std::vector<const char*>> g_books;
std::map<int32_t, std::vector<const char*>> g_metal;
std::map<int32_t, ITEM_MOVE_INFO> g_moves;

CCommonObject& ItemObject() {
  static CCommonObject object;
  return object;
}

ITEM_DESC& FallbackDesc() {
  static ITEM_DESC desc = [] {
    ITEM_DESC d;
    d.identifiedName = d.unidentifiedName = "Unknown Item";
    d.identifiedResource = d.unidentifiedResource = "사과";
    d.identifiedLines = d.unidentifiedLines = {"Unknown Item"};
    return d;
  }();
  return desc;
}

CARD_NAME_ENTRY& FallbackCard() {
  static CARD_NAME_ENTRY entry{"sorry", "", ""};
  return entry;
}

int32_t ParseId(const char* text) { return text ? static_cast<int32_t>(std::strtol(text, nullptr, 10)) : 0; }

bool IsDigitsOnly(const char* text) {
  if (!text || !*text) return false;
  for (const char* p = text; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  return true;
}

bool ReadTable(CFileMgr* files, std::vector<char*>& fields, const char* name, int mode) {
  return ItemObject().LoadTextTable(files, fields, name, mode);
}

constexpr char kEqualMarker[] = "idenitfied equal unidentified";

// Walks the records of "item.txt" or "eventItem.txt" (mode 2 fields).
void ReadItemFile(const std::vector<char*>& f) {
  size_t n = f.size();
  size_t i = 0;
  auto skipNull = [&] {
    if (i < n && f[i] == nullptr) ++i;
  };
  // Lines up to and including the next "#"-ended field.
  auto readLines = [&](std::vector<const char*>& lines) {
    while (i < n) {
      char* field = f[i++];
      if (!field) continue;
      lines.push_back(field);
      if (i < n && f[i] == nullptr) {
        ++i;
        return true;
      }
    }
    return false;
  };
  auto broken = [] {
    platform::ShowMessageBox("item.txt 스크립트를 확인해주세요.", "Error", platform::kMbOk);
  };
  while (i < n) {
    char* idText = f[i++];
    skipNull();
    if (!idText) continue;
    if (i >= n) return broken();
    char* name = f[i++];
    skipNull();
    std::vector<const char*> lines;
    if (!readLines(lines)) return broken();
    if (i >= n) return broken();
    ITEM_DESC& desc = g_items[ParseId(idText)];
    if (name) UnderscoresToBlanks(name);
    desc.identifiedName = name;
    desc.identifiedLines.insert(desc.identifiedLines.end(), lines.begin(), lines.end());
    char* fourth = f[i];
    if (!fourth || std::strncmp(fourth, kEqualMarker, sizeof kEqualMarker - 1) == 0) {
      ++i;
      skipNull();
      desc.unidentifiedName = desc.identifiedName;
      desc.unidentifiedLines = desc.identifiedLines;
      continue;
    }
    ++i;
    skipNull();
    UnderscoresToBlanks(fourth);
    std::vector<const char*> unidentified;
    if (!readLines(unidentified)) return broken();
    desc.unidentifiedName = fourth;
    desc.unidentifiedLines.insert(desc.unidentifiedLines.end(), unidentified.begin(), unidentified.end());
  }
}

// Mode-0 rows of a fixed field count; an incomplete last row is ignored.
template <class Fn>
void ForEachRow(CFileMgr* files, const char* file, size_t width, Fn fn) {
  std::vector<char*> fields;
  if (!ReadTable(files, fields, file, 0)) return;
  for (size_t i = 0; i + width <= fields.size(); i += width) fn(&fields[i]);
}

// Mode-1 files of an id line followed by text lines.
template <class Fn>
void ForEachTextLine(CFileMgr* files, const char* file, Fn fn) {
  std::vector<char*> fields;
  if (!ReadTable(files, fields, file, 1)) return;
  int32_t current = 0;
  for (char* field : fields) {
    if (!field) continue;
    if (IsDigitsOnly(field)) current = ParseId(field);
    else if (*field) fn(current, field);
  }
}

}  // namespace

void UnderscoresToBlanks(char* text) {
  if (!text) return;
  char* end = text + std::strlen(text);
  for (char* p = text; p < end;) {
    size_t n = script::CharLength(p, end);
    if (n == 1 && *p == '_') *p = ' ';
    p += n;
  }
}

ItemTable& GetItemTable() { return g_items; }

void ReadItemMoveInfo(std::string_view bytes) {
  std::vector<int32_t> numbers;
  std::string token;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\t' || c == ' ') {
      if (!token.empty()) numbers.push_back(static_cast<int32_t>(std::strtol(token.c_str(), nullptr, 10)));
      token.clear();
    } else if (c == '\r' || c == '\n') {
      token.clear();  // a number followed directly by a line end is not taken
    } else if (c == '/' && i + 1 < bytes.size() && bytes[i + 1] == '/') {
      token.clear();
      while (i < bytes.size() && bytes[i] != '\n') ++i;
    } else {
      token.push_back(c);
    }
  }
  for (size_t i = 0; i + 9 <= numbers.size(); i += 9) {
    ITEM_MOVE_INFO info;
    info.itemId = numbers[i];
    bool* flags[8] = {&info.noDrop,     &info.noTrade, &info.noStorage, &info.noCart,
                      &info.noSellToNpc, &info.noMail,  &info.flag7,     &info.noGuildStorage};
    for (int k = 0; k < 8; ++k) *flags[k] = numbers[i + 1 + k] != 0;
    g_moves.emplace(info.itemId, info);
  }
}

void LoadItemTables(CFileMgr* files, const CItemInfoMgr* info, const MsgStringTable* texts) {
  g_items.clear();
  g_cards.clear();
  g_metal.clear();
  ItemObject().FreeTextBuffers();
  g_books.clear();

  std::vector<char*> fields;
  fields.reserve(20000);
  bool haveItemFile = false;
  for (const char* file : {"item.txt", "eventItem.txt"}) {
    if (!script::DataFileExists(files, file, true, false)) continue;
    haveItemFile = true;
    if (ReadTable(files, fields, file, 2)) ReadItemFile(fields);
  }

  if (!haveItemFile) {
    ForEachRow(files, "EventNum2ItemDisplayNameTable.txt", 2, [](char** row) {
      UnderscoresToBlanks(row[1]);
      g_items[ParseId(row[0])].unidentifiedName = row[1];
    });
    const auto unscramble = [texts](char* line) { return texts ? texts->Unscramble(line) : line; };
    ForEachTextLine(files, "EventNum2itemDescTable.txt", [&](int32_t id, char* line) {
      g_items[id].unidentifiedLines.push_back(unscramble(line));
    });
    ForEachRow(files, "EventIdNum2ItemDisplayNameTable.txt", 2, [](char** row) {
      UnderscoresToBlanks(row[1]);
      g_items[ParseId(row[0])].identifiedName = row[1];
    });
    ForEachTextLine(files, "EventIdNum2itemDescTable.txt", [&](int32_t id, char* line) {
      g_items[id].identifiedLines.push_back(unscramble(line));
    });
    if (info) info->FillItemTable(g_items);
  }

  ForEachRow(files, "EventNum2ItemResNameTable.txt", 2,
             [](char** row) { g_items[ParseId(row[0])].unidentifiedResource = row[1]; });
  ForEachRow(files, "EventIdNum2ItemResNameTable.txt", 2,
             [](char** row) { g_items[ParseId(row[0])].identifiedResource = row[1]; });
  ForEachRow(files, "itemSlotTable.txt", 2, [](char** row) {
    g_items[ParseId(row[0])].slotMask = static_cast<uint32_t>(std::strtoul(row[1], nullptr, 10));
  });
  ForEachRow(files, "itemParamTable.txt", 3, [](char** row) {
    ITEM_DESC& desc = g_items[ParseId(row[0])];
    desc.params.push_back(ParseId(row[1]));
    desc.params.push_back(ParseId(row[2]));
  });
  ForEachRow(files, "CardItemNameTable.txt", 1, [](char** row) { g_cards[ParseId(row[0])]; });
  ForEachRow(files, "Num2CardIllustNameTable.txt", 2,
             [](char** row) { g_cards[ParseId(row[0])].illustrationName = row[1]; });
  ForEachRow(files, "CardPrefixNameTable.txt", 2, [](char** row) { g_cards[ParseId(row[0])].prefixName = row[1]; });
  ForEachRow(files, "CardPostfixNameTable.txt", 1, [](char** row) {
    CARD_NAME_ENTRY& card = g_cards[ParseId(row[0])];
    card.postfixName = card.prefixName;
    card.prefixName = "";
  });
  ForEachRow(files, "BookItemNameTable.txt", 1, [](char** row) { g_books[ParseId(row[0])].push_back(row[0]); });
  ForEachTextLine(files, "MetalProcessItemList.txt", [](int32_t id, char* line) { g_metal[id].push_back(line); });

  // Fallbacks: ids 0 and -1 describe unknown items and cards.
  if (auto it = g_items.find(0); it != g_items.end()) it->second = FallbackDesc();
  if (auto it = g_items.find(-1); it != g_items.end()) it->second = FallbackDesc();
  if (auto it = g_cards.find(0); it != g_cards.end()) it->second = FallbackCard();
  if (auto it = g_cards.find(-1); it != g_cards.end()) it->second = FallbackCard();

  std::string moveName = "ItemMoveInfoV5.txt";
  if (script::Language().HasLanguageObject()) moveName = script::Language().LocalizedPath(moveName);
  std::vector<char> bytes;
  if (!script::ReadDataFile(files, moveName, true, false, bytes)) {
    platform::ShowMessageBox("Can't open file", "ErrorMessage", platform::kMbOk);
  } else {
    ReadItemMoveInfo(std::string_view(bytes.data(), bytes.size()));
  }
}

const ITEM_DESC& GetItemDesc(int32_t itemId) {
  auto it = g_items.find(itemId);
  return it == g_items.end() ? FallbackDesc() : it->second;
}

const CARD_NAME_ENTRY& GetCardNameEntry(int32_t cardId) {
  auto it = g_cards.find(cardId);
  return it == g_cards.end() ? FallbackCard() : it->second;
}

bool IsCardId(int32_t id) { return g_cards.count(id) != 0; }
bool IsBookItem(int32_t id) { return g_books.count(id) != 0; }

const std::vector<const char*>& GetMetalProcessLines(int32_t id) {
  static const std::vector<const char*> empty;
  auto it = g_metal.find(id);
  return it == g_metal.end() ? empty : it->second;
}

const ITEM_MOVE_INFO& GetItemMoveInfo(int32_t id) {
  static const ITEM_MOVE_INFO clear;
  auto it = g_moves.find(id);
  return it == g_moves.end() ? clear : it->second;
}

void FindItemIdsByName(std::vector<int32_t>& result, std::string_view text, bool cardsOnly, int mode) {
  auto matches = [&](const char* name) {
    std::string_view n(name);
    return mode == 1 ? n.find(text) != std::string_view::npos : n == text;
  };
  for (const auto& [id, desc] : g_items) {
    auto card = g_cards.find(id);
    if (cardsOnly && card == g_cards.end()) continue;
    if (!desc.identifiedName || !*desc.identifiedName) continue;
    if (matches(desc.identifiedName)) {
      result.push_back(id);
    } else if (card != g_cards.end()) {
      if (card->second.prefixName && matches(card->second.prefixName)) result.push_back(id);
      else if (card->second.postfixName && matches(card->second.postfixName)) result.push_back(id);
    }
  }
}
