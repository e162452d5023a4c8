/*
 * Reads the sign-board table through the script bridge into entries that own their texts, then
 * picks those of a given map and builds their image paths. Row 1 is read first because later rows
 * borrow its texts. BoardsOnMap returns pointers into the caller's vector, which must stay alive
 * and unchanged while they are used.
 */
#include "world/signboards/SignBoardTable.h"

#include <optional>

#include "script/LuaBridge.h"

namespace signboards {
namespace {

constexpr std::string_view kUiFolder = "유저인터페이스";
constexpr int32_t kLiftBase = 3;

// The optional texts keep a missing value apart from an empty one: only a missing one takes the
// default.
struct TableRow {
  std::string map;
  int32_t x = 0, y = 0, height = 0, kind = 0;
  std::optional<std::string> image, text, colour;
};

std::optional<std::string> Copied(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

// One row of the table; false when the call fails.
bool ReadRow(script::CLuaBridge& lua, int32_t index, TableRow& row) {
  const char *map = nullptr, *image = nullptr, *text = nullptr, *colour = nullptr;
  if (!lua.Call("GetSignBoardListTable", "d>sddddsss", index, &map, &row.x, &row.y, &row.height, &row.kind, &image,
                &text, &colour))
    return false;
  // The texts live in the bridge only until its next call.
  row.map = map ? map : "";
  row.image = Copied(image);
  row.text = Copied(text);
  row.colour = Copied(colour);
  return true;
}

// ASCII letters lowered; both bytes of a double-byte character kept.
std::string LowerDbcs(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    // A byte from 0x81 up starts a pair whose second byte may look like a letter: in 0x81 0x41 the
    // 0x41 must not be lowered as 'A'.
    if (c >= 0x81) {
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

}  // namespace

std::vector<SignBoardInfo> LoadSignBoardTable(script::CLuaBridge& lua) {
  TableRow defaults;
  // The call gets pointers to the row's own numbers, so a failed read is reset to a blank row.
  if (!ReadRow(lua, 1, defaults)) defaults = TableRow{};
  int32_t size = 0;
  if (!lua.Call("GetTableSizeForC", "s>d", "SignBoardList", &size)) size = 0;
  std::vector<SignBoardInfo> entries;
  for (int32_t i = 2; i <= size; ++i) {
    TableRow row;
    if (!ReadRow(lua, i, row)) continue;
    SignBoardInfo info;
    info.x = row.x;
    info.y = row.y;
    info.lift = row.height - kLiftBase;
    info.map = row.map;
    // Any other kind, such as 0 or 7, becomes a bitmap.
    info.kind = row.kind == kSprite || row.kind == kBoard ? row.kind : kBitmap;
    // Only a board borrows the default text and colour; the image default below serves every kind.
    if (info.kind == kBoard) {
      info.text = row.text.value_or(defaults.text.value_or(""));
      info.colour = row.colour.value_or(defaults.colour.value_or(""));
    } else {
      info.text = row.text.value_or("");
      info.colour = row.colour.value_or("");
    }
    info.image = row.image.value_or(defaults.image.value_or(""));
    entries.push_back(std::move(info));
  }
  return entries;
}

bool IsSameMap(std::string_view entryMap, std::string_view currentMap) {
  if (currentMap.size() >= 4) {
    // "Prontera.rsw" is cut to "Prontera" and matches the entry "prontera"; the entry's own name
    // is not cut.
    const size_t extension = currentMap.find(".rsw");
    if (extension != std::string_view::npos) currentMap = currentMap.substr(0, extension);
  }
  return LowerDbcs(entryMap) == LowerDbcs(currentMap);
}

std::vector<const SignBoardInfo*> BoardsOnMap(const std::vector<SignBoardInfo>& entries, std::string_view currentMap) {
  std::vector<const SignBoardInfo*> out;
  // Without this an entry with an empty map name would match an empty current map.
  if (currentMap.empty()) return out;
  for (const SignBoardInfo& entry : entries)
    if (IsSameMap(entry.map, currentMap)) out.push_back(&entry);
  return out;
}

std::string SignBoardImagePath(std::string_view image) {
  if (image.find(kUiFolder) != std::string_view::npos) return std::string(image);
  return std::string(kUiFolder) + "\\" + std::string(image);
}

}  // namespace signboards
