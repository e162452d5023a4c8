#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "shell/FrameTimer.h"
#include "shell/ShellManagers.h"

namespace {

class FrameTimerTest : public ::testing::Test {
 protected:
  FrameTimer timer;
  platform::FakeClock clock;
  platform::ScopedClock scoped{&clock};
};

TEST_F(FrameTimerTest, DueFramesKeepTheRemainder) {
  timer.Init(60);
  EXPECT_EQ(timer.Period(), 16u);
  clock.Advance(100);
  EXPECT_EQ(timer.DueFrames(), 6u);  // 96 ms handed out, 4 ms kept
  clock.Advance(12);
  EXPECT_EQ(timer.DueFrames(), 1u);  // 16 ms since the kept start
  clock.Advance(15);
  EXPECT_EQ(timer.DueFrames(), 0u);  // two calls within one period
  clock.Advance(1);
  EXPECT_EQ(timer.DueFrames(), 1u);
}

TEST_F(FrameTimerTest, CatchUpOff) {
  timer.Init(60);
  timer.SetCatchUp(0);
  clock.Advance(100);
  EXPECT_EQ(timer.DueFrames(), 1u);
  clock.Advance(4);
  EXPECT_EQ(timer.DueFrames(), 1u);  // the start moved by six periods
  timer.SetCatchUp(1);
  clock.Advance(4);
  EXPECT_EQ(timer.DueFrames(), 0u);
  clock.Advance(8);
  EXPECT_EQ(timer.DueFrames(), 1u);
}

TEST_F(FrameTimerTest, WrapOfTheMillisecondCounter) {
  clock.Set(0xFFFFFFF0u);
  timer.Init(60);
  clock.Advance(48);  // wraps past 2^32
  EXPECT_EQ(clock.TickMs(), 32u);
  EXPECT_EQ(timer.DueFrames(), 3u);
  clock.Advance(16);
  EXPECT_EQ(timer.DueFrames(), 1u);
}

TEST_F(FrameTimerTest, ResetDropsTheBacklog) {
  timer.Init(60);
  clock.Advance(10000);
  EXPECT_EQ(timer.Reset(), clock.TickMs());
  EXPECT_EQ(timer.DueFrames(), 0u);
  EXPECT_EQ(timer.OneFrame(), 1u);
}

TEST_F(FrameTimerTest, ExtremeRatesDoNotDivideByZero) {
  timer.Init(0);
  EXPECT_EQ(timer.Period(), 1000u);
  timer.Init(5000);
  EXPECT_EQ(timer.Period(), 1u);
  clock.Advance(7);
  EXPECT_EQ(timer.DueFrames(), 7u);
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

  mgr->SetCounterAvailable(false);
  EXPECT_TRUE(mgr->Init());
  EXPECT_FALSE(mgr->IsHighResolution());
  EXPECT_EQ(mgr->Frequency(), 1000000);
  EXPECT_EQ(mgr->TicksPerFrame(), 16666);
  mgr->GetCounter(&counter);
  EXPECT_EQ(counter, 5000 * 1000LL);
  managers.Destroy(Manager::ConfigMgr);
  EXPECT_EQ(managers.Config(), nullptr);
  managers.Destroy(Manager::ConfigMgr);
}

}  // namespace
