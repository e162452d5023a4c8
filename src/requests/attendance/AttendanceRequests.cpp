/*
 * Builds a claim that is nothing but its two-byte id, as it carries no fields, and lists it.
 */
#include "requests/attendance/AttendanceRequests.h"

namespace requests {

Packet RequestAttendanceReward() { return PacketBuilder(0x0AEF).Fixed(); }

std::span<const RequestEntry> AttendanceRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestAttendanceReward>(0x0AEF, "RequestAttendanceReward"),
  };
  return kList;
}

}  // namespace requests
