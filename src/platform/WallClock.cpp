/*
 * Readings come from the clock held in one atomic pointer, or from the system clock when it is
 * null; whole seconds and the 32-bit time are derived from its nanoseconds. The pointer does not
 * own the clock, which must stay alive while in force.
 */
#include "platform/WallClock.h"

#include <atomic>
#include <chrono>

namespace platform {
namespace {

class SystemWallClock : public WallClock {
 public:
  int64_t NowNs() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
};

std::atomic<WallClock*> g_wallClock{nullptr};

WallClock& Current() {
  static SystemWallClock real;
  WallClock* clock = g_wallClock.load(std::memory_order_acquire);
  return clock ? *clock : real;
}

}  // namespace

int64_t GetWallTimeNs() { return Current().NowNs(); }

int64_t GetWallSeconds() {
  const int64_t ns = GetWallTimeNs();
  // Integer division truncates toward zero, so negative times are rounded down by hand: -1 ns
  // gives -(1000000000 / 1000000000) = -1, not 0.
  return ns >= 0 ? ns / 1000000000 : -((-ns + 999999999) / 1000000000);
}

int32_t GetTime32() { return static_cast<int32_t>(GetWallSeconds()); }

WallClock* SetWallClock(WallClock* clock) { return g_wallClock.exchange(clock, std::memory_order_acq_rel); }

int64_t FakeWallClock::NowNs() {
  std::lock_guard lock(mutex_);
  return ns_;
}

void FakeWallClock::SetSeconds(int64_t seconds) {
  std::lock_guard lock(mutex_);
  ns_ = seconds * 1000000000;
}

void FakeWallClock::AdvanceSeconds(int64_t seconds) {
  std::lock_guard lock(mutex_);
  ns_ += seconds * 1000000000;
}

}  // namespace platform
