#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "shell/FramePacer.h"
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

// The frame pacer on a test clock: Sleep advances the clock, so each frame's
// own work is an Advance and the pacer's wait shows in the frame starts.
class FramePacerTest : public ::testing::Test {
 protected:
  // Runs frames that each take workMs at the pace; the start time of each.
  std::vector<uint32_t> Starts(int frames, uint32_t workMs, FramePace pace) {
    std::vector<uint32_t> starts;
    for (int i = 0; i < frames; ++i) {
      starts.push_back(clock.TickMs());
      clock.Advance(workMs);
      pacer.EndFrame(pace);
    }
    return starts;
  }
  static std::vector<uint32_t> Gaps(const std::vector<uint32_t>& starts) {
    std::vector<uint32_t> gaps;
    for (size_t i = 1; i < starts.size(); ++i) gaps.push_back(starts[i] - starts[i - 1]);
    return gaps;
  }
  platform::FakeClock clock;
  platform::ScopedClock scoped{&clock};
  FramePacer pacer{16};
};

TEST_F(FramePacerTest, FramesStartOnePeriodApartWhateverTheirWork) {
  EXPECT_EQ(pacer.EndFrame(FramePace::kDisplay), 0u);  // the first frame starts the schedule
  for (uint32_t work : {0u, 1u, 5u, 15u, 16u}) {
    const auto gaps = Gaps(Starts(8, work, FramePace::kDisplay));
    for (uint32_t gap : gaps) EXPECT_EQ(gap, 16u) << "work " << work;
  }
  EXPECT_EQ(Gaps(Starts(4, 3, FramePace::kBackground)), std::vector<uint32_t>(3, FramePacer::kBackgroundPeriodMs));
  EXPECT_EQ(Gaps(Starts(4, 3, FramePace::kHidden)), std::vector<uint32_t>(3, FramePacer::kHiddenPeriodMs));
}

TEST_F(FramePacerTest, UnpacedFramesNeverWait) {
  const uint32_t start = clock.TickMs();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(pacer.EndFrame(FramePace::kUnpaced), 0u);
  EXPECT_EQ(clock.TickMs(), start);
}

TEST_F(FramePacerTest, ALateFrameIsMadeUpOnceAndALongStallStartsAgain) {
  Starts(3, 4, FramePace::kDisplay);
  // 20 ms of work: 4 ms late, so the next frame waits 4 ms less, and the
  // average stays one frame per period.
  clock.Advance(20);
  EXPECT_EQ(pacer.EndFrame(FramePace::kDisplay), 0u);
  clock.Advance(4);
  EXPECT_EQ(pacer.EndFrame(FramePace::kDisplay), 8u);
  // A stall of a second (a loading screen, the vertical blank of a slow
  // driver): no burst of frames without a wait afterwards.
  clock.Advance(1000);
  EXPECT_EQ(pacer.EndFrame(FramePace::kDisplay), 0u);
  clock.Advance(4);
  EXPECT_EQ(pacer.EndFrame(FramePace::kDisplay), 12u);
}

TEST_F(FramePacerTest, AWindowComingBackWaitsNoLongerThanItsNewPeriod) {
  Starts(3, 2, FramePace::kHidden);
  clock.Advance(2);
  EXPECT_EQ(pacer.EndFrame(FramePace::kHidden), 98u);
  clock.Advance(2);
  EXPECT_LE(pacer.EndFrame(FramePace::kDisplay), 16u);
  EXPECT_EQ(Gaps(Starts(4, 2, FramePace::kDisplay)), std::vector<uint32_t>(3, 16u));
}

TEST_F(FramePacerTest, TheClockWrappingDoesNotStallTheLoop) {
  clock.Set(0xFFFFFFF8u);
  pacer.EndFrame(FramePace::kDisplay);
  const auto gaps = Gaps(Starts(5, 3, FramePace::kDisplay));
  EXPECT_EQ(gaps, std::vector<uint32_t>(4, 16u));
}

TEST(FramePaceTest, TheWindowsStateChoosesThePace) {
  struct Case {
    bool display, minimized, active, fullScreen;
    FramePace pace;
  };
  const Case cases[] = {
      {false, false, true, false, FramePace::kUnpaced},   {false, true, false, true, FramePace::kUnpaced},
      {true, false, true, false, FramePace::kDisplay},    {true, false, true, true, FramePace::kDisplay},
      {true, false, false, false, FramePace::kBackground}, {true, false, false, true, FramePace::kHidden},
      {true, true, true, false, FramePace::kHidden},      {true, true, false, false, FramePace::kHidden},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseFramePace(c.display, c.minimized, c.active, c.fullScreen), c.pace)
        << c.display << c.minimized << c.active << c.fullScreen;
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
