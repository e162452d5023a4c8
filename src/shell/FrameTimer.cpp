#include "shell/FrameTimer.h"

#include "platform/Clock.h"

namespace {
uint32_t g_frameStart = 0;
uint32_t g_framePeriod = 16;
int32_t g_catchUp = 1;
}  // namespace

void InitFrameTimer(uint32_t framesPerSecond) {
  g_frameStart = platform::GetTickMs();
  // A rate of 0 or above 1000 would give a period of 0: one millisecond at least.
  uint32_t period = framesPerSecond ? 1000 / framesPerSecond : 1000;
  g_framePeriod = period ? period : 1;
}

uint32_t ResetFrameTimer() {
  g_frameStart = platform::GetTickMs();
  return g_frameStart;
}

uint32_t GetDueFrames() {
  uint32_t now = platform::GetTickMs();
  uint32_t n = (now - g_frameStart) / g_framePeriod;
  g_frameStart += n * g_framePeriod;
  return g_catchUp ? n : 1;
}

uint32_t GetOneFrame() { return 1; }
void SetFrameCatchUp(int32_t on) { g_catchUp = on; }
int32_t GetFrameCatchUp() { return g_catchUp; }
uint32_t GetFramePeriod() { return g_framePeriod; }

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
