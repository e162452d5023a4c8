#pragma once
// The swap-set group of the map-server handlers: an item put into the swap
// set (0x0A98) or taken out (0x0A9A), the whole set after login (0x0A9B),
// the exchange carried out (0x0A9D) and the set cleared (0x0AC8).
#include "mode/handlers/common/MapGroupKit.h"

class SwapSetPort;
class TextsPort;
class WindowsPort;

struct SwapSetContext {
  SwapSetPort& swap;
  WindowsPort& windows;
  TextsPort& texts;
};

void RegisterSwapSets(MapGroupKit& kit);
