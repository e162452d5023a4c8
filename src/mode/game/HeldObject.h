#pragma once
// The object the mouse carries while the player drags an item or a skill:
// windows begin a drag with one of the game mode's begin operations
// (CGameMode::BeginDragItem, ...), the window under the mouse reads the record
// on the drop, and the game mode draws its sprite under the cursor.
#include <cstdint>
#include <string>

// A barter market's list entry as a drag takes it (the item fields of the
// entry and its place in the market's list).
struct BarterDragEntry {
  std::string itemIdText;
  int32_t identified = 0;
  int32_t count = 0;
  int32_t itemType = 0;
  int32_t listValue = -1;
  // The expanded market's further value.
  int32_t extra = 0;
};

// The sprite drawn under the cursor for a held object's sprite name.
inline std::string HeldSpriteFile(const std::string& spriteName) { return spriteName + ".spr"; }
inline std::string HeldActionFile(const std::string& spriteName) { return spriteName + ".act"; }
