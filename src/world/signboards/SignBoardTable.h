#pragma once
// The sign boards of all maps, read once from the script's sign-board table:
// a bitmap floating over a cell, an animated sprite standing on it, or a
// small board with an icon and a line of coloured text. Entry 1 of the table
// holds the defaults that fill the other entries' missing texts and is not
// placed itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace script {
class CLuaBridge;
}

namespace signboards {

enum Kind : int32_t { kBitmap = 1, kSprite = 2, kBoard = 3 };

struct SignBoardInfo {
  int32_t x = 0, y = 0;
  int32_t lift = 0;  // the table's height minus 3
  std::string map;   // without extension
  int32_t kind = kBitmap;
  std::string text, image, colour;
};

// The entries from index 2 to the table's size, in table order. An entry
// whose table call fails is left out; texts are copied out of the script
// before the next call.
std::vector<SignBoardInfo> LoadSignBoardTable(script::CLuaBridge& lua);

// Whether an entry's map name names the current map (whose ".rsw" is cut
// off); ASCII letters compare without case, double-byte characters as they are.
bool IsSameMap(std::string_view entryMap, std::string_view currentMap);

// The entries of the current map, in table order.
std::vector<const SignBoardInfo*> BoardsOnMap(const std::vector<SignBoardInfo>& entries, std::string_view currentMap);

// A bitmap's path in the interface folder (names already in it stay as they are).
std::string SignBoardImagePath(std::string_view image);

}  // namespace signboards
