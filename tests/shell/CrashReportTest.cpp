// The crash report of the run: a session that dies leaves its report in the
// user's folder, and the next start says once where it is.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "shell/CrashReport.h"

namespace {

// Not checked by the undefined-behaviour sanitizer: the fault is the point.
[[gnu::noinline, gnu::no_sanitize("null")]] void DieInTheMiddleOfASession() {
  volatile int* volatile pointer = nullptr;
  *pointer = 1;
}

void CrashASession(const std::string& folder) {
  static CUnhandledExceptionHandler handler(folder);
  if (!handler.InstallCrashReport()) std::_Exit(3);
  handler.Notes()->SetJob("Swordman");
  DieInTheMiddleOfASession();
}

TEST(CrashReportTest, TheNextStartShowsTheLastSessionsReportOnce) {
  GTEST_FLAG_SET(death_test_style, "fast");
  testsupport::TempDir dir;
  platform::RecordingMessageBoxSink boxes;
  EXPECT_EXIT(CrashASession(dir.Path()), ::testing::KilledBySignal(SIGSEGV), "DieInTheMiddleOfASession");
  std::vector<uint8_t> report = dir.ReadFile(CUnhandledExceptionHandler::kReportFile);
  std::string text(report.begin(), report.end());
  EXPECT_NE(text.find("Signal: 11 (SIGSEGV)"), std::string::npos) << text;
  EXPECT_NE(text.find("\nJob : Swordman\n"), std::string::npos) << text;

  // The next start: the report is moved aside and named in one box.
  {
    CUnhandledExceptionHandler next(dir.Path());
    ASSERT_TRUE(next.InstallCrashReport());
    EXPECT_TRUE(next.Installed());
    // One crash report per process.
    CUnhandledExceptionHandler another(dir.Path());
    EXPECT_FALSE(another.InstallCrashReport());
    next.RemoveCrashReport();
    EXPECT_FALSE(next.Installed());
  }
  ASSERT_EQ(boxes.Count(), 1u);
  platform::MessageBoxRequest box = boxes.Boxes()[0];
  EXPECT_EQ(box.caption, CUnhandledExceptionHandler::kBoxCaption);
  EXPECT_NE(box.text.find(dir.Join(CUnhandledExceptionHandler::kPreviousReportFile)), std::string::npos) << box.text;
  EXPECT_EQ(dir.ReadFile(CUnhandledExceptionHandler::kPreviousReportFile), report);
  EXPECT_FALSE(std::filesystem::exists(dir.Join(CUnhandledExceptionHandler::kReportFile)));

  // The start after that has nothing to say.
  CUnhandledExceptionHandler later(dir.Path());
  ASSERT_TRUE(later.InstallCrashReport());
  later.RemoveCrashReport();
  EXPECT_EQ(boxes.Count(), 1u);
}

TEST(CrashReportTest, TheReportGoesToTheUserFolder) {
  testsupport::TempDir dir;
  platform::ScopedUserFolder user(dir.Join("user"));
  dir.WriteFile("user/crash-report.txt", "old report");
  platform::RecordingMessageBoxSink boxes;
  CUnhandledExceptionHandler handler;
  ASSERT_TRUE(handler.InstallCrashReport());
  handler.RemoveCrashReport();
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_NE(boxes.Boxes()[0].text.find(dir.Join("user/crash-report-previous.txt")), std::string::npos);
}

}  // namespace
