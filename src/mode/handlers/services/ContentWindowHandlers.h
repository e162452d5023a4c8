#pragma once
// The content-window group of the map-server handlers (the packets no other
// feature takes): the server's echo (0x0A29), an ignored state (0x096B), the
// extra inventory size (0x0B18), the overweight warning (0x0ADE), the
// reputation lists (0x0B8D, 0x0B8E), a navigation (0x08E2) and the
// account-limited tool window (0x0B4B, 0x0B54, 0x0B50).
#include "mode/handlers/common/MapGroupKit.h"

class ServiceResultsPort;
class TextsPort;
class WindowsPort;

struct ContentWindowsContext {
  ServiceResultsPort& services;
  WindowsPort& windows;
  TextsPort& texts;
  MapServerLink& link;
};

void RegisterContentWindows(MapGroupKit& kit);
