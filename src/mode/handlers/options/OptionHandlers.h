#pragma once
// The options group of the map-server handlers: the configuration kinds, the
// pet and homunculus options and the graphic option the server stores for
// the player, the map-loaded acknowledgement, and a few notices by number.
#include "mode/handlers/common/MapGroupKit.h"

class OptionsPort;
class TextsPort;
class WindowsPort;

struct OptionsContext {
  OptionsPort& options;
  MapServerLink& link;
  WindowsPort& windows;
  TextsPort& texts;
};

void RegisterOptions(MapGroupKit& kit);
