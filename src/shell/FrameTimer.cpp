/*
 * Turns clock readings into whole logic frames for FrameTimer and into ticks per frame for
 * CConfigMgr.
 */
#include "shell/FrameTimer.h"

#include "platform/Clock.h"

void FrameTimer::Init(uint32_t framesPerSecond) {
  start_ = platform::GetTickMs();
  // A rate of 0 or above 1000 would give a period of 0: one millisecond at least.
  uint32_t period = framesPerSecond ? 1000 / framesPerSecond : 1000;
  period_ = period ? period : 1;
}

uint32_t FrameTimer::Reset() {
  start_ = platform::GetTickMs();
  return start_;
}

uint32_t FrameTimer::DueFrames() {
  uint32_t now = platform::GetTickMs();
  // Unsigned subtraction stays right when the millisecond clock wraps. With a period of 16 and 50
  // ms gone, n is 3, the start moves 48 and 2 ms carry over.
  uint32_t n = (now - start_) / period_;
  start_ += n * period_;
  return catchUp_ ? n : 1;
}

CConfigMgr::CConfigMgr() {
  valid_ = true;
  Init();
}

bool CConfigMgr::Init() {
  highResolution_ = true;
  if (counterAvailable_) {
    frequency_ = 1000000000;  // the counter counts nanoseconds
  } else {
    highResolution_ = false;
    frequency_ = 1000000;
  }
  ticksPerFrame_ = frequency_ / 60;
  return true;
}

int CConfigMgr::GetCounter(int64_t* out) const {
  if (highResolution_)
    *out = static_cast<int64_t>(platform::GetPerfCounterNs());
  else
    *out = static_cast<int64_t>(platform::GetTickMs()) * 1000;
  return 1;
}
