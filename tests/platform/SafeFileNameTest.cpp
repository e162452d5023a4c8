#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"

#include "platform/SafeFileName.h"

using platform::IsSafeFileName;
using platform::MakeSafeFileName;

TEST(SafeFileName, TypedTextsBecomePlainNames) {
  struct Case {
    std::string text, name;
  } cases[] = {
      {"boss fight", "boss fight"},
      {"../../etc/passwd", "__.__etc_passwd"},
      {"..\\..\\windows", "__.__windows"},
      {"C:\\x", "C__x"},
      {".hidden", "hidden"},
      {" . .x", "x"},
      {"a..b", "a._b"},
      {"name.", "name"},
      {"tab\there\nline", "tab_here_line"},
      {"a*b?c\"d<e>f|g", "a_b_c_d_e_f_g"},
      {"...", "_"},
      {". .", ""},
      {"", ""},
      {std::string("a\0b", 3), "a_b"},
      {"\xB0\xA1\xB0\xA2", "\xB0\xA1\xB0\xA2"},  // double-byte characters stay
      {"\xB0/", "__"},                          // a lead byte cannot take a separator along
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeSafeFileName(c.text), c.name) << c.text;
    if (!c.name.empty()) {
      EXPECT_TRUE(IsSafeFileName(c.name)) << c.name;
    }
  }
  EXPECT_FALSE(IsSafeFileName("../x"));
  EXPECT_FALSE(IsSafeFileName(""));
}

TEST(SafeFileName, LengthIsBoundedAtAWholeCharacter) {
  EXPECT_EQ(MakeSafeFileName(std::string(300, 'a')).size(), platform::kSafeFileNameMax);
  // Five double-byte characters cut to 5 bytes keep two of them.
  EXPECT_EQ(MakeSafeFileName("\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1", 5), "\xB0\xA1\xB0\xA1");
  // A cut that leaves a trailing dot drops it too.
  EXPECT_EQ(MakeSafeFileName("abcd.efg", 5), "abcd");
}

TEST(SafeFileName, NumberedFilesAreNewFilesInTheirFolder) {
  testsupport::TempDir dir;
  const std::string folder = dir.Path() + "/logs";
  platform::NumberedFile file;
  using platform::NumberedFileError;
  // Stems that are not one plain name are refused.
  for (const char* stem : {"../x", "a/b", "a\\b", "..", "", "C:x"})
    EXPECT_EQ(platform::WriteNumberedFile(folder, stem, ".txt", 3, "new", &file), NumberedFileError::kBadName) << stem;
  // The folder is made; taken names get the next number; nothing is replaced.
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/log.txt") << "old";
  std::filesystem::create_symlink(dir.Path() + "/outside.txt", folder + "/log_001.txt");
  ASSERT_EQ(platform::WriteNumberedFile(folder, "log", ".txt", 3, "new", &file), NumberedFileError::kNone);
  EXPECT_EQ(file.number, 2) << "a link under a free-looking name is taken, not followed";
  EXPECT_EQ(std::filesystem::path(file.path).filename(), "log_002.txt");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/outside.txt"));
  ASSERT_EQ(platform::WriteNumberedFile(folder, "log", ".txt", 3, "new", &file), NumberedFileError::kNone);
  EXPECT_EQ(file.number, 3);
  EXPECT_EQ(platform::WriteNumberedFile(folder, "log", ".txt", 3, "new", &file), NumberedFileError::kAllTaken);
  std::ifstream in(folder + "/log.txt");
  std::string old;
  in >> old;
  EXPECT_EQ(old, "old");
}

// A numbered file written whole appears under its name only with all its
// bytes, takes the next free name like a created one, and leaves no staging
// file behind.
TEST(SafeFileName, NumberedFilesWrittenWholeAppearComplete) {
  testsupport::TempDir dir;
  const std::string folder = dir.Path() + "/logs";
  platform::NumberedFile file;
  using platform::NumberedFileError;
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/Chat_a.txt") << "old";
  ASSERT_EQ(platform::WriteNumberedFile(folder, "Chat_a", ".txt", 2, "line 1\r\nline 2\r\n", &file),
            NumberedFileError::kNone);
  EXPECT_EQ(file.number, 1);
  std::ifstream written(file.path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "line 1\r\nline 2\r\n");
  ASSERT_EQ(platform::WriteNumberedFile(folder, "Chat_a", ".txt", 2, "", &file), NumberedFileError::kNone);
  EXPECT_EQ(file.number, 2);
  EXPECT_EQ(platform::WriteNumberedFile(folder, "Chat_a", ".txt", 2, "x", &file), NumberedFileError::kAllTaken);
  EXPECT_EQ(platform::WriteNumberedFile(folder, "../a", ".txt", 2, "x", &file), NumberedFileError::kBadName);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Chat_a.txt", "Chat_a_001.txt", "Chat_a_002.txt"}));
}

// A save killed half-way leaves its hidden staging file; a later start clears
// the files of processes that are gone, and of an id that went to a process
// started after the file was written, but never one a live process may still
// be writing, nor any other file of the folder.
TEST(SafeFileName, StagingFilesOfGoneProcessesAreClearedAndNoOthers) {
  testsupport::TempDir dir;
  const std::string folder = dir.Path() + "/Chat";
  std::filesystem::create_directories(folder);
  // A process that has ended (its id free again) and one that still runs.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const pid_t running = ::fork();
  if (running == 0) {
    ::pause();
    ::_exit(0);
  }
  ASSERT_GT(running, 0);
  const std::string me = std::to_string(::getpid());
  const struct {
    std::string name;
    bool old;  // last written long before this process started
    bool removed;
  } cases[] = {
      {".Chat_a." + std::to_string(gone) + ".part", false, true},
      {".Chat_a." + std::to_string(gone) + "_002.part", false, true},
      {".Chat_a.b." + std::to_string(gone) + ".part", false, true},
      // A live process's save in progress, this one's included.
      {".Chat_a." + std::to_string(running) + ".part", false, false},
      {".Chat_b." + me + ".part", false, false},
      // The id now belongs to a process started after the file was written.
      {".Chat_c." + me + ".part", true, true},
      // Other names are nobody's staging.
      {"Chat_a." + std::to_string(gone) + ".part", false, false},
      {".Chat_a.part", false, false},
      {".Chat_a.x" + std::to_string(gone) + ".part", false, false},
      {"." + std::to_string(gone) + ".part", false, false},
      {".Chat_a." + std::to_string(gone) + ".txt", false, false},
      {"Chat_a.txt", true, false},
  };
  for (const auto& c : cases) {
    dir.WriteFile("Chat/" + c.name, std::string("part of a log"));
    if (c.old) {
      const struct timespec times[2] = {{946684800, 0}, {946684800, 0}};  // the year 2000
      ASSERT_EQ(::utimensat(AT_FDCWD, (folder + "/" + c.name).c_str(), times, 0), 0);
    }
  }
  // A folder and a link of a staging name are left alone.
  std::filesystem::create_directory(folder + "/.Chat_d." + std::to_string(gone) + ".part");
  std::filesystem::create_symlink(folder + "/Chat_a.txt", folder + "/.Chat_e." + std::to_string(gone) + ".part");

  EXPECT_EQ(platform::RemoveStaleStagedFiles(folder), 4);
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
  for (const auto& c : cases)
    EXPECT_EQ(!std::filesystem::exists(folder + "/" + c.name), c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/.Chat_d." + std::to_string(gone) + ".part"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder + "/.Chat_e." + std::to_string(gone) + ".part"));
  EXPECT_EQ(platform::RemoveStaleStagedFiles(dir.Path() + "/none"), 0);
}
