#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include <fstream>

#include "TempDir.h"
#include "TreeSnapshot.h"
#include "platform/Clock.h"
#include "platform/FileCalls.h"
#include "platform/FileSystem.h"

using namespace platform;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {
const char* kKoreanUiFolderUtf8 = reinterpret_cast<const char*>(u8"유저인터페이스");
const char* kKoreanUiFolderCp949 = "유저인터페이스";  // compiled to CP949 bytes
}  // namespace

TEST(FileSystem, ResolvesBackslashesAndAsciiCase) {
  TempDir dir;
  dir.WriteFile("Data/Sprite/Monster.SPR", "x");
  ScopedCurrentDir cd(dir.Path());
  auto path = ResolveExisting("data\\sprite\\monster.spr");
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, "Data/Sprite/Monster.SPR");
  EXPECT_TRUE(FileExists("DATA\\SPRITE\\MONSTER.spr"));
  EXPECT_TRUE(IsDirectory("data\\SPRITE"));
  EXPECT_FALSE(IsDirectory("data\\sprite\\monster.spr"));
  EXPECT_TRUE(IsRegularFile("DATA\\sprite\\monster.SPR"));
  EXPECT_FALSE(IsRegularFile("data\\sprite"));
  EXPECT_FALSE(IsRegularFile("data\\sprite\\other.spr"));
  EXPECT_FALSE(FileExists("data\\sprite\\other.spr"));
  // Doubled separators and "." components are harmless.
  EXPECT_TRUE(FileExists("data\\\\sprite/./monster.spr"));
}

TEST(FileSystem, FindsCp949NamesStoredAsUtf8OnDisk) {
  TempDir dir;
  dir.WriteFile(std::string("data/texture/") + kKoreanUiFolderUtf8 + "/Login.BMP", "bmp");
  ScopedCurrentDir cd(dir.Path());
  std::string name = std::string("data\\texture\\") + kKoreanUiFolderCp949 + "\\login.bmp";
  auto path = ResolveExisting(name);
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, std::string("data/texture/") + kKoreanUiFolderUtf8 + "/Login.BMP");
  auto bytes = ReadWholeFile(name);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "bmp");
  // Listing hands the name back in the program's code page.
  auto entries = ListDirectory("data\\texture");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, kKoreanUiFolderCp949);
  EXPECT_TRUE(entries[0].isDirectory);
}

namespace {
timespec ModTime(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mtim;
}
void SetModTime(const std::string& path, timespec when) {
  const timespec times[2] = {when, when};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}
// As a folder left unchanged for a while.
void AgeFolder(const std::string& path) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  SetModTime(path, {now.tv_sec - 10, 0});
}
}  // namespace

// The case-blind look-ups keep folder listings: what they find is what the
// folder holds at the time of the look-up.
TEST(FileSystem, KeptFolderListingsFindWhatTheFolderHoldsNow) {
  TempDir dir;
  dir.WriteFile("System/Font/Gulim.TTF", "f");
  dir.WriteFile("System/Font/Batang.ttc", "f");
  dir.MakeDir("System/Sub");
  ScopedCurrentDir cd(dir.Path());
  AgeFolder(dir.Join("System"));
  AgeFolder(dir.Join("System/Font"));
  struct Case {
    const char* name;
    const char* found;  // null: not found
  };
  const Case cases[] = {
      {"system\\font\\gulim.ttf", "System/Font/Gulim.TTF"},
      {"SYSTEM\\FONT\\BATANG.TTC", "System/Font/Batang.ttc"},
      {"System\\Font\\Gulim.TTF", "System/Font/Gulim.TTF"},
      {"system\\font\\dotum.ttf", nullptr},
      {"system\\SUB", "System/Sub"},
      {"system\\sub\\none", nullptr},
  };
  const auto check = [&](const char* name, const char* found) {
    auto path = ResolveExisting(name);
    if (found) {
      ASSERT_TRUE(path) << name;
      EXPECT_EQ(*path, found) << name;
    } else {
      EXPECT_FALSE(path) << name << " found as " << path.value_or("");
    }
  };
  for (int pass = 0; pass < 2; ++pass)  // the second from the kept listings
    for (const Case& c : cases) check(c.name, c.found);
  // Added, renamed and removed by another program after the listing.
  std::ofstream(dir.Join("System/Font/Dotum.ttf")) << "f";
  check("system\\font\\dotum.ttf", "System/Font/Dotum.ttf");
  ASSERT_EQ(std::rename(dir.Join("System/Font/Gulim.TTF").c_str(), dir.Join("System/Font/Gulim2.TTF").c_str()), 0);
  check("system\\font\\gulim.ttf", nullptr);
  check("system\\font\\gulim2.ttf", "System/Font/Gulim2.TTF");
  ASSERT_EQ(std::remove(dir.Join("System/Font/Batang.ttc").c_str()), 0);
  check("system\\font\\batang.ttc", nullptr);
  // Another folder put in its place, even one with the same time.
  AgeFolder(dir.Join("System/Font"));
  check("system\\font\\dotum.TTF", "System/Font/Dotum.ttf");
  const timespec was = ModTime(dir.Join("System/Font"));
  ASSERT_EQ(std::rename(dir.Join("System/Font").c_str(), dir.Join("System/Old").c_str()), 0);
  ASSERT_EQ(::mkdir(dir.Join("System/Font").c_str(), 0755), 0);
  std::ofstream(dir.Join("System/Font/Arial.TTF")) << "f";
  SetModTime(dir.Join("System/Font"), was);
  check("system\\font\\arial.ttf", "System/Font/Arial.TTF");
  check("system\\font\\dotum.ttf", nullptr);
}

// File times come from a coarse clock: a change just after a listing may give
// the folder the time it had when listed, so a listing read right after a
// change is not trusted; one of a folder unchanged for a while is.
TEST(FileSystem, AFolderListingReadJustAfterAChangeIsReadAgain) {
  TempDir dir;
  dir.WriteFile("System/A.TXT", "a");
  ScopedCurrentDir cd(dir.Path());
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  SetModTime(dir.Join("System"), now);
  EXPECT_TRUE(FileExists("system\\a.txt"));
  std::ofstream(dir.Join("System/B.TXT")) << "b";
  SetModTime(dir.Join("System"), now);
  EXPECT_TRUE(FileExists("system\\b.txt"));
  // Unchanged for a while: the listing is kept (a name in another case is not
  // read from the folder again; the exact name is looked at directly).
  AgeFolder(dir.Join("System"));
  const timespec settled = ModTime(dir.Join("System"));
  EXPECT_TRUE(FileExists("system\\a.txt"));
  std::ofstream(dir.Join("System/C.TXT")) << "c";
  SetModTime(dir.Join("System"), settled);
  EXPECT_FALSE(FileExists("system\\c.txt"));
  EXPECT_TRUE(FileExists("System\\C.TXT"));
  // A write of this process drops the listings.
  {
    FileHandle written;
    ASSERT_TRUE(written.Open("System\\D.TXT", FileHandle::Mode::CreateTruncate));
  }
  SetModTime(dir.Join("System"), settled);
  EXPECT_TRUE(FileExists("system\\c.txt"));
}

// The start-up's write check of the data folder leaves the folder as it was,
// its time too (its listings then stay settled); a folder that cannot be made
// or written says why.
TEST(FileSystem, TheWriteCheckOfAFolderLeavesItAsItWas) {
  TempDir dir;
  dir.MakeDir("data");
  AgeFolder(dir.Join("data"));
  const timespec before = ModTime(dir.Join("data"));
  EXPECT_EQ(FolderWriteProblem(dir.Join("data")), "");
  const timespec after = ModTime(dir.Join("data"));
  EXPECT_TRUE(before.tv_sec == after.tv_sec && before.tv_nsec == after.tv_nsec);
  EXPECT_EQ(::rmdir(dir.Join("data").c_str()), 0) << "the folder holds nothing";
  dir.WriteFile("file", "not a folder");
  EXPECT_NE(FolderWriteProblem(dir.Join("file")), "");
  EXPECT_NE(FolderWriteProblem(dir.Join("missing")), "");
}

TEST(FileSystem, RefusesNamesFromOutsideThatLeaveTheGameFolder) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {
      {"data\\a.txt", true},      {"a/b/c", true},         {"..\\a.txt", false},  {"data\\..\\..\\x", false},
      {"data/../a", false},       {"/etc/passwd", false},  {"\\x", false},        {"C:\\x.txt", false},
      {"c:x", false},             {"", false},             {"a..b\\c", true},     {"...", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeRelativeName(c.name), c.safe) << c.name;

  TempDir dir;
  dir.WriteFile("game/a.txt", "a");
  dir.WriteFile("secret.txt", "s");
  ScopedCurrentDir cd(dir.Join("game"));
  EXPECT_TRUE(FileExists("..\\secret.txt", NameSource::Internal));
  EXPECT_FALSE(FileExists("..\\secret.txt", NameSource::Outside));
  EXPECT_FALSE(ReadWholeFile(dir.Join("secret.txt"), NameSource::Outside).has_value());
  EXPECT_TRUE(ReadWholeFile(dir.Join("secret.txt"), NameSource::Internal).has_value());
  FileHandle file;
  EXPECT_FALSE(file.Open("../new.txt", FileHandle::Mode::CreateTruncate, NameSource::Outside));
}

// A folder followed by ".." cancels out by name: the emblems' folder
// "data\..\_tmpEmblem\" is found beside a game folder that has no "data"
// folder (its archive holds the data), and case is folded as elsewhere.
TEST(FileSystem, AFolderAndTheDotDotAfterItCancelOutWhetherOrNotTheFolderExists) {
  TempDir dir;
  dir.WriteFile("game/_tmpEmblem/w_1.ebm", "e");
  dir.WriteFile("game/Sprite/a.spr", "s");
  dir.WriteFile("outside.txt", "o");
  ScopedCurrentDir cd(dir.Join("game"));
  struct Case {
    const char* name;
    const char* found;  // nullptr: not found
  } cases[] = {
      {"data\\..\\_tmpemblem\\w_1.ebm", "_tmpEmblem/w_1.ebm"},
      {"a\\b\\..\\..\\sprite\\a.spr", "Sprite/a.spr"},
      {"sprite\\..\\sprite\\a.spr", "Sprite/a.spr"},
      {"data\\..\\..\\outside.txt", "../outside.txt"},
      {"data\\..\\missing.txt", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> path = ResolveExisting(c.name);
    EXPECT_EQ(path.has_value(), c.found != nullptr) << c.name;
    if (path && c.found) {
      EXPECT_EQ(*path, c.found) << c.name;
    }
  }
  // From outside the climb out stays refused.
  EXPECT_FALSE(ResolveExisting("data\\..\\..\\outside.txt", NameSource::Outside).has_value());
}

TEST(FileSystem, CreatesFilesInExistingFoldersMatchedByCase) {
  TempDir dir;
  dir.MakeDir("SaveData");
  ScopedCurrentDir cd(dir.Path());
  auto path = ResolveForCreate("savedata\\OptionInfo.lua");
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, "SaveData/OptionInfo.lua");
  EXPECT_FALSE(ResolveForCreate("missing\\x.lua").has_value());
  ASSERT_TRUE(WriteFileAtomic("savedata\\OptionInfo.lua", "abc", 3));
  EXPECT_EQ(dir.ReadFile("SaveData/OptionInfo.lua"), (std::vector<uint8_t>{'a', 'b', 'c'}));
  // Only the file itself is left behind, no temporary.
  EXPECT_EQ(ListDirectory("SaveData").size(), 1u);
  // A new Korean file name is written as UTF-8.
  FileHandle file;
  ASSERT_TRUE(file.Open(std::string("savedata\\") + kKoreanUiFolderCp949 + ".txt", FileHandle::Mode::CreateTruncate));
  EXPECT_TRUE(file.Write("x", 1));
  file.Close();
  EXPECT_EQ(dir.ReadFile(std::string("SaveData/") + kKoreanUiFolderUtf8 + ".txt").size(), 1u);
}

TEST(FileSystem, FileHandleReadsAndWritesAtOffsets) {
  TempDir dir;
  ScopedCurrentDir cd(dir.Path());
  FileHandle file;
  ASSERT_TRUE(file.Open("f.bin", FileHandle::Mode::OpenOrCreate));
  EXPECT_EQ(file.Size(), 0u);
  ASSERT_TRUE(file.WriteAt(10, "tail", 4));
  EXPECT_EQ(file.Size(), 14u);
  char buffer[8] = {};
  EXPECT_EQ(file.ReadAt(10, buffer, 8), 4u);  // short read at the end
  EXPECT_EQ(std::string(buffer, 4), "tail");
  ASSERT_TRUE(file.Seek(-4, 2));
  EXPECT_EQ(file.Tell(), 10u);
  EXPECT_EQ(file.Read(buffer, 2), 2u);
  EXPECT_EQ(std::string(buffer, 2), "ta");
  file.Close();
  EXPECT_FALSE(file.Open("missing.bin", FileHandle::Mode::Read));
  EXPECT_FALSE(file.Open(".", FileHandle::Mode::Read));  // a folder is not a file
}

TEST(FileSystem, MapsViewsAtGranularity) {
  TempDir dir;
  std::string contents(200000, '\0');
  for (size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>(i * 7);
  dir.WriteFile("big.bin", contents);
  FileHandle file;
  ASSERT_TRUE(file.Open(dir.Join("big.bin"), FileHandle::Mode::Read));
  uint32_t g = AllocationGranularity();
  EXPECT_EQ(g & (g - 1), 0u);
  MappedView view;
  EXPECT_FALSE(view.Map(file, 1, 10));  // misaligned
  ASSERT_TRUE(view.Map(file, g, 1000));
  EXPECT_EQ(view.Data()[5], static_cast<uint8_t>(contents[g + 5]));
}

TEST(FileSystem, ListsWithWildcards) {
  TempDir dir;
  dir.WriteFile("a.TXT", "1");
  dir.WriteFile("b.txt", "2");
  dir.WriteFile("noext", "3");
  dir.MakeDir("sub");
  auto all = ListDirectory(dir.Path(), "*.*");
  EXPECT_EQ(all.size(), 4u);
  auto txt = ListDirectory(dir.Path(), "*.txt");
  ASSERT_EQ(txt.size(), 2u);
  EXPECT_EQ(txt[0].name, "a.TXT");
  EXPECT_EQ(txt[0].size, 1u);
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {{"*", "x", true},       {"?.txt", "a.txt", true}, {"?.txt", "ab.txt", false},
               {"a*c", "abbbc", true}, {"a*c", "abbbd", false},  {"*.LUB", "x.lub", true},
               {"", "x", false},       {"*.*", "noext", true}};
  for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// With a user folder, the game folder is read but never written: new files,
// changed files, folders, renames and removals all land in the user folder,
// which is read first.
TEST(FileSystem, UserFolderTakesEveryWriteAndIsReadFirst) {
  TempDir dir;
  dir.WriteFile("game/SaveData/OptionInfo.lua", "game options");
  dir.WriteFile("game/data/table.txt", "game table");
  dir.WriteFile("game/big.ozm", "archive bytes");
  ::chmod(dir.Join("game/SaveData").c_str(), 0555);
  ::chmod(dir.Join("game").c_str(), 0555);
  const std::string before = testsupport::TreeSnapshot(dir.Join("game"));
  ScopedCurrentDir cd(dir.Join("game"));
  ScopedUserFolder user(dir.Join("user/tirnavel/game-1"));  // made with its parents

  // A changed file goes to the user folder under the game folder's spelling
  // of the folders, and is read back from there.
  ASSERT_TRUE(WriteFileAtomic("savedata\\optioninfo.lua", "mine", 4));
  EXPECT_EQ(dir.ReadFile("user/tirnavel/game-1/SaveData/OptionInfo.lua"), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
  auto read = ReadWholeFile("SaveData\\OptionInfo.lua");
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(read->begin(), read->end()), "mine");
  // Files only the game folder has are still read from it.
  EXPECT_TRUE(FileExists("data\\TABLE.txt"));

  // Start-up folders are made in the user folder; an existing game folder counts.
  EXPECT_TRUE(MakeDirectory("memo"));
  EXPECT_FALSE(MakeDirectory("SAVEDATA"));
  EXPECT_TRUE(IsDirectory("memo"));
  struct stat st;
  EXPECT_TRUE(::stat(dir.Join("user/tirnavel/game-1/memo").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
  FileHandle file;
  ASSERT_TRUE(file.Open("memo\\note.txt", FileHandle::Mode::CreateTruncate));
  EXPECT_TRUE(file.Write("n", 1));
  file.Close();

  // Changing a game file in place copies it over first.
  ASSERT_TRUE(file.Open("big.ozm", FileHandle::Mode::ReadWrite));
  EXPECT_TRUE(file.WriteAt(0, "ARC", 3));
  file.Close();
  EXPECT_EQ(dir.ReadFile("user/tirnavel/game-1/big.ozm").size(), std::string("archive bytes").size());
  read = ReadWholeFile("big.ozm");
  EXPECT_EQ(std::string(read->begin(), read->end()), "ARChive bytes");

  // A rename of a game file copies it under the new name; a removal touches the
  // user folder's copy only.
  EXPECT_TRUE(RenameFile("data\\table.txt", "data\\table.bak"));
  EXPECT_TRUE(FileExists("data\\table.bak"));
  EXPECT_TRUE(FileExists("data\\table.txt"));
  EXPECT_FALSE(RemoveFile("data\\table.txt"));
  EXPECT_TRUE(RemoveFile("SaveData\\OptionInfo.lua"));
  read = ReadWholeFile("SaveData\\OptionInfo.lua");
  EXPECT_EQ(std::string(read->begin(), read->end()), "game options");

  // A listing shows both places, each name once.
  std::vector<std::string> names;
  for (const DirEntry& e : ListDirectory("data")) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"table.bak", "table.txt"}));

  // Names outside the game folder are not redirected.
  EXPECT_TRUE(WriteFileAtomic(dir.Join("elsewhere.txt"), "e", 1));
  EXPECT_EQ(dir.ReadFile("elsewhere.txt").size(), 1u);

  EXPECT_EQ(testsupport::TreeSnapshot(dir.Join("game")), before) << "the game folder was changed";
  ::chmod(dir.Join("game").c_str(), 0755);
  ::chmod(dir.Join("game/SaveData").c_str(), 0755);
}

// A name not there as written is looked for from the nearest folder on its way
// that is there as written: one look at each folder from the name's own up to
// that one (the folders' listings kept), and what is found is what a walk from
// the top finds.
TEST(FileSystem, ANameNotThereAsWrittenIsLookedForFromItsNearestFolder) {
  TempDir dir;
  dir.WriteFile("game/stuff/a/b/c/File.txt", "f");
  dir.WriteFile("game/stuff/a/B2/d.txt", "d");
  for (const char* folder : {"game", "game/stuff", "game/stuff/a", "game/stuff/a/b", "game/stuff/a/b/c", "game/stuff/a/B2"}) {
    const timespec old[2] = {{1, 0}, {1, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.Join(folder).c_str(), old, 0), 0);
  }
  ScopedCurrentDir cd(dir.Join("game"));
  ScopedUserFolder none("");
  struct Case {
    const char* name;
    const char* found;  // null: not there
    uint64_t calls;     // with every listing kept
  };
  const Case cases[] = {
      {"stuff/a/b/c/File.txt", "stuff/a/b/c/File.txt", 1},  // as written
      {"stuff/a/b/c/file.TXT", "stuff/a/b/c/File.txt", 2},  // its own folder
      {"stuff/a/b/c/none.txt", nullptr, 2},
      {"stuff/a/b/x/none.txt", nullptr, 3},                // a folder up
      {"stuff/a/b2/D.txt", "stuff/a/B2/d.txt", 5},          // up to stuff/a, then down
      {"STUFF/A/B/C/FILE.TXT", "stuff/a/b/c/File.txt", 14},  // up to the top, then down
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ForgetMissingFiles();  // drops the listings: the second pass reads them first
      if (pass == 1) {
        for (const Case& warm : cases) ResolveExisting(warm.name);
      }
      const uint64_t before = FileSystemCallCount();
      const auto found = ResolveExisting(c.name);
      const uint64_t calls = FileSystemCallCount() - before;
      EXPECT_EQ(found.value_or("(none)"), c.found ? c.found : "(none)");
      if (pass == 1) {
        EXPECT_EQ(calls, c.calls);
      }
    }
  }
}

// A user folder that holds nothing under a name's first folder is looked at
// once for that name (its kept listing); a first folder made there later, by
// other means, in another case, is found with what it holds.
TEST(FileSystem, AUserFolderWithoutTheNamesFirstFolderIsLookedAtOnce) {
  TempDir dir;
  dir.WriteFile("game/data/sub/file.txt", "game's");
  dir.WriteFile("user/memo/note.txt", "n");
  // The folders changed a while ago: their listings are kept once read.
  for (const char* folder : {"game", "game/data", "user"}) {
    const timespec old[2] = {{1, 0}, {1, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.Join(folder).c_str(), old, 0), 0);
  }
  ScopedCurrentDir cd(dir.Join("game"));
  auto callsFor = [](const char* name) {
    const uint64_t before = FileSystemCallCount();
    FileExists(name);
    return FileSystemCallCount() - before;
  };
  uint64_t withoutUser = 0, withUser = 0;
  {
    ScopedUserFolder none("");
    callsFor("data\\none1\\x.txt");  // the folders' listings are read once
    withoutUser = callsFor("data\\none2\\x.txt");
  }
  ScopedUserFolder user(dir.Join("user"));
  callsFor("data\\none3\\x.txt");
  withUser = callsFor("data\\none4\\x.txt");
  EXPECT_EQ(withUser, withoutUser + 1);
  auto read = ReadWholeFile("data\\sub\\file.txt");
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(read->begin(), read->end()), "game's");

  dir.WriteFile("user/DATA/Sub/file.txt", "mine");
  ForgetMissingFiles();
  read = ReadWholeFile("data\\sub\\file.txt");
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(read->begin(), read->end()), "mine");
  EXPECT_TRUE(FileExists("memo\\NOTE.txt"));
}

TEST(FileSystem, UserFolderIsNamedAfterTheGameFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
  std::string a = DefaultUserFolder("/games/Tirnavel Online");
  std::string b = DefaultUserFolder("/other/Tirnavel Online/");
  EXPECT_EQ(a.rfind("/xdg/data/tirnavel/Tirnavel_Online-", 0), 0u) << a;
  EXPECT_NE(a, b) << "two game folders of the same name share nothing";
  EXPECT_EQ(a, DefaultUserFolder("/games/Tirnavel Online/"));
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", ::getenv("HOME") ? ::getenv("HOME") : "/root", 1);
  EXPECT_EQ(DefaultUserFolder("/g").rfind(std::string(::getenv("HOME")) + "/.local/share/tirnavel/g-", 0), 0u);
  if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

// A name that is missing is looked for on the disk once until the recheck
// time (a window asks for a picture the folder lacks every frame), also when
// the clock is set back or a file is written outside the data folder; a file
// that this process makes through the file functions is found at once, one another
// program puts there at the next look after the recheck time, and a name
// relative to another current folder is its own.
TEST(FileSystem, AMissingNameIsLookedForOnceUntilARecheckOrAWrite) {
  FakeClock clock;
  ScopedClock scoped(&clock);
  TempDir dir, other;
  dir.MakeDir("data/texture");
  dir.MakeDir("emblems");
  other.WriteFile("data/texture/basic.bmp", "x");
  ScopedCurrentDir cd(dir.Path());
  EXPECT_FALSE(FileExists("data\\texture\\basic.bmp"));
  const uint64_t before = FileSystemCallCount();
  for (int frame = 0; frame < 100; ++frame) {
    clock.Advance(16);
    EXPECT_FALSE(FileExists("data\\texture\\basic.bmp"));
    FileHandle file;
    EXPECT_FALSE(file.Open("data\\texture\\basic.bmp", FileHandle::Mode::Read));
  }
  EXPECT_EQ(FileSystemCallCount(), before);
  {
    ScopedCurrentDir elsewhere(other.Path());
    EXPECT_TRUE(FileExists("data\\texture\\basic.bmp"));
  }
  // A clock set back (a fake one started over) does not make it looked for again.
  const uint32_t at = clock.TickMs();
  const uint64_t beforeSetBack = FileSystemCallCount();
  clock.Set(at - 1000);
  EXPECT_FALSE(FileExists("data\\texture\\basic.bmp"));
  EXPECT_EQ(FileSystemCallCount(), beforeSetBack);
  clock.Set(at);
  // Files written outside a data folder (settings, saved emblems) cannot be it.
  {
    FileHandle notes;
    ASSERT_TRUE(notes.Open("notes.txt", FileHandle::Mode::CreateTruncate));
  }
  ASSERT_TRUE(WriteFileAtomic("emblems\\7.ebm", "e", 1));
  const uint64_t afterWrites = FileSystemCallCount();
  EXPECT_FALSE(FileExists("data\\texture\\basic.bmp"));
  EXPECT_EQ(FileSystemCallCount(), afterWrites);
  // Put there by another program: seen once the recheck time has passed.
  std::ofstream(dir.Join("data/texture/basic.bmp")) << "y";
  EXPECT_FALSE(FileExists("data\\texture\\basic.bmp"));
  clock.Advance(15000);
  EXPECT_TRUE(FileExists("data\\texture\\basic.bmp"));
  // Made by this process: found at once.
  EXPECT_FALSE(FileExists("data\\texture\\made.bmp"));
  {
    FileHandle made;
    ASSERT_TRUE(made.Open("data\\texture\\made.bmp", FileHandle::Mode::CreateTruncate));
  }
  EXPECT_TRUE(FileExists("data\\texture\\made.bmp"));
  EXPECT_FALSE(FileExists("data\\texture\\moved.bmp"));
  ASSERT_TRUE(RenameFile("data\\texture\\made.bmp", "data\\texture\\moved.bmp"));
  EXPECT_TRUE(FileExists("data\\texture\\moved.bmp"));
}

