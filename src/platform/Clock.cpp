#include "platform/Clock.h"
#include "platform/ClockInForce.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

class SteadyClock : public Clock {
 public:
  SteadyClock() : start_(std::chrono::steady_clock::now()) {}
  uint32_t TickMs() override {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return kTickStartMs + static_cast<uint32_t>(ms);
  }
  uint64_t PerfNs() override {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return uint64_t(kTickStartMs) * 1000000 +
           static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
  }
  void Sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

 private:
  std::chrono::steady_clock::time_point start_;
};

std::atomic<Clock*> g_clock{nullptr};

}  // namespace

Clock& RealClock() {
  static SteadyClock clock;
  return clock;
}

static Clock& Current() {
  Clock* clock = g_clock.load(std::memory_order_acquire);
  return clock ? *clock : RealClock();
}

namespace {

class InForceClock : public Clock {
 public:
  uint32_t TickMs() override { return Current().TickMs(); }
  uint64_t PerfNs() override { return Current().PerfNs(); }
  void Sleep(uint32_t ms) override { Current().Sleep(ms); }
};

}  // namespace

Clock& CurrentClock() {
  static InForceClock clock;
  return clock;
}

uint32_t GetTickMs() { return Current().TickMs(); }
uint64_t GetPerfCounterNs() { return Current().PerfNs(); }
void SleepMs(uint32_t ms) { Current().Sleep(ms); }

Clock* SetClock(Clock* clock) { return g_clock.exchange(clock, std::memory_order_acq_rel); }

uint32_t FakeClock::TickMs() {
  std::lock_guard lock(mutex_);
  return ms_;
}

uint64_t FakeClock::PerfNs() {
  std::lock_guard lock(mutex_);
  return ns_;
}

void FakeClock::Advance(uint32_t ms) {
  std::lock_guard lock(mutex_);
  ms_ += ms;
  ns_ += uint64_t(ms) * 1000000;
}

void FakeClock::Set(uint32_t ms) {
  std::lock_guard lock(mutex_);
  uint32_t delta = ms - ms_;
  ms_ = ms;
  ns_ += uint64_t(delta) * 1000000;
}

}  // namespace platform
