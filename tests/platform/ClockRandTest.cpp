#include <gtest/gtest.h>

#include <thread>

#include "platform/Clock.h"
#include "platform/ClockInForce.h"
#include "platform/Rand.h"

using namespace platform;

TEST(Clock, RealClockStartsAtLargeOffsetAndMovesForward) {
  uint32_t first = GetTickMs();
  EXPECT_GE(first, kTickStartMs);
  // "now - 15000" right after start must not wrap below zero.
  EXPECT_LT(first - 15000u, first);
  uint64_t ns = GetPerfCounterNs();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_GT(GetPerfCounterNs(), ns);
  EXPECT_GE(GetTickMs(), first);
}

TEST(Clock, FakeClockIsInstalledForTheScopeOnly) {
  FakeClock fake;
  {
    ScopedClock scope(&fake);
    EXPECT_EQ(GetTickMs(), kTickStartMs);
    fake.Advance(15001);
    EXPECT_EQ(GetTickMs(), kTickStartMs + 15001);
    SleepMs(10);  // a fake clock advances instead of sleeping
    EXPECT_EQ(GetTickMs(), kTickStartMs + 15011);
    EXPECT_EQ(GetPerfCounterNs(), uint64_t(kTickStartMs + 15011) * 1000000);
    fake.Set(0xFFFFFFF0u);
    fake.Advance(0x20);  // wraps like the system timer
    EXPECT_EQ(GetTickMs(), 0x10u);
  }
  EXPECT_NE(GetTickMs(), 0x10u);
}

// The clock object handed out once (to the windows) answers from the clock
// installed at each call, not from the one in force when it was taken.
TEST(Clock, TheClockInForceFollowsEveryInstalledClock) {
  Clock& inForce = CurrentClock();
  FakeClock fake;
  {
    ScopedClock scope(&fake);
    fake.Advance(250);
    EXPECT_EQ(inForce.TickMs(), kTickStartMs + 250);
    inForce.Sleep(50);  // the fake clock advances
    EXPECT_EQ(fake.TickMs(), kTickStartMs + 300);
    EXPECT_EQ(inForce.PerfNs(), uint64_t(kTickStartMs + 300) * 1000000);
  }
  const uint32_t real = RealClock().TickMs();
  EXPECT_GE(inForce.TickMs(), real);
}

TEST(Rand, MatchesTheCLibrarySequence) {
  SRand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int value : expected) EXPECT_EQ(Rand(), value);

  MsvcRand zero(0);
  EXPECT_EQ(zero.Next(), 38);
  EXPECT_EQ(zero.Next(), 7719);
  EXPECT_EQ(zero.Next(), 21238);
}

TEST(Rand, StaysInRangeAndIsPerThread) {
  SRand(12345);
  for (int i = 0; i < 100000; ++i) {
    int v = Rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, kRandMax);
  }
  SRand(1);
  int other = -1;
  std::thread t([&] { other = Rand(); });  // a new thread starts from seed 1
  t.join();
  EXPECT_EQ(other, 41);
}
