#pragma once
// The time the windows and the skill delays go by: while a replay plays back,
// the replay's clock (milliseconds of played time, standing while paused and
// running at the playback's speed), else the millisecond clock.
#include <cstdint>

#include "platform/Clock.h"
#include "replay/ReplayMgr.h"

inline uint32_t WindowClockMs(const replay::ReplayMgr& replay) {
  return replay.PlaybackFlag() ? static_cast<uint32_t>(replay.ClockMs()) : platform::GetTickMs();
}
