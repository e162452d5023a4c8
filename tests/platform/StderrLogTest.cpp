// The run's log file: what goes to standard error (through stdio and straight
// to the descriptor) is kept in the file and still reaches standard error; a
// new start moves the older logs up and keeps five; a log past its size goes
// on in a fresh file.
#include "platform/StderrLog.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempDir.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Say(const std::string& text) {
  std::fprintf(stderr, "%s via stdio\n", text.c_str());
  const std::string raw = text + " via the descriptor\n";
  EXPECT_EQ(::write(STDERR_FILENO, raw.data(), raw.size()), ssize_t(raw.size()));
}

TEST(StderrLogTest, KeepsWhatStandardErrorShowsAndMovesOldLogsUp) {
  testsupport::TempDir dir;
  const std::string folder = dir.Join("state/tirnavel");
  // Standard error of the test goes to a file, so that what the log passes
  // on can be read back.
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  std::FILE* shown = std::fopen(dir.Join("shown").c_str(), "w");
  ASSERT_NE(shown, nullptr);
  ::dup2(::fileno(shown), STDERR_FILENO);
  for (int run = 1; run <= 7; ++run) {
    platform::StderrLog log;
    ASSERT_TRUE(log.Start(folder));
    EXPECT_EQ(log.Path(), folder + "/tirnavel.log");
    Say("run " + std::to_string(run));
  }
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::fclose(shown);
  EXPECT_EQ(Slurp(folder + "/tirnavel.log"), "run 7 via stdio\nrun 7 via the descriptor\n");
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(Slurp(folder + "/tirnavel.log." + std::to_string(i)).substr(0, 6), "run " + std::to_string(7 - i) + " ")
        << i;
  EXPECT_FALSE(std::filesystem::exists(folder + "/tirnavel.log.5"));
  const std::string all = Slurp(dir.Join("shown"));
  for (int run = 1; run <= 7; ++run)
    EXPECT_NE(all.find("run " + std::to_string(run) + " via the descriptor\n"), std::string::npos) << all;
}

// A process that ends at once after writing (a crash report, the
// termination watch, a sanitizer's report) flushes the pipe first: without
// it, up to a pipe's worth of its last lines was lost from both the log and
// the terminal.
TEST(StderrLogTest, AFlushBeforeTheProcessEndsKeepsItsLastLines) {
  testsupport::TempDir dir;
  const std::string folder = dir.Join("state/tirnavel");
  std::fflush(stderr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::FILE* shown = std::fopen(dir.Join("shown").c_str(), "w");
    if (!shown) ::_exit(2);
    ::dup2(::fileno(shown), STDERR_FILENO);
    platform::StderrLog* log = new platform::StderrLog;  // never stopped: the process just ends
    if (!log->Start(folder)) ::_exit(3);
    const std::string line(999, 'x');
    for (int i = 0; i < 200; ++i) {
      const std::string numbered = std::to_string(1000 + i) + line + "\n";
      if (::write(STDERR_FILENO, numbered.data(), numbered.size()) != ssize_t(numbered.size())) ::_exit(4);
    }
    const char last[] = "the last line\n";
    if (::write(STDERR_FILENO, last, sizeof last - 1) != ssize_t(sizeof last - 1)) ::_exit(4);
    platform::FlushStderrLog();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (const std::string& file : {folder + "/tirnavel.log", dir.Join("shown")}) {
    const std::string kept = Slurp(file);
    EXPECT_EQ(kept.size(), 200u * 1004u + 14u) << file;
    EXPECT_NE(kept.find("1199x"), std::string::npos) << file;
    EXPECT_EQ(kept.substr(kept.size() - 14), "the last line\n") << file;
  }
}

TEST(StderrLogTest, ALogPastItsSizeGoesOnInAFreshFile) {
  testsupport::TempDir dir;
  const std::string folder = dir.Join("logs");
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  std::FILE* sink = std::fopen("/dev/null", "w");
  ::dup2(::fileno(sink), STDERR_FILENO);
  {
    platform::StderrLog log;
    ASSERT_TRUE(log.Start(folder, 100));
    for (int i = 0; i < 5; ++i) {
      const std::string line = "line " + std::to_string(i) + " " + std::string(40, 'x') + "\n";
      ASSERT_EQ(::write(STDERR_FILENO, line.data(), line.size()), ssize_t(line.size()));
      ::usleep(20000);  // one line reaches the copy at a time
    }
  }
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::fclose(sink);
  const std::string last = Slurp(folder + "/tirnavel.log");
  EXPECT_LE(last.size(), 100u) << last;
  EXPECT_NE(last.find("line 4"), std::string::npos) << last;
  EXPECT_TRUE(std::filesystem::exists(folder + "/tirnavel.log.1"));
}

TEST(StderrLogTest, AFolderThatCannotBeMadeLeavesStandardErrorAlone) {
  testsupport::TempDir dir;
  dir.WriteFile("file", "not a folder");
  platform::StderrLog log;
  EXPECT_FALSE(log.Start(dir.Join("file/tirnavel")));
  EXPECT_FALSE(log.Running());
  EXPECT_EQ(log.Path(), "");
}

TEST(StderrLogTest, TheFolderFollowsXdgStateHome) {
  const char* old = std::getenv("XDG_STATE_HOME");
  const std::string previous = old ? old : "";
  setenv("XDG_STATE_HOME", "/x/state", 1);
  EXPECT_EQ(platform::DefaultLogFolder(), "/x/state/tirnavel");
  setenv("XDG_STATE_HOME", "relative", 1);
  const char* home = std::getenv("HOME");
  if (home && *home) {
    EXPECT_EQ(platform::DefaultLogFolder(), std::string(home) + "/.local/state/tirnavel");
  }
  if (old) {
    setenv("XDG_STATE_HOME", previous.c_str(), 1);
  } else {
    unsetenv("XDG_STATE_HOME");
  }
}

}  // namespace
