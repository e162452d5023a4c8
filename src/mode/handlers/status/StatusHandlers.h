#pragma once
// The status group of the map-server handlers: the status changes of every
// packet version, the status lists, the short status notice, the stat raise
// costs, and the status values (one by kind, 32 or 64 bits, the block of
// stats) with the answers to the raise requests.
#include "mode/handlers/common/MapGroupKit.h"
#include "mode/handlers/common/StatusChanges.h"

class GamePort;
class StatusPort;
class WindowsPort;

struct StatusContext {
  WindowsPort& windows;
  StatusPort& status;
  GamePort& game;
  StatusChangePorts changes;
};

void RegisterStatus(MapGroupKit& kit);
