#pragma once
// The daily attendance as the map-server handlers reach it: the server opens
// the attendance window with the player's state, and answers a claim.
#include <cstdint>

#include "mode/router/PortCalls.h"

class AttendancePort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // A claim was taken: the window (when open) shows the day claimed.
  virtual void AttendanceClaimed(uint32_t day) { Record("attendance claimed", day); }
  // A claim was refused: the chat line, and the window closes.
  virtual void AttendanceRefused() { Record("attendance refused"); }
};
