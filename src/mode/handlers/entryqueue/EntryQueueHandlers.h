#pragma once
// The battleground queue group of the map-server handlers: application,
// queue state, cancel, answer and entry results (0x08D8-0x08E1) and the
// server's reset (0x090E) keep the queue manager and the stand-by (209) and
// entry request (210) windows current.
#include "mode/handlers/common/MapGroupKit.h"

class EntryQueuePort;
class TextsPort;
class WindowsPort;

struct EntryQueueContext {
  EntryQueuePort& queue;
  WindowsPort& windows;
  TextsPort& texts;
};

void RegisterEntryQueue(MapGroupKit& kit);
