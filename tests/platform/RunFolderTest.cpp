// The fuzz targets' run folders (fuzz/RunFolder.h): the folder of a process
// that ended without its exit code (killed, or gone with _exit as an abort
// leaves) is removed by the next folder made, while a folder whose process is
// still running stays.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../../fuzz/RunFolder.h"

namespace {

namespace fs = std::filesystem;

class RunFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = fs::path(::testing::TempDir()) / ("run-folders-" + std::to_string(::getpid()));
    fs::remove_all(parent_);
  }
  void TearDown() override { fs::remove_all(parent_); }

  // A child process that makes a folder (with a file in it), tells its path
  // through a pipe and then waits until 'release' is closed before it ends:
  // killed (SIGKILL), or with _exit (no exit code runs, as after an abort).
  struct Child {
    pid_t pid = -1;
    std::string folder;
    int release = -1;
  };
  Child StartChild(bool killed) {
    int told[2], wait[2];
    EXPECT_EQ(::pipe(told), 0);
    EXPECT_EQ(::pipe(wait), 0);
    Child child;
    child.pid = ::fork();
    if (child.pid == 0) {
      ::close(told[0]);
      ::close(wait[1]);
      const std::string folder = fuzz::MakeRunFolder(parent_.string(), "child");
      std::ofstream(folder + "/world.bin") << "a sample world";
      const std::string line = folder + "\n";
      if (::write(told[1], line.data(), line.size()) != ssize_t(line.size())) ::_exit(2);
      ::close(told[1]);
      char byte;
      while (::read(wait[0], &byte, 1) > 0) {
      }
      if (killed) ::raise(SIGKILL);
      ::_exit(0);
    }
    ::close(told[1]);
    ::close(wait[0]);
    char buffer[512];
    for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;) child.folder.append(buffer, size_t(n));
    ::close(told[0]);
    if (!child.folder.empty()) child.folder.pop_back();
    child.release = wait[1];
    return child;
  }
  static void End(Child& child) {
    ::close(child.release);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
  }

  fs::path parent_;
};

TEST_F(RunFolderTest, TheFolderOfAProcessThatEndedWithoutExitingGoesWithTheNextFolderMade) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "gone with _exit");
    Child child = StartChild(killed);
    ASSERT_FALSE(child.folder.empty());
    End(child);
    // Nothing of the child removed it.
    ASSERT_TRUE(fs::exists(child.folder + "/world.bin"));
    const std::string next = fuzz::MakeRunFolder(parent_.string(), "next");
    ASSERT_FALSE(next.empty());
    EXPECT_FALSE(fs::exists(child.folder));
    EXPECT_TRUE(fs::is_directory(next));
    EXPECT_EQ(fs::path(next).parent_path(), parent_);
    EXPECT_EQ(fs::path(next).filename().string().rfind("next-", 0), 0u);
  }
}

TEST_F(RunFolderTest, TheFolderOfAProcessStillRunningStaysAndGoesOnceItHasEnded) {
  Child child = StartChild(true);
  ASSERT_FALSE(child.folder.empty());
  const std::string first = fuzz::MakeRunFolder(parent_.string(), "next");
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(fs::exists(child.folder + "/world.bin"));
  End(child);
  const std::string second = fuzz::MakeRunFolder(parent_.string(), "next");
  ASSERT_FALSE(second.empty());
  EXPECT_FALSE(fs::exists(child.folder));
  // This process's own folders are held by it: both stay, each its own.
  EXPECT_TRUE(fs::is_directory(first));
  EXPECT_TRUE(fs::is_directory(second));
  EXPECT_NE(first, second);
}

TEST_F(RunFolderTest, AFolderIsMadeWhereTheParentIsMissingAndOnlyFoldersAreSwept) {
  ASSERT_FALSE(fs::exists(parent_));
  const std::string folder = fuzz::MakeRunFolder(parent_.string(), "first");
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::is_directory(folder));
  // A file beside the folders is nobody's folder: it stays.
  std::ofstream(parent_ / "note.txt") << "not a folder";
  EXPECT_FALSE(fuzz::MakeRunFolder(parent_.string(), "second").empty());
  EXPECT_TRUE(fs::exists(parent_ / "note.txt"));
}

TEST(RunFoldersParent, LiesUnderTmpdirOrTmpOneForEachUser) {
  const char* before = std::getenv("TMPDIR");
  const std::string kept = before ? before : "";
  const std::string user = std::to_string(::getuid());
  struct Case {
    const char* tmpdir;
    std::string parent;
  };
  for (const Case& c : {Case{"/var/scratch", "/var/scratch/tirnavel-fuzz-runs-" + user},
                        Case{"", "/tmp/tirnavel-fuzz-runs-" + user}, Case{nullptr, "/tmp/tirnavel-fuzz-runs-" + user}}) {
    if (c.tmpdir)
      ::setenv("TMPDIR", c.tmpdir, 1);
    else
      ::unsetenv("TMPDIR");
    EXPECT_EQ(fuzz::RunFoldersParent(), c.parent);
  }
  if (before)
    ::setenv("TMPDIR", kept.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

}  // namespace
