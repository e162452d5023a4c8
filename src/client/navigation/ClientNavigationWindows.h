#pragma once
// The navigation windows in the running client (their row in the window
// family list).
#include <cstdint>
#include <memory>
#include <string>

#include "client/windows/ClientWindowFamilies.h"

struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct MapRecord;

std::unique_ptr<ClientWindowFamilyFacts> RegisterNavigationWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                        WindowsRecord& windows, MapRecord& map,
                                                                        WindowRegistry& registry);

// The time left until endTime on the millisecond clock at now, as the pass's
// caption shows it: "%d:%d:%d" (hours, minutes, seconds; 0:0:0 once over).
std::string PassTimeOf(uint32_t endTime, uint32_t now);
