#pragma once
// The memorial dungeon group of the map-server handlers: the queue (0x02CB,
// 0x02CC), the dungeon's times (0x02CD) and its end (0x02CE) keep the client
// state's record and the memorial window (137) current.
#include "mode/handlers/common/MapGroupKit.h"

class MemorialPort;
class TextsPort;
class WindowsPort;

struct MemorialContext {
  MemorialPort& memorial;
  WindowsPort& windows;
  TextsPort& texts;
};

void RegisterMemorial(MapGroupKit& kit);
