#pragma once
// Small services of the game mode that windows and the message handler call:
// which held objects a window takes on a drop, and the Esc-menu item list.
#include <cstdint>

// Whether the window of an id accepts a held object of a source kind, as a
// replayed drop counts it; the NPC shop flag closes the two NPC shop windows
// of the first generation. A live release never asks: it reaches the window.
bool CanDropOnWindow(int windowId, int sourceKind, bool npcShopFlag);

// The items that open the Esc menu's return option, in the order tested.
inline constexpr int32_t kEscMenuItems[5] = {7621, 6833, 6316, 6293, 25310};
