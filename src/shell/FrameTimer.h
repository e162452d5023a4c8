#pragma once
// The logic-frame timer (how many fixed logic frames are due since the last
// pass) and the frame clock CConfigMgr (high-resolution counter frequency and
// ticks per 1/60 s frame).
#include <cstdint>

// frame start = now, frame period = 1000 / fps.
void InitFrameTimer(uint32_t framesPerSecond);
// frame start = now; returns now.
uint32_t ResetFrameTimer();
// Whole logic frames due; the remainder stays for the next call. With the
// catch-up switch off the result is 1 (the start still moves by every due period).
uint32_t GetDueFrames();
// 1 always (a pass that always takes one logic frame).
uint32_t GetOneFrame();
// The catch-up switch (1 at start).
void SetFrameCatchUp(int32_t on);
int32_t GetFrameCatchUp();
uint32_t GetFramePeriod();

class CConfigMgr {
 public:
  CConfigMgr();
  virtual ~CConfigMgr() = default;

  // Reads the frequency again and recomputes ticks per frame.
  bool Init();
  // The counter: the high-resolution counter, or the millisecond clock x 1000
  // without one. Returns 1.
  int GetCounter(int64_t* out) const;

  bool IsValid() const { return valid_; }
  bool IsHighResolution() const { return highResolution_; }
  int64_t Frequency() const { return frequency_; }
  int64_t TicksPerFrame() const { return ticksPerFrame_; }

  // Whether the platform has a high-resolution counter (tests turn it off).
  static void SetCounterAvailable(bool available) { counterAvailable_ = available; }

 private:
  static inline bool counterAvailable_ = true;

  bool valid_ = false;
  bool highResolution_ = false;
  int64_t frequency_ = 0;
  int64_t ticksPerFrame_ = 0;
};
