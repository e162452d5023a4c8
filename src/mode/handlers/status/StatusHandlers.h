#pragma once
// The status group of the map-server handlers: the status changes of every
// packet version, the status lists, the short status notice and the stat
// raise costs.
#include "mode/handlers/common/MapGroupKit.h"
#include "mode/handlers/common/StatusChanges.h"

class StatusPort;
class WindowsPort;

struct StatusContext {
  WindowsPort& windows;
  StatusPort& status;
  StatusChangePorts changes;
};

void RegisterStatus(MapGroupKit& kit);
