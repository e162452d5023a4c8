#pragma once
// The process clock. Everything that asks for "now" goes through here so that
// tests can drive time with a FakeClock.
#include <cstdint>
#include <mutex>

namespace platform {

// The millisecond clock starts this far from zero, so "now - 15000" style
// arithmetic in unsigned 32 bits never wraps shortly after start.
constexpr uint32_t kTickStartMs = 1u << 24;

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds, wrapping at 2^32 (the system timer's shape).
  virtual uint32_t TickMs() = 0;
  // A monotonic high-resolution counter in nanoseconds.
  virtual uint64_t PerfNs() = 0;
  // Suspends the calling thread (a fake clock advances instead).
  virtual void Sleep(uint32_t ms) = 0;
};

// The clock in force. Thread-safe to read.
uint32_t GetTickMs();
uint64_t GetPerfCounterNs();
void SleepMs(uint32_t ms);

// Installs a clock (nullptr restores the real one); returns the previous clock.
Clock* SetClock(Clock* clock);
Clock& RealClock();

// A clock that moves only when told. Starts at kTickStartMs.
class FakeClock : public Clock {
 public:
  explicit FakeClock(uint32_t startMs = kTickStartMs) : ms_(startMs), ns_(uint64_t(startMs) * 1000000) {}
  uint32_t TickMs() override;
  uint64_t PerfNs() override;
  void Sleep(uint32_t ms) override { Advance(ms); }
  void Advance(uint32_t ms);
  void Set(uint32_t ms);

 private:
  std::mutex mutex_;
  uint32_t ms_;
  uint64_t ns_;
};

// Installs a clock for the lifetime of the scope.
class ScopedClock {
 public:
  explicit ScopedClock(Clock* clock) : previous_(SetClock(clock)) {}
  ~ScopedClock() { SetClock(previous_); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

}  // namespace platform
