#pragma once
// The barter group of the map-server handlers: the barter market's lists
// (0x0B0E, 0x0B78) and the expanded market's (0x0B79, 0x0B56). Each opens or
// refreshes the market's two windows.
#include "mode/handlers/common/MapGroupKit.h"

class BarterPort;
class WindowsPort;

struct BarterContext {
  BarterPort& barter;
  WindowsPort& windows;
  HandlerLog& log;
};

void RegisterBarter(MapGroupKit& kit);
