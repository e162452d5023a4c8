// The crash report: children that crash on purpose (null pointer, an escaped
// exception, abort, a trap) must each leave a report naming the crashing
// function and end with the signal's own status.
#include "platform/CrashHandler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/FileSystem.h"

namespace {

namespace fs = std::filesystem;

// Not checked by the undefined-behaviour sanitizer: the fault is the point.
[[gnu::noinline, gnu::no_sanitize("null")]] void CrashByNullPointer() {
  volatile int* volatile pointer = nullptr;
  *pointer = 42;
}

[[gnu::noinline]] void ThrowBrokenOnPurpose() { throw std::runtime_error("broken on purpose"); }

[[gnu::noinline]] void EscapeFromThread() {
  // Nothing on the thread catches it.
  std::thread([] { ThrowBrokenOnPurpose(); }).join();
}

[[gnu::noinline]] void AbortOnPurpose() { std::abort(); }

[[gnu::noinline]] void TrapOnPurpose() { __builtin_trap(); }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CrashHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("crash-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  platform::CrashHandlerSetup Setup() const {
    return {folder_.string(), "crash-report.txt", "/opt/tirnavel/tirnavel", "0.1.0 built 2026-12-14", true};
  }

  // Runs in the child: installs a handler with notes, then crashes.
  void InstallAndCrash(void (*crash)()) {
    static platform::CrashHandler handler;  // lives until the process dies
    if (!handler.Install(Setup())) std::_Exit(3);
    platform::CrashNotes& notes = handler.Notes();
    for (int id : {0x12, 0x1A4, 0x7})
      notes.PushEffectLaunch(id);
    notes.SetJob("Novice");
    notes.SetPlace("prontera.rsw", 150, 200);
    notes.MarkSource("src\\ui\\UIWindowMgr.cpp", 321);
    crash();
  }

  fs::path folder_;
};

struct CrashCase {
  const char* name;
  void (*crash)();
  int signal;
  const char* function;   // the crashing function, as the stack shows it
  const char* signalLine;
  const char* extra;      // another line the report must hold
};

TEST_F(CrashHandlerTest, ChildrenThatCrashLeaveAReportAndDieByTheirSignal) {
  // Each death test forks a child that runs only its statement.
  GTEST_FLAG_SET(death_test_style, "fast");
  const CrashCase cases[] = {
      {"null pointer", CrashByNullPointer, SIGSEGV, "CrashByNullPointer", "Signal: 11 (SIGSEGV), code 1, address 0x0000000000000000", "rip: 0x"},
      {"escaped exception", EscapeFromThread, SIGABRT, "ThrowBrokenOnPurpose", "Signal: 6 (SIGABRT)",
       "Uncaught exception: std::runtime_error: broken on purpose"},
      {"abort", AbortOnPurpose, SIGABRT, "AbortOnPurpose", "Signal: 6 (SIGABRT)", "stack "},
      {"trap", TrapOnPurpose, SIGILL, "TrapOnPurpose", "Signal: 4 (SIGILL)", "rsp: 0x"},
  };
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder_ / "crash-report.txt");
    // The report goes to standard error as well.
    EXPECT_EXIT(InstallAndCrash(c.crash), ::testing::KilledBySignal(c.signal), c.function);
    std::string report = ReadFile(folder_ / "crash-report.txt");
    ASSERT_FALSE(report.empty());
    EXPECT_NE(report.find("Module Name: /opt/tirnavel/tirnavel\nBuild: 0.1.0 built 2026-12-14\n"), std::string::npos);
    EXPECT_NE(report.find(c.signalLine), std::string::npos) << report;
    EXPECT_NE(report.find(c.extra), std::string::npos) << report;
    // The stack names the function and the module it lies in, with its offset.
    size_t at = report.find(c.function);
    ASSERT_NE(at, std::string::npos) << report;
    size_t lineStart = report.rfind('\n', at) + 1;
    std::string line = report.substr(lineStart, report.find('\n', at) - lineStart);
    EXPECT_NE(line.find("test_platform+0x"), std::string::npos) << line;
    // The notes of the run.
    EXPECT_NE(report.find("\nLaunch Info \n0007 01A4 0012 0000 0000 0000 0000 0000 \n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nJob : Novice\n\nprontera.rsw 150 200\n\nUIWindowMgr.cpp 321\n"), std::string::npos)
        << report;
  }
}

// A mapped file that shrinks is not a crash, whichever handler came last.
TEST_F(CrashHandlerTest, AShrunkMappedFileReadsAsZerosUnderTheHandler) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const fs::path file = folder_ / "shrinking.bin";
  const size_t size = 4 * platform::AllocationGranularity();
  std::ofstream(file, std::ios::binary) << std::string(size, 'x');
  auto mapThenShrink = [&] {
    platform::FileHandle handle;
    platform::MappedView view;
    if (!handle.Open(file.string(), platform::FileHandle::Mode::Read) || !view.Map(handle, 0, size)) std::_Exit(3);
    static platform::CrashHandler handler;  // installed after the view's own handler
    if (!handler.Install(Setup())) std::_Exit(4);
    if (::truncate(file.c_str(), 100) != 0) std::_Exit(5);
    volatile const uint8_t* data = view.Data();
    std::_Exit(data[size - 1] == 0 && view.Faulted() ? 0 : 6);
  };
  EXPECT_EXIT(mapThenShrink(), ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(fs::exists(folder_ / "crash-report.txt"));
}

TEST_F(CrashHandlerTest, OneHandlerPerProcessAndOnlyPlainFileNames) {
  platform::CrashHandler first;
  platform::CrashHandlerSetup bad = Setup();
  bad.fileName = "../escape.txt";
  EXPECT_FALSE(first.Install(bad));
  bad = Setup();
  bad.folder = (folder_ / "missing").string();
  EXPECT_FALSE(first.Install(bad));
  ASSERT_TRUE(first.Install(Setup()));
  EXPECT_TRUE(first.Installed());
  platform::CrashHandler second;
  EXPECT_FALSE(second.Install(Setup()));
  first.Remove();
  EXPECT_FALSE(first.Installed());
  EXPECT_TRUE(second.Install(Setup()));
  // Nothing is written while nothing crashes.
  EXPECT_FALSE(fs::exists(folder_ / "crash-report.txt"));
}

TEST(CrashNotesTest, LaunchHistoryKeepsTheLastEightAndTextsStayBounded) {
  platform::CrashNotes notes;
  for (int id = 1; id <= 10; ++id) notes.PushEffectLaunch(id);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(notes.LaunchAt(i), 10 - i) << i;
  for (int i = 8; i < platform::CrashNotes::kLaunchHistory; ++i) EXPECT_EQ(notes.LaunchAt(i), 0) << i;
  EXPECT_EQ(notes.LaunchAt(-1), 0);
  EXPECT_EQ(notes.LaunchAt(32), 0);

  notes.SetJob(std::string(200, 'j'));
  EXPECT_EQ(std::string(notes.Job()).size(), platform::CrashNotes::kTextSize - 1);
  notes.SetJob("Acolyte");
  EXPECT_STREQ(notes.Job(), "Acolyte");
  notes.SetPlace("", 1, 2);
  EXPECT_STREQ(notes.Map(), "");
}

}  // namespace
