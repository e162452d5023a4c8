#pragma once
// The requests of the attendance check window.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0AEF: claims today's attendance reward.
Packet RequestAttendanceReward();

std::span<const RequestEntry> AttendanceRequestList();

}  // namespace requests
