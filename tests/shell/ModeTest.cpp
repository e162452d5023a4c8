/*
 * Runs the mode runner, single modes and their fades and balloons on fakes, with time taken from a
 * fake clock. A test installs a frame script through Script; the runner's factory then builds a
 * ScriptedMode per mode type, whose frame loop calls the script with a frame number. Scripts steer
 * the runner from inside a frame with ChangeMode, Quit, messages or a window close, and the modes
 * append their calls to the shared `events` list for checking after Run returns. The rendering and
 * service fakes record colours, frame counts and log entries in the same way. Runner and window
 * state is reset around each test and between two runs in one test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "ShellFakes.h"
#include "platform/Clock.h"
#include "platform/input/EventPump.h"
#include "shell/ClientInfo.h"
#include "shell/MainWindow.h"
#include "shell/Mode.h"
#include "fakes/shell/PortsFakes.h"

namespace {

using shelltest::ScopedFakes;

// A mode whose frames run a script: a function called with the frame number.
class ScriptedMode : public CMode {
 public:
  // The event list is borrowed from the fixture and has to outlive the mode. The frame script is
  // owned by the mode.
  ScriptedMode(ModeContext& context, int type, std::vector<std::string>* events,
               std::function<void(ScriptedMode&, int)> frame)
      : CMode(context), type_(type), events_(events), frame_(std::move(frame)) {}
  void OnInit(const char* name) override { events_->push_back("init:" + std::to_string(type_) + ":" + name); }
  // Blocks until the frame loop ends; the loop calls OnUpdate once a frame.
  int OnRun() override { return RunFrameLoop(true, false); }
  // The script gets the number before it is raised, so a mode's first frame is 0. The count
  // belongs to the mode object and starts again with the next mode.
  void OnUpdate() override { frame_(*this, frames_++); }
  void OnExit() override { events_->push_back("exit:" + std::to_string(type_)); }
  void OnChangeSubMode(int s) override { events_->push_back("sub:" + std::to_string(s)); }
  int frames_ = 0;

 private:
  int type_;
  std::vector<std::string>* events_;
  std::function<void(ScriptedMode&, int)> frame_;
};

class ModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes.shell.mainWindow.Reset();
    fakes.shell.modes.Reset();
  }
  void TearDown() override {
    // The factory holds the fixture's `this`, and the scripts may hold references to locals of a
    // test body that has already returned. It is taken out first so that nothing can call it any
    // more.
    fakes.shell.modes.SetModeFactory(nullptr);
    fakes.shell.mainWindow.Reset();
    fakes.shell.modes.Reset();
  }
  // Every mode built runs the given frame script for its type.
  void Script(std::function<void(ScriptedMode&, int type, int frame)> f) {
    // The script is copied into the factory and again into each mode, together with that mode's
    // type, so one script serves both the login and the game mode and tells them apart by `type`.
    fakes.shell.modes.SetModeFactory([this, f](int type, ModeContext& context) -> std::unique_ptr<CMode> {
      return std::make_unique<ScriptedMode>(context, type, &events,
                                            [f, type](ScriptedMode& m, int n) { f(m, type, n); });
    });
  }
  ScopedFakes fakes;
  platform::FakeClock clock;
  platform::ScopedClock scopedClock{&clock};
  std::vector<std::string> events;
};

TEST_F(ModeTest, ChangeModeTwiceInOneFrameTheSecondWins) {
  Script([this](ScriptedMode&, int type, int frame) {
    if (type == 0 && frame == 0) {
      EXPECT_TRUE(fakes.shell.modes.ChangeMode(1, "first.rsw"));
      // Both requests are accepted, but the later one replaces the earlier: the events show a
      // single init of type 1, with "second.rsw".
      EXPECT_TRUE(fakes.shell.modes.ChangeMode(1, "second.rsw"));
    }
    if (type == 1) fakes.shell.modes.Quit();
  });
  fakes.shell.modes.Run(0, "login.rsw");
  EXPECT_EQ(events, (std::vector<std::string>{"init:0:login.rsw", "exit:0", "init:1:second.rsw", "exit:1"}));
}

TEST_F(ModeTest, ChangeModeTakesEffectAfterTheFrame) {
  // Stays -1 unless the login mode runs another frame after asking for the change; a further frame
  // would store 1 here.
  int framesAfterRequest = -1;
  Script([&](ScriptedMode& m, int type, int frame) {
    if (type == 0 && frame == 0) fakes.shell.modes.ChangeMode(1, "x.rsw");
    if (type == 0 && frame > 0) framesAfterRequest = frame;
    if (type == 1) {
      // Type 1 answers as the game mode and type 0 as the login mode. The getter of the other type
      // gives null while a mode runs.
      EXPECT_EQ(fakes.shell.modes.GetGameMode(), &m);
      EXPECT_EQ(fakes.shell.modes.GetLoginMode(), nullptr);
      fakes.shell.modes.Quit();
    }
    if (type == 0) {
      EXPECT_EQ(fakes.shell.modes.GetLoginMode(), &m);
      EXPECT_EQ(fakes.shell.modes.GetGameMode(), nullptr);
    }
  });
  fakes.shell.modes.Run(0, "login.rsw");
  EXPECT_EQ(framesAfterRequest, -1);  // the loop ended right after that frame
  EXPECT_EQ(fakes.shell.modes.GetGameMode(), nullptr);  // between and after modes
  EXPECT_EQ(fakes.shell.modes.currentMode, nullptr);
}

TEST_F(ModeTest, ClosingTheWindowEndsTheRunnerWithoutAnotherMode) {
  Script([this](ScriptedMode&, int, int frame) {
    if (frame == 1) {
      fakes.shell.modes.ChangeMode(1, "game.rsw");  // asked for, but the close wins
      fakes.shell.mainWindow.closeRequested = true;
    }
  });
  fakes.shell.modes.Run(0, "login.rsw");
  EXPECT_EQ(events, (std::vector<std::string>{"init:0:login.rsw", "exit:0"}));
}

TEST_F(ModeTest, QuitMessageSavesByMode) {
  // Message 2 ends the run. What it saves depends on the running mode: account data in type 0,
  // character data in type 1, where recruiting is stopped as well.
  Script([this](ScriptedMode& m, int type, int frame) {
    if (type == 0 && frame == 0) m.SendMsg(2, 0, 0, 0, 0);
  });
  fakes.shell.modes.Run(0, "login.rsw");
  EXPECT_TRUE(fakes.log.Has("SaveAccountLinkedUserData"));
  EXPECT_FALSE(fakes.log.Has("SaveCharacterLinkedUserData"));
  EXPECT_TRUE(fakes.log.Has("PostDisplayLog"));
  EXPECT_EQ(fakes.shell.modes.running, 0);

  // The first run's entries would otherwise remain in the log while the second run is checked, and
  // the runner still stands at its ended state until Reset.
  fakes.log.Clear();
  fakes.shell.modes.Reset();
  Script([this](ScriptedMode& m, int type, int frame) {
    if (type == 0) fakes.shell.modes.ChangeMode(1, "prontera.rsw");
    if (type == 1 && frame == 0) m.SendMsg(2, 0, 0, 0, 0);
  });
  fakes.shell.modes.Run(0, "login.rsw");
  EXPECT_TRUE(fakes.log.Has("SaveCharacterLinkedUserData"));
  EXPECT_TRUE(fakes.log.Has("StopRecruiting"));
}

TEST_F(ModeTest, SubModeChangesBetweenFramesAndWhileHolding) {
  std::vector<int> seen;
  Script([&](ScriptedMode& m, int, int frame) {
    // Packs both values into one number: 401 is sub-mode 4 with its counter at 1. A sub-mode 3
    // that had taken effect for a frame would show up as 300.
    seen.push_back(m.subMode * 100 + m.subModeCounter);
    if (frame == 0) {
      m.RequestSubMode(3);
      m.RequestSubMode(4);  // the later request wins
    }
    if (frame == 3) fakes.shell.modes.Quit();
  });
  fakes.shell.modes.Run(0, "login.rsw");
  // Frame 0 in sub-mode 0; the change applies before frame 1 and resets the counter.
  EXPECT_EQ(seen, (std::vector<int>{0, 400, 401, 402}));
  EXPECT_NE(std::find(events.begin(), events.end(), "sub:4"), events.end());
}

TEST_F(ModeTest, NamesThatDoNotFitAreRefused) {
  // One character too many: 39 are accepted below and 40 are refused, both by ChangeMode and by
  // Run.
  std::string longName(40, 'm');
  Script([&](ScriptedMode&, int, int) {
    EXPECT_FALSE(fakes.shell.modes.ChangeMode(1, longName.c_str()));
    EXPECT_FALSE(fakes.shell.modes.ChangeMode(7, "x.rsw"));
    fakes.shell.modes.Quit();
  });
  fakes.shell.modes.Run(0, std::string(39, 'n').c_str());
  // One init and one exit, both of the login mode: neither refused request led to another mode.
  EXPECT_EQ(events.size(), 2u);
  // A refused ChangeMode leaves the stored name as Run set it.
  EXPECT_STREQ(fakes.shell.modes.nextMapName, std::string(39, 'n').c_str());
  events.clear();
  fakes.shell.modes.Reset();
  // A start name that does not fit builds no mode at all, so not even an init is recorded.
  fakes.shell.modes.Run(0, longName.c_str());
  EXPECT_TRUE(events.empty());
}

TEST_F(ModeTest, ModeThatCannotBeBuiltEndsTheRun) {
  fakes.shell.modes.SetModeFactory([](int, ModeContext&) { return std::unique_ptr<CMode>(); });
  fakes.shell.modes.Run(0, "login.rsw");
  EXPECT_EQ(fakes.shell.modes.running, 0);
}

TEST_F(ModeTest, ScreenshotMessage) {
  CMode mode(fakes.shell.modeContext);
  // The pointers travel as integers. `other` goes in the second argument to show that its text is
  // not picked up from there.
  std::string text = "shot", other = "not this";
  // The sender passes the text as the message's first argument.
  EXPECT_EQ(mode.SendMsg(68, reinterpret_cast<intptr_t>(text.c_str()), reinterpret_cast<intptr_t>(other.c_str()),
                         0, 0),
            0);
  EXPECT_TRUE(mode.screenshotRequested);
  EXPECT_EQ(mode.modeText, "shot");
  mode.modeText.clear();
  EXPECT_EQ(mode.SendMsg(68, 0, reinterpret_cast<intptr_t>(other.c_str()), 0, 0), 0);  // no text: none kept
  EXPECT_TRUE(mode.modeText.empty());
  EXPECT_EQ(mode.SendMsg(99, 1, 2, 3, 4), 0);
}

TEST_F(ModeTest, ThePlainModesFrameRunsTheWindowManager) {
  CPlainMode mode(fakes.shell.modeContext);
  int framesBefore = fakes.render.frames;
  mode.OnUpdate();
  // The input step, then the windows' drawing queued before the scene draws.
  int input = fakes.log.IndexOf("ProcessInput"), process = fakes.log.IndexOf("OnProcess");
  int wallpaper = fakes.log.IndexOf("RenderWallpaper"), windows = fakes.log.IndexOf("RenderWindows");
  // The comparisons below form a rising chain from this index. As it is at least 0, a negative
  // index further on would break the chain and fail.
  ASSERT_GE(input, 0);
  EXPECT_LT(input, process);
  EXPECT_LT(process, wallpaper);
  EXPECT_LT(wallpaper, windows);
  EXPECT_EQ(fakes.render.frames, framesBefore + 1);
}

TEST_F(ModeTest, CursorAction) {
  CMode mode(fakes.shell.modeContext);
  // A nonzero frame and a moved clock make it visible that a new action restarts the animation at
  // frame 0 and at the current tick.
  mode.cursorFrame = 5;
  clock.Advance(50);
  mode.SetCursorAction(3);
  EXPECT_EQ(mode.cursorAction, 3);
  EXPECT_EQ(mode.cursorFrame, 0);
  EXPECT_EQ(mode.cursorStart, clock.TickMs());
  // Setting the action that is already set sends the window manager nothing more, so the count
  // stays 1.
  mode.SetCursorAction(3);
  EXPECT_EQ(fakes.log.Count("WindowMgrMsg:15:3"), 1);
}

TEST_F(ModeTest, FadeInAndFadeOut) {
  CMode mode(fakes.shell.modeContext);
  // The first DrawFadeIn after this starts the fade's time and the music. The black rectangle's
  // alpha is 255 minus the elapsed milliseconds: 255 at 0 ms, 155 at 100 ms and 1 at 254 ms.
  mode.fadeInPending = true;
  mode.DrawFadeIn();
  EXPECT_TRUE(fakes.log.Has("FadeInBgm"));
  clock.Advance(100);
  mode.DrawFadeIn();
  clock.Advance(154);
  mode.DrawFadeIn();
  clock.Advance(1);
  mode.DrawFadeIn();  // 255 ms: nothing is drawn
  ASSERT_EQ(fakes.render.rectColors.size(), 3u);
  EXPECT_EQ(fakes.render.rectColors[0], 0xFF000000u);
  EXPECT_EQ(fakes.render.rectColors[1], 155u << 24);
  EXPECT_EQ(fakes.render.rectColors[2], 1u << 24);

  fakes.render.rectColors.clear();
  uint32_t start = clock.TickMs();
  mode.FadeOut(false);
  EXPECT_TRUE(fakes.log.Has("FadeOutBgm"));
  EXPECT_EQ(clock.TickMs() - start, 255u);
  // FadeOut loops by itself, one frame per millisecond, with alpha rising from 0 to 254.
  ASSERT_EQ(fakes.render.rectColors.size(), 255u);
  EXPECT_EQ(fakes.render.rectColors.front(), 0u);
  EXPECT_EQ(fakes.render.rectColors.back(), 254u << 24);
  // The count was not reset after the fade-in, so 255 also shows that DrawFadeIn presents no frame
  // of its own; it draws into the caller's.
  EXPECT_EQ(fakes.render.frames, 255);
}

// Asked to end by the system (SIGTERM), the mode goes without its fade: the
// program ends within a frame or two of the signal, not a quarter second on.
TEST_F(ModeTest, ATerminationRequestEndsTheModeWithoutItsFade) {
  CMode mode(fakes.shell.modeContext);
  platform::RequestTermination();
  const uint32_t start = clock.TickMs();
  mode.FadeOut(false);
  // The request is state outside the fixture. Left set, it would make the fades of later tests in
  // this process end at once too.
  platform::ClearTerminationRequest();
  EXPECT_TRUE(fakes.log.Has("FadeOutBgm"));
  EXPECT_EQ(clock.TickMs() - start, 0u);
  EXPECT_EQ(fakes.render.frames, 0);
}

TEST_F(ModeTest, EveryModeTheRunnerMakesFadesTheMusicBackInOnItsFirstDrawnFrame) {
  // Each mode's frame draws as a mode does: the fade-in pass runs every frame.
  Script([this](ScriptedMode& m, int type, int frame) {
    // The login mode makes this call in two frames and the game mode in three, yet each mode
    // starts its music once.
    m.DrawFadeIn();
    if (type == 0 && frame == 1) fakes.shell.modes.ChangeMode(1, "prontera.rsw");
    if (type == 1 && frame == 2) fakes.shell.modes.Quit();
  });
  fakes.shell.modes.Run(0, "login.rsw");
  std::vector<std::string> music;
  for (const std::string& entry : fakes.log.Entries())
    if (entry == "FadeInBgm" || entry == "FadeOutBgm") music.push_back(entry);
  // Login: in at its first frame, out at its end; the game mode the same. Without
  // the fade-in the music would stay at the fade-out's silence in the game.
  EXPECT_EQ(music, (std::vector<std::string>{"FadeInBgm", "FadeOutBgm", "FadeInBgm", "FadeOutBgm"}));
}

TEST_F(ModeTest, FadeOutInTheBackgroundWithAFullScreenTakesItsTimeWithoutDrawing) {
  CMode mode(fakes.shell.modeContext);
  fakes.render.fullScreen = true;
  fakes.shell.mainWindow.appActive = 0;
  const uint32_t start = clock.TickMs();
  mode.FadeOut(true);
  EXPECT_TRUE(fakes.log.Has("FadeOutBgm"));
  EXPECT_EQ(clock.TickMs() - start, 255u);
  EXPECT_TRUE(fakes.render.rectColors.empty());
  EXPECT_EQ(fakes.render.frames, 0);
  // A window in the background is still drawn into (it is shown), and so is
  // a full screen in front.
  for (const auto& [fullScreen, active] : {std::pair{false, 0}, std::pair{true, 1}}) {
    // Only full screen and inactive together suppress the drawing. These two cases each change one
    // of the conditions, and all 255 frames come back.
    fakes.render.fullScreen = fullScreen;
    fakes.shell.mainWindow.appActive = active;
    fakes.render.frames = 0;
    mode.FadeOut(false);
    EXPECT_EQ(fakes.render.frames, 255) << fullScreen << active;
  }
}

class FakeBalloon : public FakeModeWindow {
 public:
  // The fixed size of 100 by 40 enters the placement limits that the balloon test checks.
  int Width() override { return 100; }
  int Height() override { return 40; }
  int Move(int x, int y) override {
    lastX = x;
    lastY = y;
    return 1;
  }
  // The two colours without a name are not recorded.
  void SetBalloon(uint8_t s, const std::string& t, int maxLine, uint32_t color, uint32_t, uint32_t fill) override {
    style = s;
    text = t;
    lineBytes = maxLine;
    textColor = color;
    fillColor = fill;
  }
  int lastX = 0, lastY = 0, lineBytes = 0;
  uint8_t style = 0;
  std::string text;
  uint32_t textColor = 0, fillColor = 0;
};

class BalloonServices : public shelltest::FakeServices {
 public:
  using FakeServices::FakeServices;
  // Hands out the same member object each time, so `made` tells how often a new balloon was asked
  // for.
  ModeWindow* MakeTextBalloon() override {
    ++made;
    return canMake ? &balloon : nullptr;
  }
  // Only counts, because the balloon is a member of this object and must not be deleted.
  void PostDeleteWindow(ModeWindow*) override { ++deleted; }
  FakeBalloon balloon;
  bool canMake = true;
  int made = 0, deleted = 0;
};

TEST_F(ModeTest, TextBalloonPlacementColoursAndExpiry) {
  // Uses its own set of fakes, since the fixture's services make no FakeBalloon. The fixture's
  // fake clock still drives the expiry.
  shelltest::ShellFixtureOf<BalloonServices> balloons;
  BalloonServices& services = balloons.services;
  balloons.render.width = 640;
  balloons.render.height = 480;
  CMode mode(balloons.shell.modeContext);
  EXPECT_EQ(mode.ShowBalloonText("", 0, 0, 0, 0, false), 0);
  EXPECT_EQ(mode.ShowBalloonText("a_b_c", -50, -50, 0x112233, 4, true), 1);
  // The position is held to at most 3 pixels outside the screen. -50 becomes -3 here; further down
  // x 600 becomes 543 and y 470 becomes 443.
  EXPECT_EQ(services.balloon.lastX, -3);
  EXPECT_EQ(services.balloon.lastY, -3);
  // Underscores in the text are shown as spaces.
  EXPECT_EQ(services.balloon.text, "a b c");
  // The lowest and the third byte of the colour trade places: 0x112233 arrives as 0x332211.
  EXPECT_EQ(services.balloon.textColor, 0x332211u);
  EXPECT_EQ(services.balloon.fillColor, 0x88000000u);
  EXPECT_EQ(services.balloon.lineBytes, 35);
  EXPECT_EQ(services.balloon.style, 4);
  mode.ShowBalloonText("x", 600, 470, 0, 0, false);
  EXPECT_EQ(services.balloon.lastX, 640 - 100 + 3);
  EXPECT_EQ(services.balloon.lastY, 480 - 40 + 3);
  EXPECT_EQ(services.made, 1);  // shown again: the same balloon
  // Shown every frame it stays; not shown, it is gone 100 ms later.
  for (int i = 0; i < 10; ++i) {
    // Ten rounds of 50 ms make 500 ms, far past the 100 ms limit, so the balloon survives only
    // because each show renews its time.
    clock.Advance(50);
    mode.ShowBalloonText("x", 0, 0, 0, 0, false);
    mode.ExpireBalloonText();
  }
  EXPECT_EQ(services.deleted, 0);
  clock.Advance(99);
  mode.ExpireBalloonText();
  EXPECT_EQ(services.deleted, 0);
  clock.Advance(1);
  mode.ExpireBalloonText();
  EXPECT_EQ(services.deleted, 1);
  // The mode has to forget the pointer together with the deletion, so that the next show asks for
  // a new balloon.
  EXPECT_EQ(mode.balloonText, nullptr);

  services.canMake = false;
  EXPECT_EQ(mode.ShowBalloonText("y", 0, 0, 0, 0, false), 0);
  std::string huge(5000, 'q');
  services.canMake = true;
  mode.ShowBalloonText(huge.c_str(), 0, 0, 0, 0, false);
  // Longer text is cut to 1023 characters, not refused.
  EXPECT_EQ(services.balloon.text.size(), 1023u);
}

}  // namespace

namespace {

// A mode that ends its run on a termination signal and then takes long to go.
class SlowExitMode : public CMode {
 public:
  SlowExitMode(ModeContext& context, CMainWindow& window) : CMode(context), window_(window) {}
  void OnInit(const char*) override {}
  int OnRun() override {
    // The signal handler has run by the time raise returns, so the request already stands when the
    // loop's end is reported.
    std::raise(SIGTERM);
    window_.closeRequested = true;
    return 0;
  }
  void OnUpdate() override {}
  // Four times the 100 ms grace that the test sets, so a watch still counting would end the
  // process during this sleep.
  void OnExit() override { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }
  void OnChangeSubMode(int) override {}

 private:
  CMainWindow& window_;
};

}  // namespace

// The termination watch ends a process still busy after its grace; a mode
// loop that ended on the request hands the rest (the mode's exit, then the
// shutdown's saves) to their own pace, however long the mode takes to go.
TEST_F(ModeTest, ATerminatedModeMayTakeLongToGo) {
  // This style starts the test program anew for the child instead of going on from a plain fork,
  // which matters once the process may have threads. The handler, the grace and the raised signal
  // stay in that child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        platform::SetTerminationGraceMs(100);
        platform::InstallTerminationHandler();
        fakes.shell.modes.SetModeFactory([this](int, ModeContext& context) -> std::unique_ptr<CMode> {
          return std::make_unique<SlowExitMode>(context, fakes.shell.mainWindow);
        });
        fakes.shell.modes.Run(0, "login.rsw");
        std::fputs("saved after the mode went\n", stderr);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "saved after the mode went");
}
