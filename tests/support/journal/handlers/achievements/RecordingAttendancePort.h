#pragma once
// AttendancePort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/achievements/AttendancePort.h"

class RecordingAttendancePort : public AttendancePort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void AttendanceClaimed(uint32_t day) override { Record("attendance claimed", day); }
  void AttendanceRefused() override { Record("attendance refused"); }
};
