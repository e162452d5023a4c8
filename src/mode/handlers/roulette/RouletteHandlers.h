#pragma once
// The roulette group of the map-server handlers: the open answer (0x0A1A),
// the prize list (0x0A1C), the close answer (0x0A1E), the spin answer
// (0x0A20), the prize answer (0x0A22) and a points update (0x0A33).
#include "mode/handlers/common/MapGroupKit.h"

class MapServerLink;
class RoulettePort;
class TextsPort;
class WindowsPort;

struct RouletteContext {
  RoulettePort& roulette;
  WindowsPort& windows;
  TextsPort& texts;
  MapServerLink& link;
};

void RegisterRoulette(MapGroupKit& kit);
