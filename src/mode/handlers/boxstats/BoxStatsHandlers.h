#pragma once
// The box-opening reports of the map-server handlers: the outcome of opening
// many boxes (0x0BB3) or packages (0x0A31) at once is written as a text file
// under the program's folder; the player is shown nothing.
#include "mode/handlers/common/MapGroupKit.h"

class BoxStatsPort;

struct BoxStatsContext {
  BoxStatsPort& files;
};

void RegisterBoxStats(MapGroupKit& kit);
