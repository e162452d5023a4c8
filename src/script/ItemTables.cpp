/*
 * Fills maps keyed by item id from text files and answers lookups in them, with shared fallback
 * records for unknown ids. Load empties the maps, takes names and descriptions either from the
 * item files or, if neither exists, from the older event tables and the item information, then
 * adds resources, slots, cards, books and metal lines. The records hold bare pointers into the
 * text buffers of text_, so those buffers and the records must be renewed together. Move
 * restrictions are plain numbers and outlive a reload.
 */
#include "script/ItemTables.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/MessageBox.h"
#include "script/DataFiles.h"
#include "script/ItemInfoMgr.h"
#include "script/MsgStringTable.h"
#include "script/PlayerNameDictionary.h"
#include "script/ScriptHost.h"
#include "script/TextTable.h"

namespace {

// The records of unknown items and cards (constants).
const ITEM_DESC& FallbackDesc() {
  // Built once at first use from string literals, so it does not depend on the text buffers and
  // stays valid across reloads.
  static const ITEM_DESC desc = [] {
    ITEM_DESC d;
    d.identifiedName = d.unidentifiedName = "Unknown Item";
    d.identifiedResource = d.unidentifiedResource = "사과";
    d.identifiedLines = d.unidentifiedLines = {"Unknown Item"};
    return d;
  }();
  return desc;
}

const CARD_NAME_ENTRY& FallbackCard() {
  static const CARD_NAME_ENTRY entry{"sorry", "", ""};
  return entry;
}

// Null and text without a leading number give 0, so such rows gather under id 0; "501abc" gives
// 501.
int32_t ParseId(const char* text) { return text ? static_cast<int32_t>(std::strtol(text, nullptr, 10)) : 0; }

bool IsDigitsOnly(const char* text) {
  if (!text || !*text) return false;
  for (const char* p = text; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  return true;
}

// Compared byte for byte with the data, so the spelling must stay as it is.
constexpr char kEqualMarker[] = "idenitfied equal unidentified";

}  // namespace

bool ItemTables::ReadTable(CFileMgr* files, std::vector<char*>& fields, const char* name, int mode) {
  return text_.LoadTextTable(files, language_, fields, name, mode);
}

// Walks the records of "item.txt" or "eventItem.txt" (mode 2 fields).
void ItemTables::ReadItemFile(const std::vector<char*>& f) {
  // A null entry marks that the field before it was ended by "#". A record is an id, a name,
  // description lines up to such a mark, then either the equal marker or an unidentified name with
  // lines of its own.
  size_t n = f.size();
  size_t i = 0;
  auto skipNull = [&] {
    if (i < n && f[i] == nullptr) ++i;
  };
  // Lines up to and including the next "#"-ended field.
  auto readLines = [&](std::vector<const char*>& lines) {
    // The fields "a", "b", null give the two lines "a" and "b" and true. False means the fields
    // ran out before an end mark, which the callers treat as a broken file.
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
    // The entry is made only after the name and the lines were read, so a record that breaks off
    // earlier adds nothing. The records before it stay.
    ITEM_DESC& desc = items_[ParseId(idText)];
    if (name) UnderscoresToBlanks(name);
    desc.identifiedName = name;
    // Lines are appended while the name is replaced: an id that comes again, say in the second
    // file, keeps its old lines in front of the new ones.
    desc.identifiedLines.insert(desc.identifiedLines.end(), lines.begin(), lines.end());
    char* fourth = f[i];
    // A null here or the marker at the start of the field means the unidentified texts equal the
    // identified ones. The marker is matched as a prefix, so text after it does not matter.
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
    // A break at this point leaves the identified half of the record in the table.
    if (!readLines(unidentified)) return broken();
    desc.unidentifiedName = fourth;
    desc.unidentifiedLines.insert(desc.unidentifiedLines.end(), unidentified.begin(), unidentified.end());
  }
}

// Mode-0 rows of a fixed field count; an incomplete last row is ignored.
template <class Fn>
void ItemTables::ForEachRow(CFileMgr* files, const char* file, size_t width, Fn fn) {
  std::vector<char*> fields;
  if (!ReadTable(files, fields, file, 0)) return;
  // The rows are cut by count alone, so one field too many or too few shifts the rows after it.
  for (size_t i = 0; i + width <= fields.size(); i += width) fn(&fields[i]);
}

// Mode-1 files of an id line followed by text lines.
template <class Fn>
void ItemTables::ForEachTextLine(CFileMgr* files, const char* file, Fn fn) {
  std::vector<char*> fields;
  if (!ReadTable(files, fields, file, 1)) return;
  // Text ahead of the first id line goes to id 0. A description line made of digits alone is taken
  // as a new id.
  int32_t current = 0;
  for (char* field : fields) {
    if (!field) continue;
    if (IsDigitsOnly(field)) current = ParseId(field);
    else if (*field) fn(current, field);
  }
}

void UnderscoresToBlanks(char* text) {
  if (!text) return;
  char* end = text + std::strlen(text);
  for (char* p = text; p < end;) {
    // In some double-byte code pages the second byte can have the value of an underscore, so a
    // plain byte search would damage such characters. The text keeps its length, and pointers to
    // it stay valid.
    size_t n = script::CharLength(p, end);
    if (n == 1 && *p == '_') *p = ' ';
    p += n;
  }
}

ItemTables::ItemTables(script::LanguageServices* language, script::GameServices* game)
    : language_(language), game_(game) {}

ItemTables::~ItemTables() = default;

void ItemTables::SetServices(script::LanguageServices* language, script::GameServices* game) {
  language_ = language;
  game_ = game;
}

int ItemTables::ServiceType() const { return language_ ? language_->ServiceType() : 0; }

std::string ItemTables::MakerName(uint32_t characterId) const {
  CPlayerNameDictionary* dictionary = game_ ? game_->NameDictionary() : nullptr;
  if (!dictionary) return MsgStringTable::TextOf(texts_, 581);
  return dictionary->GetName(characterId);
}

void ItemTables::ReadMoveInfo(std::string_view bytes) {
  std::vector<int32_t> numbers;
  std::string token;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    // Only a blank or a tab completes a number.
    if (c == '\t' || c == ' ') {
      if (!token.empty()) numbers.push_back(static_cast<int32_t>(std::strtol(token.c_str(), nullptr, 10)));
      token.clear();
    } else if (c == '\r' || c == '\n') {
      token.clear();  // a number followed directly by a line end is not taken
    } else if (c == '/' && i + 1 < bytes.size() && bytes[i + 1] == '/') {
      // A number that touches the slashes is dropped too: "0 //" yields the 0, "0//" does not.
      token.clear();
      while (i < bytes.size() && bytes[i] != '\n') ++i;
    } else {
      token.push_back(c);
    }
  }
  // Nine numbers make a record, whatever the line ends between them: the id and then the eight
  // flags in the order of the array. An incomplete group at the end is ignored.
  for (size_t i = 0; i + 9 <= numbers.size(); i += 9) {
    ITEM_MOVE_INFO info;
    info.itemId = numbers[i];
    bool* flags[8] = {&info.noDrop,     &info.noTrade, &info.noStorage, &info.noCart,
                      &info.noSellToNpc, &info.noMail,  &info.flag7,     &info.noGuildStorage};
    for (int k = 0; k < 8; ++k) *flags[k] = numbers[i + 1 + k] != 0;
    // emplace keeps an existing entry, so the first record of an id wins, within one file and
    // across reloads.
    moves_.emplace(info.itemId, info);
  }
}

void ItemTables::Load(CFileMgr* files, const CItemInfoMgr* info) {
  items_.clear();
  cards_.clear();
  metal_.clear();
  // From here on, texts taken from an earlier load must no longer be used.
  text_.FreeTextBuffers();
  books_.clear();
  // The move restrictions stay: an id read once keeps its entry through
  // every reload, and a file that cannot be opened leaves them as they are.

  std::vector<char*> fields;
  fields.reserve(20000);
  bool haveItemFile = false;
  for (const char* file : {"item.txt", "eventItem.txt"}) {
    if (!script::DataFileExists(files, file, true, false)) continue;
    // Set by the file's existence, not by a successful read: an item file that fails to load still
    // keeps the event tables out.
    haveItemFile = true;
    if (ReadTable(files, fields, file, 2)) ReadItemFile(fields);
  }

  if (!haveItemFile) {
    ForEachRow(files, "EventNum2ItemDisplayNameTable.txt", 2, [this](char** row) {
      UnderscoresToBlanks(row[1]);
      items_[ParseId(row[0])].unidentifiedName = row[1];
    });
    // Applies to the description lines of these two tables. The message table must be set before
    // Load, otherwise the lines stay as read.
    const auto unscramble = [this](char* line) { return texts_ ? texts_->Unscramble(line) : line; };
    ForEachTextLine(files, "EventNum2itemDescTable.txt", [&](int32_t id, char* line) {
      items_[id].unidentifiedLines.push_back(unscramble(line));
    });
    ForEachRow(files, "EventIdNum2ItemDisplayNameTable.txt", 2, [this](char** row) {
      UnderscoresToBlanks(row[1]);
      items_[ParseId(row[0])].identifiedName = row[1];
    });
    ForEachTextLine(files, "EventIdNum2itemDescTable.txt", [&](int32_t id, char* line) {
      items_[id].identifiedLines.push_back(unscramble(line));
    });
    // Runs after the text tables so that it can see which texts they left empty.
    if (info) info->FillItemTable(items_);
  }

  // Read for both sources of names, so a resource name found here replaces one already in the
  // record.
  ForEachRow(files, "EventNum2ItemResNameTable.txt", 2,
             [this](char** row) { items_[ParseId(row[0])].unidentifiedResource = row[1]; });
  ForEachRow(files, "EventIdNum2ItemResNameTable.txt", 2,
             [this](char** row) { items_[ParseId(row[0])].identifiedResource = row[1]; });
  ForEachRow(files, "itemSlotTable.txt", 2, [this](char** row) {
    items_[ParseId(row[0])].slotMask = static_cast<uint32_t>(std::strtoul(row[1], nullptr, 10));
  });
  // Each row appends a pair: the rows "501 1 2" and "501 3 4" give the params 1, 2, 3, 4.
  ForEachRow(files, "itemParamTable.txt", 3, [this](char** row) {
    ITEM_DESC& desc = items_[ParseId(row[0])];
    desc.params.push_back(ParseId(row[1]));
    desc.params.push_back(ParseId(row[2]));
  });
  // Indexing alone creates the entry, and its presence is what IsCard tests.
  ForEachRow(files, "CardItemNameTable.txt", 1, [this](char** row) { cards_[ParseId(row[0])]; });
  ForEachRow(files, "Num2CardIllustNameTable.txt", 2,
             [this](char** row) { cards_[ParseId(row[0])].illustrationName = row[1]; });
  ForEachRow(files, "CardPrefixNameTable.txt", 2, [this](char** row) { cards_[ParseId(row[0])].prefixName = row[1]; });
  // Must run after the prefix table. It lists the cards whose word belongs behind the item name:
  // the word moves from prefix to postfix, and the prefix becomes an empty string.
  ForEachRow(files, "CardPostfixNameTable.txt", 1, [this](char** row) {
    CARD_NAME_ENTRY& card = cards_[ParseId(row[0])];
    card.postfixName = card.prefixName;
    card.prefixName = "";
  });
  // IsBook asks only whether the id is present; the stored text is the id itself.
  ForEachRow(files, "BookItemNameTable.txt", 1, [this](char** row) { books_[ParseId(row[0])].push_back(row[0]); });
  ForEachTextLine(files, "MetalProcessItemList.txt", [this](int32_t id, char* line) { metal_[id].push_back(line); });

  // Fallbacks: ids 0 and -1 describe unknown items and cards.
  if (auto it = items_.find(0); it != items_.end()) it->second = FallbackDesc();
  // Rows with an unreadable id collect under 0, and these lines overwrite what they gathered.
  // Absent entries are not created, as Desc and Card return the same records for them.
  if (auto it = items_.find(-1); it != items_.end()) it->second = FallbackDesc();
  if (auto it = cards_.find(0); it != cards_.end()) it->second = FallbackCard();
  if (auto it = cards_.find(-1); it != cards_.end()) it->second = FallbackCard();

  std::string moveName = "ItemMoveInfoV5.txt";
  if (language_ && language_->HasLanguageObject()) moveName = language_->LocalizedPath(moveName);
  std::vector<char> bytes;
  if (!script::ReadDataFile(files, moveName, true, false, bytes)) {
    platform::ShowMessageBox("Can't open file", "ErrorMessage", platform::kMbOk);
  } else {
    ReadMoveInfo(std::string_view(bytes.data(), bytes.size()));
  }
}

// Looks up without inserting, so asking for an unknown id does not add it. A reference to a stored
// record ends with the next Load.
const ITEM_DESC& ItemTables::Desc(int32_t itemId) const {
  auto it = items_.find(itemId);
  return it == items_.end() ? FallbackDesc() : it->second;
}

const CARD_NAME_ENTRY& ItemTables::Card(int32_t cardId) const {
  auto it = cards_.find(cardId);
  return it == cards_.end() ? FallbackCard() : it->second;
}

bool ItemTables::IsCard(int32_t id) const { return cards_.count(id) != 0; }
bool ItemTables::IsBook(int32_t id) const { return books_.count(id) != 0; }

const std::vector<const char*>& ItemTables::MetalLines(int32_t id) const {
  static const std::vector<const char*> empty;
  auto it = metal_.find(id);
  return it == metal_.end() ? empty : it->second;
}

const ITEM_MOVE_INFO& ItemTables::MoveInfo(int32_t id) const {
  static const ITEM_MOVE_INFO clear;
  auto it = moves_.find(id);
  return it == moves_.end() ? clear : it->second;
}

// Adds to result without clearing it, in ascending id order and each id at most once per call.
// Mode 1 finds the text anywhere in a name; other modes need the whole name to be equal.
void ItemTables::FindIdsByName(std::vector<int32_t>& result, std::string_view text, bool cardsOnly, int mode) const {
  auto matches = [&](const char* name) {
    std::string_view n(name);
    return mode == 1 ? n.find(text) != std::string_view::npos : n == text;
  };
  for (const auto& [id, desc] : items_) {
    auto card = cards_.find(id);
    if (cardsOnly && card == cards_.end()) continue;
    // An item without an identified name is passed over even if its card words would match.
    if (!desc.identifiedName || !*desc.identifiedName) continue;
    if (matches(desc.identifiedName)) {
      result.push_back(id);
    } else if (card != cards_.end()) {
      // The null checks are needed because a card may lack either word, and matches must not build
      // a view from null.
      if (card->second.prefixName && matches(card->second.prefixName)) result.push_back(id);
      else if (card->second.postfixName && matches(card->second.postfixName)) result.push_back(id);
    }
  }
}
