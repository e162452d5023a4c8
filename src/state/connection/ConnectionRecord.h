#pragma once
// The connection's timing: the server-time base, the ping samples and their
// average, and the ping schedule.
#include <cstdint>
#include <list>

// The ping schedule and the time of the connection's last send.
struct PingState {
  int32_t scheduleId = 0;
  uint32_t lastSendTime = 0;   // millisecond clock
};

namespace state {

struct ConnectionRecord {
  uint32_t serverTimeBase = 0;
  int32_t lateTickCount = 0;
  int32_t timeAttack[5] = {};
  std::list<int32_t> pingSamples;
  int32_t pingAverage = 0;
  PingState pingState;
};

}  // namespace state
