#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "shell/FrameTimer.h"
#include "shell/ShellManagers.h"

namespace {

class FrameTimerTest : public ::testing::Test {
 protected:
  void TearDown() override { SetFrameCatchUp(1); }
  platform::FakeClock clock;
  platform::ScopedClock scoped{&clock};
};

TEST_F(FrameTimerTest, DueFramesKeepTheRemainder) {
  InitFrameTimer(60);
  EXPECT_EQ(GetFramePeriod(), 16u);
  clock.Advance(100);
  EXPECT_EQ(GetDueFrames(), 6u);  // 96 ms handed out, 4 ms kept
  clock.Advance(12);
  EXPECT_EQ(GetDueFrames(), 1u);  // 16 ms since the kept start
  clock.Advance(15);
  EXPECT_EQ(GetDueFrames(), 0u);  // two calls within one period
  clock.Advance(1);
  EXPECT_EQ(GetDueFrames(), 1u);
}

TEST_F(FrameTimerTest, CatchUpOff) {
  InitFrameTimer(60);
  SetFrameCatchUp(0);
  clock.Advance(100);
  EXPECT_EQ(GetDueFrames(), 1u);
  clock.Advance(4);
  EXPECT_EQ(GetDueFrames(), 1u);  // the start moved by six periods
  SetFrameCatchUp(1);
  clock.Advance(4);
  EXPECT_EQ(GetDueFrames(), 0u);
  clock.Advance(8);
  EXPECT_EQ(GetDueFrames(), 1u);
}

TEST_F(FrameTimerTest, WrapOfTheMillisecondCounter) {
  clock.Set(0xFFFFFFF0u);
  InitFrameTimer(60);
  clock.Advance(48);  // wraps past 2^32
  EXPECT_EQ(clock.TickMs(), 32u);
  EXPECT_EQ(GetDueFrames(), 3u);
  clock.Advance(16);
  EXPECT_EQ(GetDueFrames(), 1u);
}

TEST_F(FrameTimerTest, ResetDropsTheBacklog) {
  InitFrameTimer(60);
  clock.Advance(10000);
  EXPECT_EQ(ResetFrameTimer(), clock.TickMs());
  EXPECT_EQ(GetDueFrames(), 0u);
  EXPECT_EQ(GetOneFrame(), 1u);
}

TEST_F(FrameTimerTest, ExtremeRatesDoNotDivideByZero) {
  InitFrameTimer(0);
  EXPECT_EQ(GetFramePeriod(), 1000u);
  InitFrameTimer(5000);
  EXPECT_EQ(GetFramePeriod(), 1u);
  clock.Advance(7);
  EXPECT_EQ(GetDueFrames(), 7u);
}

TEST(ConfigMgrTest, FrameClock) {
  ShellManagers managers;
  ASSERT_TRUE(managers.Create(Manager::ConfigMgr));
  EXPECT_FALSE(managers.Create(Manager::ConfigMgr));
  CConfigMgr* mgr = managers.Config();
  EXPECT_TRUE(mgr->IsHighResolution());
  EXPECT_EQ(mgr->TicksPerFrame(), mgr->Frequency() / 60);

  platform::FakeClock clock(5000);
  platform::ScopedClock scoped(&clock);
  int64_t counter = 0;
  EXPECT_EQ(mgr->GetCounter(&counter), 1);
  EXPECT_EQ(counter, 5000 * 1000000LL);

  CConfigMgr::SetCounterAvailable(false);
  EXPECT_TRUE(mgr->Init());
  EXPECT_FALSE(mgr->IsHighResolution());
  EXPECT_EQ(mgr->Frequency(), 1000000);
  EXPECT_EQ(mgr->TicksPerFrame(), 16666);
  mgr->GetCounter(&counter);
  EXPECT_EQ(counter, 5000 * 1000LL);
  CConfigMgr::SetCounterAvailable(true);
  managers.Destroy(Manager::ConfigMgr);
  EXPECT_EQ(managers.Config(), nullptr);
  managers.Destroy(Manager::ConfigMgr);
}

}  // namespace
