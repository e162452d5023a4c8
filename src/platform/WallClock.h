#pragma once
// The calendar clock (time since 1970, UTC). Everything that asks for the date
// goes through here so that tests can set it with a FakeWallClock.
#include <cstdint>
#include <mutex>

namespace platform {

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Nanoseconds since 1970-01-01 00:00:00 UTC.
  virtual int64_t NowNs() = 0;
};

// The clock in force.
int64_t GetWallTimeNs();
// Whole seconds since 1970 (rounded down), for std::time_t and the calendar.
int64_t GetWallSeconds();
// Whole seconds since 1970 as the 32-bit calendar functions count them.
int32_t GetTime32();

// Installs a clock (nullptr restores the real one); returns the previous clock.
WallClock* SetWallClock(WallClock* clock);

class FakeWallClock : public WallClock {
 public:
  explicit FakeWallClock(int64_t seconds = 1700000000) : ns_(seconds * 1000000000) {}
  int64_t NowNs() override;
  void SetSeconds(int64_t seconds);
  void AdvanceSeconds(int64_t seconds);

 private:
  std::mutex mutex_;
  int64_t ns_;
};

class ScopedWallClock {
 public:
  explicit ScopedWallClock(WallClock* clock) : previous_(SetWallClock(clock)) {}
  ~ScopedWallClock() { SetWallClock(previous_); }
  ScopedWallClock(const ScopedWallClock&) = delete;
  ScopedWallClock& operator=(const ScopedWallClock&) = delete;

 private:
  WallClock* previous_;
};

}  // namespace platform
