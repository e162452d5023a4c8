#pragma once
// The dress room group of the map-server handlers: the server opens the dress
// room (0x0A02).
#include "mode/handlers/common/MapGroupKit.h"

class WindowsPort;

struct DressRoomContext {
  WindowsPort& windows;
};

void RegisterDressRoom(MapGroupKit& kit);
