#pragma once
// Every feature port of the map-server handlers as the journal records it:
// one list, so that a port added later gets its recording port here and
// every journal serves it.
#include <memory>
#include <vector>

#include "journal/PortCalls.h"
#include "mode/router/PortSet.h"

// Makes a recording port over the calls for every port type the handlers
// reach and installs it in the set; owned keeps them.
void InstallRecordingPorts(PortSet& ports, PortCalls& calls, std::vector<std::unique_ptr<RecordedPort>>& owned);
