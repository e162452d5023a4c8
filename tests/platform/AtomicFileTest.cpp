// The atomic writer: a child process is killed at every step of a replacement
// and the file must then hold the old contents or the new, never a part; files
// keep their permissions and links; temporary files of dead processes go.
// Also the file rules around it: only regular files open (a FIFO never
// blocks), and a mapped file that shrinks gives a mark instead of SIGBUS.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

using namespace platform;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Ends the process the moment the chosen step (the chosen time) comes.
class KillAtStep : public AtomicWriteObserver {
 public:
  KillAtStep(AtomicWriteStep step, int occurrence) : step_(step), left_(occurrence) {}
  void OnStep(AtomicWriteStep step, std::string_view) override {
    if (step == step_ && --left_ == 0) ::kill(::getpid(), SIGKILL);
  }

 private:
  AtomicWriteStep step_;
  int left_;
};

// Runs the replacement in a child that is killed at the step; true when the
// child died by the kill (false: it ran to its end).
bool ReplaceInChildKilledAt(const std::string& name, const std::string& contents, AtomicWriteStep step,
                            int occurrence) {
  pid_t child = ::fork();
  if (child == 0) {
    KillAtStep killer(step, occurrence);
    ScopedAtomicWriteObserver scoped(&killer);
    WriteFileAtomic(name, contents.data(), contents.size());
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(AtomicFile, AKillAtAnyStepLeavesTheOldContentsOrTheNew) {
  TempDir dir;
  ScopedCurrentDir cd(dir.Path());
  const std::string oldText = "OptionInfoList = {}\r\n" + std::string(1000, 'o');
  std::string newText;
  for (int i = 0; i < 20000; ++i) newText += "OptionInfoList[\"" + std::to_string(i) + "\"] = 1\r\n";
  ASSERT_GT(newText.size(), 3u * 64 * 1024) << "the contents must go out in several pieces";

  struct Case {
    AtomicWriteStep step;
    int occurrence;
    bool newAfterKill;
  } cases[] = {
      {AtomicWriteStep::kTempCreated, 1, false}, {AtomicWriteStep::kWriting, 1, false},
      {AtomicWriteStep::kWriting, 3, false},     {AtomicWriteStep::kWritten, 1, false},
      {AtomicWriteStep::kTempSynced, 1, false},  {AtomicWriteStep::kRenamed, 1, true},
      {AtomicWriteStep::kFolderSynced, 1, true},
  };
  for (const Case& c : cases) {
    dir.WriteFile("SaveData/OptionInfo.lua", oldText);
    ASSERT_TRUE(ReplaceInChildKilledAt("SaveData\\OptionInfo.lua", newText, c.step, c.occurrence))
        << static_cast<int>(c.step);
    EXPECT_EQ(Text(dir.ReadFile("SaveData/OptionInfo.lua")), c.newAfterKill ? newText : oldText)
        << static_cast<int>(c.step) << " #" << c.occurrence;
  }
  // The killed children left temporary files behind; the next replacement
  // removes them (their processes are gone) and leaves only the file.
  ASSERT_TRUE(WriteFileAtomic("SaveData\\OptionInfo.lua", "x", 1));
  auto entries = ListDirectory("SaveData");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "OptionInfo.lua");
}

TEST(AtomicFile, KeepsPermissionsAndLinksAndFailsWithoutTouchingTheFile) {
  TempDir dir;
  ScopedCurrentDir cd(dir.Path());
  dir.WriteFile("real/settings.json", "old");
  ASSERT_EQ(::chmod("real/settings.json", 0600), 0);
  ASSERT_EQ(::symlink("real/settings.json", "settings.json"), 0);

  ASSERT_TRUE(WriteFileAtomic("settings.json", "new", 3));
  struct stat st;
  ASSERT_EQ(::lstat("settings.json", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  EXPECT_EQ(Text(dir.ReadFile("real/settings.json")), "new");
  ASSERT_EQ(::stat("real/settings.json", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A replacement abandoned half way leaves the file as it was.
  {
    AtomicFile file;
    ASSERT_TRUE(file.Begin("real/settings.json"));
    ASSERT_TRUE(file.Write("partial", 7));
  }
  EXPECT_EQ(Text(dir.ReadFile("real/settings.json")), "new");
  EXPECT_EQ(ListDirectory("real").size(), 1u);
  // Nothing is written over a folder or into a missing one.
  dir.MakeDir("folder");
  EXPECT_FALSE(WriteFileAtomic("folder", "x", 1));
  EXPECT_FALSE(WriteFileAtomic("missing/x.txt", "x", 1));
}

TEST(AtomicFile, OnlyRegularFilesOpenAndAFifoNeverBlocks) {
  TempDir dir;
  ScopedCurrentDir cd(dir.Path());
  ASSERT_EQ(::mkfifo("data.ozm", 0600), 0);
  for (FileHandle::Mode mode : {FileHandle::Mode::Read, FileHandle::Mode::ReadWrite, FileHandle::Mode::OpenOrCreate,
                                FileHandle::Mode::CreateTruncate}) {
    FileHandle file;
    EXPECT_FALSE(file.Open("data.ozm", mode)) << static_cast<int>(mode);
  }
  EXPECT_FALSE(ReadWholeFile("data.ozm").has_value());
  EXPECT_FALSE(WriteFileAtomic("data.ozm", "x", 1));

  dir.WriteFile("plain.txt", "abc");
  FileHandle file;
  ASSERT_TRUE(file.Open("plain.txt", FileHandle::Mode::CreateTruncate));
  EXPECT_EQ(file.Size(), 0u);
  EXPECT_TRUE(file.Write("xy", 2));  // blocking writes again once opened
  EXPECT_FALSE(file.Open("plain.txt", FileHandle::Mode::CreateNew));
}

TEST(AtomicFile, AMappedFileThatShrinksReadsAsZerosAndIsMarked) {
  TempDir dir;
  const size_t size = 4 * AllocationGranularity();
  dir.WriteFile("big.bin", std::string(size, 'x'));
  FileHandle file;
  ASSERT_TRUE(file.Open(dir.Join("big.bin"), FileHandle::Mode::Read));
  MappedView view;
  ASSERT_TRUE(view.Map(file, 0, size));
  EXPECT_EQ(view.Data()[size - 1], 'x');
  EXPECT_FALSE(view.Faulted());

  ASSERT_EQ(::truncate(dir.Join("big.bin").c_str(), 100), 0);
  // Pages past the new end would raise SIGBUS: they read as zeros instead.
  volatile const uint8_t* data = view.Data();
  EXPECT_EQ(data[50], 'x');
  EXPECT_EQ(data[size - 1], 0);
  EXPECT_TRUE(view.Faulted());
  view.Unmap();
  // A fault outside any view still ends the process as before.
  EXPECT_DEATH(::raise(SIGBUS), "");
}

}  // namespace
