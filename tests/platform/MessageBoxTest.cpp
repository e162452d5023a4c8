#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>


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
