#include <map>
// The game mode's frame on the fake clock (logic steps, the client tick,
// status raises), its keep-alive, the packets it builds, the dispatch frame of
// its messages and its entry into and exit from a map.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameModeFixture.h"
#include "mode/game/GameModeInputPorts.h"
#include "mode/game/GameModeMessages.h"
#include "requests/session/SessionRequests.h"
#include "requests/status/StatusRequests.h"
#include "platform/CrashHandler.h"
#include "world/view/View.h"
#include "fakes/mode/game/GameModeInputPortsFakes.h"

namespace {

using modetest::GameModeTest;

// Counts the logic steps the world takes.
class StepCounter : public CGameObject {
 public:
  explicit StepCounter(int* steps) : CGameObject(nullptr), steps_(steps) {}
  bool OnProcess() override {
    ++*steps_;
    return true;
  }

 private:
  int* steps_;
};

TEST_F(GameModeTest, LogicStepsFollowTheClockInSixteenMillisecondPeriods) {
  CGameMode& m = Enter();
  int steps = 0;
  m.World()->AddObject(std::make_unique<StepCounter>(&steps));
  struct Row {
    uint32_t advanceMs;
    uint32_t due;    // periods passed
    int worldSteps;  // steps the world took
  } rows[] = {
      {10, 0, 1},      // too early: no logic step, but the world still takes one
      {6, 1, 1},       // 16 ms since the start
      {40, 2, 2},      // 56: two periods, 8 ms carried over
      {8, 1, 1},       // 64: the carried 8 complete a period
      {0, 0, 1},
      {5000, 312, 60}, // a stall: capped, the rest is dropped
      {16, 1, 1},      // and not caught up afterwards
  };
  for (const Row& row : rows) {
    steps = 0;
    clock.Advance(row.advanceMs);
    m.OnUpdate();
    EXPECT_EQ(m.PreviousLogicFrames(), row.due) << row.advanceMs;
    EXPECT_EQ(steps, row.worldSteps) << row.advanceMs;
  }
}

// A step that takes its time on the test's clock.
class CostlyStep : public CGameObject {
 public:
  CostlyStep(int* steps, platform::FakeClock* clock, uint32_t costMs)
      : CGameObject(nullptr), steps_(steps), clock_(clock), costMs_(costMs) {}
  bool OnProcess() override {
    ++*steps_;
    clock_->Advance(costMs_);
    return true;
  }

 private:
  int* steps_;
  platform::FakeClock* clock_;
  uint32_t costMs_;
};

// Steps that cost more than the clock's period do not starve the frame: the
// catch-up spends about the step budget a frame and the frames go on being
// drawn; the steps that did not fit are dropped, not owed.
TEST_F(GameModeTest, LongStepsLeaveEachFrameItsTimeToDraw) {
  struct Row {
    uint32_t costMs;
    int firstFrameSteps;  // after a long stall, at most the budget's worth
  } rows[] = {{0, 60}, {10, 4}, {17, 3}, {50, 1}, {200, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.costMs);
    CGameMode& m = Enter();
    int steps = 0;
    m.World()->AddObject(std::make_unique<CostlyStep>(&steps, &clock, row.costMs));
    clock.Advance(5000);
    m.OnUpdate();
    EXPECT_EQ(steps, row.firstFrameSteps);
    // Over many frames the steps take no more than the budget a frame on
    // average, and every frame ends (is drawn).
    steps = 0;
    const uint32_t start = clock.TickMs();
    const int frames = 40;
    for (int i = 0; i < frames; ++i) m.OnUpdate();
    const uint32_t spent = uint32_t(steps) * row.costMs;
    EXPECT_LE(spent, uint32_t(frames) * uint32_t(CGameMode::kLogicStepBudgetMs) + row.costMs);
    EXPECT_EQ(clock.TickMs() - start, spent);
    if (row.costMs <= uint32_t(CGameMode::kLogicStepBudgetMs)) EXPECT_GE(steps, frames) << "a step each frame";
    else EXPECT_GT(steps, 0) << "the world still steps";
  }
}

// Windows whose drawing takes its time on the test's clock.
class CostlyWindows : public modetest::GameWindowsStandIn {
 public:
  explicit CostlyWindows(platform::FakeClock* clock) : clock_(clock) {}
  void RenderWindows() override { clock_->Advance(costMs); }
  uint32_t costMs = 0;

 private:
  platform::FakeClock* clock_;
};

// The longer the rest of a frame takes (its drawing, say), the less of it
// the steps get: the frames stay about kFrameGoalMs apart while the world
// steps on, never with less than the clock's period of steps a frame.
TEST_F(GameModeTest, FramesThatTakeLongToDrawLeaveTheStepsLessTime) {
  struct Row {
    uint32_t drawMs;
    int32_t budgetMs;
  } rows[] = {{0, CGameMode::kLogicStepBudgetMs}, {10, CGameMode::kLogicStepBudgetMs}, {30, 20},
              {45, CGameMode::kLogicStepBudgetMinMs}, {200, CGameMode::kLogicStepBudgetMinMs}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.drawMs);
    CostlyWindows windows(&clock);
    windows.costMs = row.drawMs;
    GameModeContext context = Wired({WorldContext{&folder.Resources(), &renderer, &services, &builder, ObjectContext{&serials}},
                                     link, session, windows, packets, &scheduler});
    mode = std::make_unique<CGameMode>(fakes.shell.modeContext, context, camera);
    mode->OnInit("field.rsw");
    CGameMode& m = *mode;
    int steps = 0;
    constexpr uint32_t kStepMs = 2;
    m.World()->AddObject(std::make_unique<CostlyStep>(&steps, &clock, kStepMs));
    m.OnUpdate();  // the first frame tells how long the rest of a frame takes
    steps = 0;
    const int frames = 20;
    for (int i = 0; i < frames; ++i) {
      clock.Advance(1000);  // more steps are due than any budget runs
      m.OnUpdate();
    }
    const int32_t spent = steps * int32_t(kStepMs);
    EXPECT_GE(spent, frames * row.budgetMs - int32_t(kStepMs));
    EXPECT_LE(spent, frames * row.budgetMs + int32_t(kStepMs));
    mode.reset();  // it ends with the windows it was given
  }
}

// The world's state after N steps does not depend on how the frames grouped
// them: ten steps caught up in one frame leave what ten frames of one step do.
TEST_F(GameModeTest, StepsCaughtUpInOneFrameLeaveTheSameWorldAsStepsOverMany) {
  auto run = [&](uint32_t frameMs, int frameCount) {
    CGameMode& m = Enter();
    int steps = 0;
    m.World()->AddObject(std::make_unique<StepCounter>(&steps));
    for (int i = 0; i < frameCount; ++i) {
      clock.Advance(frameMs);
      m.OnUpdate();
    }
    return steps;
  };
  EXPECT_EQ(run(160, 1), 10);
  EXPECT_EQ(run(16, 10), 10);
}

// Stand-in windows with a modal box open (a handler's box, running frames of
// the mode until it is answered).
class BoxOpenWindows : public modetest::GameWindowsStandIn {
 public:
  bool HasModalBox() const override { return open; }
  bool open = true;
};

TEST_F(GameModeTest, ABoxOpenedAfterTheModeWasToldToEndCanStillBeAnswered) {
  // A map change asked for (the mode's loop is to end), then the connection
  // is lost in the same packet batch: the lost-connection box runs frames of
  // this mode. Its windows must still take input and run, or nothing could
  // ever answer the box and the client would hang.
  BoxOpenWindows boxWindows;
  GameModeContext context = Wired({WorldContext{&folder.Resources(), &renderer, &services, &builder, ObjectContext{&serials}},
                                   link, session, boxWindows, packets, &scheduler});
  mode = std::make_unique<CGameMode>(fakes.shell.modeContext, context, camera);
  mode->OnInit("field.rsw");
  mode->loopFlag = 0;
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "a box is open" : "no box");
    boxWindows.open = open;
    fakes.log.Clear();
    clock.Advance(16);
    mode->OnUpdate();
    EXPECT_EQ(fakes.log.Count("ProcessInput"), open ? 1 : 0);
    EXPECT_EQ(fakes.log.Count("OnProcess"), open ? 1 : 0);
  }
  mode.reset();  // it ends with the windows it was given, which go with this test
}

TEST_F(GameModeTest, TheLoadingTimeIsNotCaughtUpAfterEntry) {
  clock.Advance(1000);  // a slow load ...
  CGameMode& m = Enter();
  clock.Advance(16);
  m.OnUpdate();
  EXPECT_EQ(m.PreviousLogicFrames(), 1u);  // ... counts from its end
}

TEST_F(GameModeTest, TheClientTickGoesOutEveryTwelveSecondsAfterAFrameWithSteps) {
  CGameMode& m = Enter();
  link.sent.clear();
  for (int i = 0; i < 750; ++i) {  // 12000 ms
    clock.Advance(16);
    m.OnUpdate();
  }
  EXPECT_EQ(link.Count(0x0360), 0u);
  clock.Advance(16);
  m.OnUpdate();
  clock.Advance(16);
  m.OnUpdate();
  EXPECT_EQ(link.Count(0x0360), 1u);
  EXPECT_EQ(m.timeSyncPending, 0);
}

TEST_F(GameModeTest, QueuedStatusRaisesLeaveOnePerStatusPerFrame) {
  CGameMode& m = Enter();
  link.sent.clear();
  for (int i = 0; i < 3; ++i) m.QueueStatusRaise(2);
  m.QueueStatusRaise(5);
  m.requestsBlocked = 1;
  m.OnUpdate();
  EXPECT_EQ(link.Count(0x00BB), 0u);  // held while dead
  m.requestsBlocked = 0;
  for (int frame = 1; frame <= 4; ++frame) {
    m.OnUpdate();
    EXPECT_EQ(link.Count(0x00BB), size_t(frame == 1 ? 2 : std::min(frame + 1, 4))) << frame;
  }
  EXPECT_EQ(link.sent.back(), (std::vector<uint8_t>{0xBB, 0x00, 18, 0, 1}));
}

TEST_F(GameModeTest, InactiveInFullScreenTheFrameEndsBeforeDrawing) {
  CGameMode& m = Enter();
  m.QueueStatusRaise(0);
  m.SetActive(false);
  fakes.render.fullScreen = true;
  link.sent.clear();
  m.OnUpdate();
  EXPECT_EQ(link.Count(0x00BB), 0u);
  fakes.render.fullScreen = false;  // in a window the frame is drawn as usual
  m.OnUpdate();
  EXPECT_EQ(link.Count(0x00BB), 1u);
}

TEST_F(GameModeTest, PacketsOfTheFrameAndTheConnectionHaveTheirBytes) {
  EXPECT_EQ(requests::RequestMapLogin(0x04030201, 0x08070605, 0x0C0B0A09, 0x14131211, 1),
            (std::vector<uint8_t>{0x36, 0x04, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0, 0x11, 0x12, 0x13,
                                  0x14, 1}));
  EXPECT_EQ(requests::RequestTimeSync(0xAABBCCDD), (std::vector<uint8_t>{0x60, 0x03, 0xDD, 0xCC, 0xBB, 0xAA}));
  EXPECT_EQ(requests::RequestRaiseStatus(13, 1), (std::vector<uint8_t>{0xBB, 0x00, 13, 0, 1}));
  EXPECT_EQ(requests::RequestMapLogin(0, 0, 0, 0, 0).size(), size_t(PacketLengthTable::BuiltIn().SendLength(0x0436)));
}

TEST_F(GameModeTest, KeepAliveAfterTenIdleSecondsAndDisconnectAfterSixtySilentOnes) {
  struct Case {
    const char* what;
    uint32_t sinceSend, sinceReceive;
    bool open;
    bool keepAlive, disconnected, alive;
  } cases[] = {
      {"busy sender", 5000, 5000, true, false, false, true},
      {"exactly ten seconds idle", 10000, 0, true, false, false, true},
      {"idle", 10001, 0, true, true, false, true},
      {"exactly sixty seconds silent", 0, 60000, true, false, false, true},
      {"silent server", 0, 60001, true, false, true, false},
      {"closed socket", 20000, 70000, false, false, false, false},
  };
  for (const Case& c : cases) {
    modetest::FakeLink l;
    modetest::GameWindowsStandIn w;
    l.open = c.open;
    const uint32_t now = platform::GetTickMs();
    l.lastSend = now - c.sinceSend;
    l.lastReceive = now - c.sinceReceive;
    CPingLiveSchedule schedule(0, 1, l, w);
    schedule.Tick(123);
    EXPECT_EQ(schedule.lastRun, 123) << c.what;
    EXPECT_EQ(l.Count(0x0B1C), c.keepAlive ? 1u : 0u) << c.what;
    EXPECT_EQ(l.disconnects, c.disconnected ? 1 : 0) << c.what;
    EXPECT_EQ(w.windowsMade == std::vector<int>{332}, c.disconnected) << c.what;
    EXPECT_EQ(schedule.alive, c.alive ? 1 : 0) << c.what;
  }
}

TEST_F(GameModeTest, TheKeepAliveLivesFromEntryToExitAndNotDuringAReplay) {
  CGameMode& m = Enter();
  ASSERT_NE(m.KeepAliveScheduleId(), 0);
  CSchedule* schedule = scheduler.FindSchedule(m.KeepAliveScheduleId());
  ASSERT_NE(schedule, nullptr);
  EXPECT_EQ(schedule->interval, 5);
  m.OnExit();
  EXPECT_EQ(schedule->alive, 0);
  scheduler.Run();
  EXPECT_EQ(scheduler.Count(), 0u);
  mode.reset();
  session.replay = true;
  EXPECT_EQ(Enter().KeepAliveScheduleId(), 0);
  EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(GameModeTest, MessagesOutsideTheTableGoToTheModeBase) {
  CGameMode& m = Enter();
  EXPECT_EQ(m.SendMsg(9, 0, 0, 0, 0), reinterpret_cast<intptr_t>(m.mapName.c_str()));
  EXPECT_EQ(m.SendMsg(36, 1, 2, 3, 4), 0);
  EXPECT_EQ(m.SendMsg(329, 1, 2, 3, 4), 0);
  // Message 68 (screenshot) is the base class's, through the table.
  m.SendMsg(68, 0, 0, 0, 0);
  EXPECT_TRUE(m.screenshotRequested);
  m.screenshotRequested = false;
  EXPECT_EQ(m.SendMsg(330, 0, 0, 0, 0), 0);
  EXPECT_EQ(m.SendMsg(0, 0, 0, 0, 0), 0);
  EXPECT_FALSE(m.screenshotRequested);
}

TEST(GameMsgGroups, EveryNumberHasOneGroupWithTheListedCounts) {
  std::map<GameMsgGroup, int> counts;
  for (int m = 1; m <= 329; ++m) ++counts[GameMsgGroupOf(m)];
  // 76 numbers go to the base mode, 8 do nothing; the rest have cases.
  EXPECT_EQ(counts[GameMsgGroup::kBase], 76);
  EXPECT_EQ(counts[GameMsgGroup::kNone], 8);
  EXPECT_EQ(counts[GameMsgGroup::kChat], 12);
  EXPECT_EQ(counts[GameMsgGroup::kSkill], 22);
  const struct {
    int message;
    GameMsgGroup group;
  } rows[] = {{0, GameMsgGroup::kBase},     {330, GameMsgGroup::kBase},  {1, GameMsgGroup::kOther},
              {2, GameMsgGroup::kBase},     {11, GameMsgGroup::kChat},   {16, GameMsgGroup::kItem},
              {34, GameMsgGroup::kShop},    {24, GameMsgGroup::kSocial}, {138, GameMsgGroup::kSkill},
              {207, GameMsgGroup::kOther},  {244, GameMsgGroup::kBase},  {326, GameMsgGroup::kOther},
              {329, GameMsgGroup::kNone}};
  for (const auto& row : rows) EXPECT_EQ(GameMsgGroupOf(row.message), row.group) << row.message;
}

TEST_F(GameModeTest, EntryBuildsTheMapAndExitRemembersTheCamera) {
  CGameMode& m = Enter("field.rsw");
  EXPECT_EQ(m.minimapBitmapName, "유저인터페이스\\map\\field.bmp");
  ASSERT_NE(m.World(), nullptr);
  ASSERT_NE(m.World()->player, nullptr);
  ASSERT_NE(m.mousePointer, nullptr);
  EXPECT_EQ(m.View()->at, m.World()->player->pos);
  EXPECT_EQ(windows.windowsMade.front(), 7);  // the loading window
  m.View()->targetDistance = 350.0f;
  for (int i = 0; i < 200; ++i) {
    clock.Advance(16);
    m.OnUpdate();
  }
  camera.distance = m.View()->distance;
  m.OnExit();
  EXPECT_EQ(m.World(), nullptr);
  EXPECT_NEAR(camera.outdoorDistance, 350.0f, 0.5f);
  // A short map name still gives a minimap name.
  mode.reset();
  EXPECT_EQ(Enter("a").minimapBitmapName, "유저인터페이스\\map\\.bmp");
}

// The crash report's notes name the map, the player's cell and job while the
// mode runs, and no map once it has ended.
TEST_F(GameModeTest, CrashNotesFollowThePlayWhileTheModeRuns) {
  platform::CrashNotes& notes = fakes.services.crashNotes;
  CGameMode& m = Enter("field.rsw");
  clock.Advance(16);
  m.OnUpdate();
  EXPECT_STREQ(notes.Map(), "field.rsw");
  EXPECT_EQ(notes.X(), 20);
  EXPECT_EQ(notes.Y(), 20);
  EXPECT_STREQ(notes.Job(), "Knight");
  m.OnExit();
  EXPECT_STREQ(notes.Map(), "");
  EXPECT_STREQ(notes.Job(), "Knight");  // the job stays for a crash after the play
}

TEST_F(GameModeTest, ACameraDistanceOutsideItsRangeIsClampedOnEntry) {
  camera.outdoorDistance = 1000.0f;
  camera.outdoorLatitude = 0.0f;
  CGameMode& m = Enter();
  EXPECT_EQ(m.View()->distance, 400.0f);
  EXPECT_EQ(m.View()->latitude, -25.0f);
}

}  // namespace

// A move within the map makes the player's actor anew: the map's weather and
// the sky's weather kinds, which the old actor carried, start again on it.
TEST_F(GameModeTest, AMoveWithinTheMapStartsTheWeatherAgain) {
  struct WeatherFacts : FakeGameInputPorts {
    void StartWeather(const std::string& map) override { calls.push_back("weather " + map); }
    void RestartWeather(const std::string& map) override { calls.push_back("weather again " + map); }
    std::vector<std::string> calls;
  } facts;
  GameModeContext context = Context();
  context.inputFacts = &facts;
  mode = std::make_unique<CGameMode>(fakes.shell.modeContext, context, camera);
  mode->OnInit("field.rsw");
  EXPECT_EQ(facts.calls, std::vector<std::string>{"weather field.rsw"});
  facts.calls.clear();
  mode->ResetWorldObjects();
  EXPECT_EQ(facts.calls, std::vector<std::string>{"weather again field.rsw"});
  mode->OnExit();  // while the facts it reads still live
  mode.reset();
}

TEST_F(GameModeTest, SmallServicesResetTheObjectsAndKeepTheRequestsAndTimes) {
  CGameMode& m = Enter("field.rsw");
  CWorld* world = m.World();
  ASSERT_NE(world->player, nullptr);
  world->light.levels[0] = 0.5f;
  // A move within the map: a new player, a new ground cursor, the ambience cleared.
  m.ResetWorldObjects();
  ASSERT_NE(world->player, nullptr);
  ASSERT_NE(m.mousePointer, nullptr);
  EXPECT_NE(std::find(world->objects.begin(), world->objects.end(), m.mousePointer), world->objects.end());
  EXPECT_EQ(world->light.levels[0], 1.0f);
  EXPECT_EQ(m.View()->targetAt, world->player->pos);
  m.ShowGroundCursor(15.0f, -25.0f, 0);
  EXPECT_EQ(m.mousePointer->pos.x, 15.0f);
  EXPECT_EQ(m.mousePointer->isVisible, 1);

  m.AddPickupRequest(7);
  m.AddPickupRequest(8);
  m.RemovePickupRequest(7);
  m.RemovePickupRequest(99);
  EXPECT_FALSE(m.PickupRequested(7));
  EXPECT_TRUE(m.PickupRequested(8));

  m.SetFollowTimes(100, 200);
  m.SetFollowTimes(-1, 300);
  EXPECT_EQ(m.followMoveTime, 100);
  EXPECT_EQ(m.followLostTime, 300);

  m.SetHeldObjectSource(4, 12);
  m.SetHeldObjectSource(5, -1);
  EXPECT_EQ(m.heldObject.kind, 4);
  EXPECT_EQ(m.heldObject.id, 12);
}
