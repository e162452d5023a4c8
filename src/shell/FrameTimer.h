#pragma once
// The logic-frame timer (how many fixed logic frames are due since the last
// pass) and the frame clock CConfigMgr (high-resolution counter frequency and
// ticks per 1/60 s frame).
#include <cstdint>

// The logic-frame timer of the run (the shell keeps it).
class FrameTimer {
 public:
  // frame start = now, frame period = 1000 / fps.
  void Init(uint32_t framesPerSecond);
  // frame start = now; returns now.
  uint32_t Reset();
  // Whole logic frames due; the remainder stays for the next call. With the
  // catch-up switch off the result is 1 (the start still moves by every due period).
  uint32_t DueFrames();
  // 1 always (a pass that always takes one logic frame).
  uint32_t OneFrame() const { return 1; }
  // The catch-up switch (1 at start).
  void SetCatchUp(int32_t on) { catchUp_ = on; }
  uint32_t Period() const { return period_; }

 private:
  uint32_t start_ = 0;
  uint32_t period_ = 16;
  int32_t catchUp_ = 1;
};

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

  // Whether the platform's high-resolution counter is used (tests turn it
  // off); Init reads it.
  void SetCounterAvailable(bool available) { counterAvailable_ = available; }

 private:
  bool counterAvailable_ = true;

  bool valid_ = false;
  bool highResolution_ = false;
  int64_t frequency_ = 0;
  int64_t ticksPerFrame_ = 0;
};
