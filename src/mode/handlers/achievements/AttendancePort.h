#pragma once
// The daily attendance as the map-server handlers reach it: the server opens
// the attendance window with the player's state, and answers a claim.
#include <cstdint>

class AttendancePort {
 public:
  virtual ~AttendancePort() = default;
  // A claim was taken: the window (when open) shows the day claimed.
  virtual void AttendanceClaimed(uint32_t day) = 0;
  // A claim was refused: the chat line, and the window closes.
  virtual void AttendanceRefused() = 0;
};
