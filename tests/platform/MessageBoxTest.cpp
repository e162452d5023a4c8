#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <vector>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>


#include <SDL.h>

#include "VirtualDisplay.h"
#include "platform/MessageBox.h"
#include "platform/input/EventPump.h"

using namespace platform;

TEST(MessageBox, RecordingSinkRecordsAndAnswers) {
  RecordingMessageBoxSink sink;
  EXPECT_EQ(ShowMessageBox("Cannot find File : a.spr", "Error", kMbOk | kMbIconError), kIdOk);
  EXPECT_EQ(ShowMessageBox("Quit?", "Question", kMbYesNo), kIdYes);
  sink.SetAnswer(kIdNo);
  EXPECT_EQ(ShowMessageBox("Quit?", "Question", kMbYesNo), kIdNo);
  auto boxes = sink.Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Cannot find File : a.spr");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].flags, kMbOk | kMbIconError);
}

TEST(MessageBox, SinksNestAndRestore) {
  RecordingMessageBoxSink outer;
  {
    RecordingMessageBoxSink inner;
    ShowMessageBox("inner", "x");
    EXPECT_EQ(inner.Count(), 1u);
  }
  ShowMessageBox("outer", "x");
  ASSERT_EQ(outer.Count(), 1u);
  EXPECT_EQ(outer.Boxes()[0].text, "outer");
}

TEST(MessageBox, DefaultAnswerIsTheFirstButton) {
  EXPECT_EQ(DefaultAnswer(kMbOk), kIdOk);
  EXPECT_EQ(DefaultAnswer(kMbOkCancel), kIdOk);
  EXPECT_EQ(DefaultAnswer(kMbYesNo | kMbIconQuestion), kIdYes);
  EXPECT_EQ(DefaultAnswer(kMbYesNoCancel), kIdYes);
  EXPECT_EQ(DefaultAnswer(kMbRetryCancel), kIdRetry);
}

TEST(MessageBox, HeadlessDefaultSinkNeverBlocks) {
  // The tests run with TIRNAVEL_HEADLESS set: the default sink logs and answers.
  ASSERT_TRUE(IsHeadless());
  EXPECT_EQ(ShowMessageBox("headless box", "Error", kMbYesNo), kIdYes);
}

TEST(MessageBox, EveryBoxAlsoGoesToStderr) {
  RecordingMessageBoxSink sink;
  testing::internal::CaptureStderr();
  ShowMessageBox("\xB1\xBC\xB8\xB2 missing", "Error");  // CP949 text, written as UTF-8
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, std::string("[message box] Error: ") + reinterpret_cast<const char*>(u8"굴림") + " missing\n");
  EXPECT_EQ(sink.Count(), 1u);
  // A box of several lines is one line there.
  testing::internal::CaptureStderr();
  ShowMessageBox("Resource File Loading fail\nsprite\\a.spr\r\ndata\\sprite\\a.spr\n", "Error");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[message box] Error: Resource File Loading fail / sprite\\a.spr / data\\sprite\\a.spr\n");
  EXPECT_EQ(sink.Boxes().back().text, "Resource File Loading fail\nsprite\\a.spr\r\ndata\\sprite\\a.spr\n");
}

// A harness that raises boxes by the million (the fuzz targets) turns the echo
// off; the box still goes to the sink, and the echo comes back when asked.
TEST(MessageBox, TheEchoCanBeTurnedOffAndOnAgain) {
  RecordingMessageBoxSink sink;
  SetMessageBoxEcho(false);
  testing::internal::CaptureStderr();
  ShowMessageBox("quiet", "Error");
  const std::string quiet = testing::internal::GetCapturedStderr();
  SetMessageBoxEcho(true);
  EXPECT_EQ(quiet, "");
  EXPECT_EQ(sink.Count(), 1u);
  testing::internal::CaptureStderr();
  ShowMessageBox("loud", "Error");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[message box] Error: loud\n");
}

// A box keeps the main loop from seeing a termination request, so a signal that
// arrives while one is up ends the process at once.
TEST(MessageBoxDeathTest, TerminationSignalEndsTheProgramWhileABoxIsUp) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(
        {
          InstallTerminationHandler();
          SetMessageBoxSink([signal](const MessageBoxRequest&) {
            ::raise(signal);  // as if a person pressed Ctrl-C while the box waits
            return kIdOk;
          });
          ShowMessageBox("waiting", "Error");
          std::_Exit(0);  // not reached
        },
        testing::ExitedWithCode(128 + signal), "ended by a signal while a message box was up");
  }
  EXPECT_FALSE(MessageBoxUp());
}

// The display library shows a box from a process of its own (a fork of the
// program): a signal that ends the program while the box is up ends that
// process too, so that no box stays on the screen.
TEST(MessageBoxDeathTest, NoBoxProcessOutlivesTheSignal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The death test runs in a child started from here: both name the file after
  // this process.
  auto pidFileOf = [](pid_t test) {
    return (std::filesystem::temp_directory_path() / ("tirnavel-box-" + std::to_string(test) + ".pid")).string();
  };
  const std::string pidFile = pidFileOf(::getpid());
  std::filesystem::remove(pidFile);
  EXPECT_EXIT(
      {
        InstallTerminationHandler();
        SetMessageBoxSink([pidFile = pidFileOf(::getppid())](const MessageBoxRequest&) {
          const pid_t box = ::fork();
          if (box == 0) {
            ::alarm(30);  // never outlives the test, whatever happens
            for (;;) ::pause();
          }
          std::ofstream(pidFile) << box << "\n";
          ::raise(SIGTERM);
          return kIdOk;
        });
        ShowMessageBox("waiting", "Error");
        std::_Exit(0);  // not reached
      },
      testing::ExitedWithCode(128 + SIGTERM), "ended by a signal while a message box was up");
  pid_t box = 0;
  std::ifstream(pidFile) >> box;
  std::filesystem::remove(pidFile);
  ASSERT_GT(box, 0);
  // Gone, or a zombie waiting for whoever inherited it.
  auto ended = [box] {
    if (::kill(box, 0) != 0 && errno == ESRCH) return true;
    std::ifstream stat("/proc/" + std::to_string(box) + "/stat");
    std::string pid, name, state;
    stat >> pid >> name >> state;
    return !stat || state == "Z" || state == "X";
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!ended() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(ended()) << "the box's process " << box << " is still running";
}

namespace {

// A sink that keeps each box up until it is let go, as a person reads a box
// before the click; it notes which thread showed each box.
struct HeldSink {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<std::string, std::thread::id>> shown;
  bool letGo = false;
  const std::thread::id asker = std::this_thread::get_id();

  HeldSink() {
    SetMessageBoxSink([this](const MessageBoxRequest& box) {
      std::unique_lock lock(mutex);
      shown.emplace_back(box.text, std::this_thread::get_id());
      changed.notify_all();
      // A box on the test's own thread is answered at once: only notices are held.
      if (std::this_thread::get_id() != asker)
        changed.wait_for(lock, std::chrono::seconds(10), [this] { return letGo; });
      return DefaultAnswer(box.flags);
    });
  }
  ~HeldSink() {
    Release();
    SetNoticeBoxes(false);
    SetMessageBoxSink(nullptr);
  }
  void Release() {
    std::lock_guard lock(mutex);
    letGo = true;
    changed.notify_all();
  }
  bool WaitShown(size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return shown.size() >= count; });
  }
  std::vector<std::string> Texts() {
    std::lock_guard lock(mutex);
    std::vector<std::string> texts;
    for (const auto& s : shown) texts.push_back(s.first);
    return texts;
  }
};

}  // namespace

// While notices are on (the main loop runs), an OK box is shown beside the
// caller: it answers at once and the box stays up on a thread of its own; it
// does not count as a box that holds the loop. A question, an OK box the
// caller waits for, and every box before the loop runs are answered before
// the call returns.
// A notice shown on the box thread by a sink that is then replaced: the
// replacing returns only once that call has ended, so the old sink's state
// may go at once (the box thread ran on in a copy of a test's sink whose
// locals were gone).
TEST(MessageBox, ReplacingTheSinkWaitsForItsCallOnTheNoticeThread) {
  std::atomic<bool> inside{false}, done{false};
  SetMessageBoxSink([&](const MessageBoxRequest& box) {
    inside = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    done = true;
    return DefaultAnswer(box.flags);
  });
  SetNoticeBoxes(true);
  ShowMessageBox("A notice of its own kind", "Replaced sink", kMbOk | kMbIconError);
  for (int i = 0; i < 500 && !inside; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(inside.load());
  SetMessageBoxSink(nullptr);
  EXPECT_TRUE(done.load());
  SetNoticeBoxes(false);
}

TEST(MessageBox, NoticesDoNotHoldTheCaller) {
  struct Case {
    const char* name;
    bool noticesOn;
    uint32_t flags;
    bool heldBeside;  // shown on another thread while the caller goes on
  };
  const Case cases[] = {
      {"an error box in play", true, kMbOk | kMbIconError, true},
      {"a question in play", true, kMbYesNo | kMbIconQuestion, false},
      {"an OK box the program ends after", true, kMbOk | kMbWait, false},
      {"an error box at the start", false, kMbOk | kMbIconError, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldSink sink;
    SetNoticeBoxes(c.noticesOn);
    const auto asked = std::chrono::steady_clock::now();
    const int answer = ShowMessageBox("Cannot find File : texture\\effect\\a.bmp", "Error", c.flags);
    EXPECT_EQ(answer, DefaultAnswer(c.flags));
    ASSERT_TRUE(sink.WaitShown(1));
    EXPECT_EQ(sink.shown[0].second != std::this_thread::get_id(), c.heldBeside);
    if (c.heldBeside) {
      EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
      EXPECT_TRUE(MessageBoxUp());
      EXPECT_FALSE(BlockingMessageBoxUp());
      sink.Release();
      for (int i = 0; i < 500 && MessageBoxUp(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(MessageBoxUp());
  }
}

// A server that names one missing file after another, or a cut script that
// fails line after line, gets one box of each kind: the later ones of a kind
// shown, and those asked for while a few wait, are in the log only. The kinds
// start over with the next run of the loop.
TEST(MessageBox, OneNoticeOfEachKindAndAShortQueue) {
  HeldSink sink;
  SetNoticeBoxes(true);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 92; ++i)
    ShowMessageBox("Wave :: Cannot find File : wav\\hostile" + std::to_string(i) + ".wav", "Error");
  for (int line = 1; line <= 25; ++line)
    ShowMessageBox("[string \"Common.lua\"]:" + std::to_string(line) + ": '=' expected", "Lua Error");
  for (int i = 0; i < 10; ++i) ShowMessageBox("kind " + std::to_string(i) + ": value", "Error");
  const std::string err = testing::internal::GetCapturedStderr();
  // Every box is in the log.
  size_t lines = 0;
  for (size_t at = err.find("[message box]"); at != std::string::npos; at = err.find("[message box]", at + 1)) ++lines;
  EXPECT_EQ(lines, 92u + 25u + 10u);
  ASSERT_TRUE(sink.WaitShown(1));
  sink.Release();
  for (int i = 0; i < 500 && MessageBoxUp(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::vector<std::string> texts = sink.Texts();
  // The first missing file, the first script error and the first of the
  // other kinds, then nothing more than the queue held.
  ASSERT_GE(texts.size(), 3u);
  EXPECT_LE(texts.size(), 5u);
  EXPECT_EQ(texts[0], "Wave :: Cannot find File : wav\\hostile0.wav");
  EXPECT_EQ(texts[1], "[string \"Common.lua\"]:1: '=' expected");
  EXPECT_EQ(texts[2], "kind 0: value");
  // A new run of the loop shows a missing file again.
  SetNoticeBoxes(false);
  SetNoticeBoxes(true);
  ShowMessageBox("Wave :: Cannot find File : wav\\again.wav", "Error");
  ASSERT_TRUE(sink.WaitShown(texts.size() + 1));
  EXPECT_EQ(sink.Texts().back(), "Wave :: Cannot find File : wav\\again.wav");
}

// A notice up does not end the process on a termination signal: the main loop
// still runs and takes the request (the shutdown saves run), and turning
// notices off at the end takes the notice down.
TEST(MessageBox, ANoticeUpLeavesTheTerminationToTheMainLoop) {
  InstallTerminationHandler();
  HeldSink sink;
  SetNoticeBoxes(true);
  ShowMessageBox("Cannot find File : a.spr", "Error");
  ASSERT_TRUE(sink.WaitShown(1));
  ::raise(SIGTERM);
  EXPECT_TRUE(TerminationRequested());  // still here: the loop would see it
  TerminationTaken();
  sink.Release();
  SetNoticeBoxes(false);
  EXPECT_FALSE(MessageBoxUp());
  RemoveTerminationHandler();
  ClearTerminationRequest();
}

// A box is always answerable: while one is up (a notice beside the frames
// too) the window that holds the pointer lets it go, and takes it again once
// the box is answered. In a real window on an X server of the test's own.
TEST(MessageBox, ThePointerIsFreeWhileABoxIsUp) {
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  if (!display.Ready()) GTEST_SKIP() << display.Why();
  // The window system's driver for this test only (later tests stay headless).
  struct Driver {
    std::string previous = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    Driver() { ::setenv("SDL_VIDEODRIVER", "x11", 1); }
    ~Driver() { previous.empty() ? ::unsetenv("SDL_VIDEODRIVER") : ::setenv("SDL_VIDEODRIVER", previous.c_str(), 1); }
  } driver;
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("grab", 0, 0, 320, 240, SDL_WINDOW_SHOWN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  auto pump = [] {
    for (int i = 0; i < 20; ++i) {
      SDL_PumpEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  SDL_RaiseWindow(window);
  pump();
  SDL_SetWindowGrab(window, SDL_TRUE);
  pump();
  if (SDL_GetGrabbedWindow() != window) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "the display gave the window no focus to hold the pointer with";
  }
  {
    HeldSink sink;
    SetNoticeBoxes(true);
    ShowMessageBox("Cannot find File : a.spr", "Error");
    ASSERT_TRUE(sink.WaitShown(1));
    FreePointerWhileBoxesUp();  // the frame's pump
    EXPECT_EQ(SDL_GetGrabbedWindow(), nullptr);
    // The window taking it again while the box is up is let go again.
    SDL_SetWindowGrab(window, SDL_TRUE);
    FreePointerWhileBoxesUp();
    EXPECT_EQ(SDL_GetGrabbedWindow(), nullptr);
    sink.Release();
    for (int i = 0; i < 500 && MessageBoxUp(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    FreePointerWhileBoxesUp();
    EXPECT_EQ(SDL_GetGrabbedWindow(), window);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(MessageBox, LongLinesAreBrokenAtASpaceBeforeTheWidth) {
  struct Case {
    std::string text;
    size_t columns;
    std::string shown;
  } cases[] = {
      {"short line", 20, "short line"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"kept\nlines stay apart", 10, "kept\nlines stay\napart"},
      {"averyveryverylongword and more", 8, "averyveryverylongword\nand more"},
      {"\xEC\x9D\xB4\xEB\xA6\x84 \xEC\x9D\xB4\xEB\xA6\x84 ab", 5, "\xEC\x9D\xB4\xEB\xA6\x84 \xEC\x9D\xB4\xEB\xA6\x84\nab"},
      {"", 10, ""},
      {"ends with a newline\n", 40, "ends with a newline\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::BreakBoxLines(c.text, c.columns), c.shown) << c.text;
}
