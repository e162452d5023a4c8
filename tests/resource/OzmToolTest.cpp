// The archive tool run as a program: pack, list, cat and extract, the clean
// one-line failure for anything that is not a readable archive, and what it
// does with hostile folders and names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "FixtureArchive.h"
#include "TempDir.h"
#include "ToolRun.h"

using testsupport::TempDir;

namespace {

using testsupport::ToolRun;

ToolRun Ozm(const TempDir& dir, const std::vector<std::string>& args) {
  return testsupport::RunTool(OZM_TOOL, args, dir);
}

}  // namespace

TEST(OzmTool, PackListAndCat) {
  TempDir dir;
  dir.WriteFile("in/Sprite/Hero.SPR", std::string(3000, 's'));
  dir.WriteFile("in/a.txt", "hello");
  dir.WriteFile("in/README", "no dot: packed all the same");
  dir.WriteFile("in/empty.txt", "");
  std::string noise;
  for (int i = 0; i < 2000; ++i) noise.push_back(static_cast<char>((i * 7919) ^ (i >> 3)));
  dir.WriteFile("in/noise.bin", noise);
  dir.WriteFile(std::string("in/") + reinterpret_cast<const char*>(u8"유저") + "/x.bmp", "korean folder");

  ToolRun pack = Ozm(dir, {"pack", dir.Join("out.ozm"), dir.Join("in")});
  ASSERT_EQ(pack.exitCode, 0) << pack.err;
  EXPECT_NE(pack.err.find("packed 6 files into"), std::string::npos) << pack.err;
  EXPECT_EQ(pack.err.find("skipped"), std::string::npos) << pack.err;

  // The tests' own reader agrees with what was packed.
  std::map<std::string, std::string> got;
  for (const auto& r : fixture::ReadArchive(testsupport::ReadWholeFile(dir.Join("out.ozm")))) got[r.name] = r.data;
  EXPECT_EQ(got, (std::map<std::string, std::string>{{"a.txt", "hello"},
                                                    {"readme", "no dot: packed all the same"},
                                                    {"empty.txt", ""},
                                                    {"noise.bin", noise},
                                                    {"sprite\\hero.spr", std::string(3000, 's')},
                                                    {"\xC0\xAF\xC0\xFA\\x.bmp", "korean folder"}}));

  // Names are printed in UTF-8; --raw gives the stored bytes.
  ToolRun list = Ozm(dir, {"list", dir.Join("out.ozm")});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out, std::string("a.txt\nempty.txt\nnoise.bin\nreadme\nsprite\\hero.spr\n") +
                          reinterpret_cast<const char*>(u8"유저") + "\\x.bmp\n");
  ToolRun raw = Ozm(dir, {"list", "--raw", dir.Join("out.ozm")});
  EXPECT_EQ(raw.out, "a.txt\nempty.txt\nnoise.bin\nreadme\nsprite\\hero.spr\n\xC0\xAF\xC0\xFA\\x.bmp\n");

  ToolRun cat = Ozm(dir, {"cat", dir.Join("out.ozm"), "SPRITE\\Hero.spr"});
  EXPECT_EQ(cat.exitCode, 0);
  EXPECT_EQ(cat.out, std::string(3000, 's'));
  EXPECT_EQ(Ozm(dir, {"cat", dir.Join("out.ozm"), "sprite/hero.spr"}).out, std::string(3000, 's'));
  ToolRun korean = Ozm(dir, {"cat", dir.Join("out.ozm"), reinterpret_cast<const char*>(u8"유저\\X.BMP")});
  EXPECT_EQ(korean.out, "korean folder");

  ToolRun missing = Ozm(dir, {"cat", dir.Join("out.ozm"), "sprite/villain.spr"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("not found"), std::string::npos);
}

// Runs a command as the unprivileged user "nobody" when the tests run as root
// (for whom no permission bit makes a file unreadable).
std::vector<std::string> Unprivileged(std::vector<std::string> args) {
  if (::geteuid() != 0) return args;
  args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", "--", OZM_TOOL});
  return args;
}

ToolRun OzmAs(const TempDir& dir, const std::vector<std::string>& args) {
  if (::geteuid() != 0) return Ozm(dir, args);
  return testsupport::RunTool("setpriv", Unprivileged(args), dir);
}

// A folder to pack cannot be turned against the one who packs it: links are
// not followed, special files are not read, one unreadable file costs that
// file alone, and the last lines say what went in and what was skipped.
// The game reads its data files as "data\\...": a pack of a game folder
// names them so, and a pack made from inside its data folder (whose files
// the client would not find) is told how to make it instead.
TEST(OzmTool, APackOfADataFolderItselfIsToldToPackTheGameFolder) {
  TempDir dir;
  dir.WriteFile("game/data/msgStringTable.txt", "Hello#\r\n");
  dir.WriteFile("game/data/texture/login.bmp", "bmp");
  dir.WriteFile("game/System/font.eot", "font");
  const struct {
    const char* folder;
    bool told;
  } kCases[] = {{"game", false}, {"game/data", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.folder);
    ToolRun pack = Ozm(dir, {"pack", dir.Join("out.ozm"), dir.Join(c.folder)});
    ASSERT_EQ(pack.exitCode, 0) << pack.err;
    EXPECT_EQ(pack.err.find("pack the folder that holds the data folder") != std::string::npos, c.told) << pack.err;
    std::map<std::string, std::string> got;
    for (const auto& r : fixture::ReadArchive(testsupport::ReadWholeFile(dir.Join("out.ozm")))) got[r.name] = r.data;
    EXPECT_EQ(got.count(c.told ? "msgstringtable.txt" : "data\\msgstringtable.txt"), 1u);
  }
}

TEST(OzmTool, PackSkipsLinksSpecialFilesAndUnreadableFiles) {
  TempDir dir;
  dir.WriteFile("secret.txt", "the secret");
  dir.WriteFile("in/keep.txt", "kept");
  dir.WriteFile("in/Makefile", "no dot");
  dir.WriteFile("in/sub/deep", "deep");
  dir.WriteFile("in/locked.txt", "locked");
  dir.WriteFile("in/a\\b.txt", "backslash");
  ASSERT_EQ(::symlink(dir.Join("secret.txt").c_str(), dir.Join("in/passwd").c_str()), 0);
  ASSERT_EQ(::symlink(dir.Path().c_str(), dir.Join("in/up").c_str()), 0);
  ASSERT_EQ(::symlink("/no/such/file", dir.Join("in/dangling.txt").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.Join("in/pipe.txt").c_str(), 0644), 0);
  ASSERT_EQ(::chmod(dir.Join("in/locked.txt").c_str(), 0), 0);
  for (const char* folder : {"", "in", "in/sub"}) ::chmod(dir.Join(folder).c_str(), 0777);
  for (const char* file : {"in/keep.txt", "in/Makefile", "in/sub/deep", "in/a\\b.txt"}) ::chmod(dir.Join(file).c_str(), 0644);

  ToolRun pack = OzmAs(dir, {"pack", dir.Join("out.ozm"), dir.Join("in")});
  EXPECT_FALSE(pack.crashed);
  EXPECT_EQ(pack.exitCode, 1) << "an unreadable file is an error\n" << pack.err;
  std::map<std::string, std::string> got;
  for (const auto& r : fixture::ReadArchive(testsupport::ReadWholeFile(dir.Join("out.ozm")))) got[r.name] = r.data;
  EXPECT_EQ(got, (std::map<std::string, std::string>{{"keep.txt", "kept"}, {"makefile", "no dot"}, {"sub\\deep", "deep"}}));
  EXPECT_EQ(testsupport::ReadWholeFile(dir.Join("out.ozm")).find("secret"), std::string::npos);
  EXPECT_NE(pack.err.find("packed 3 files into"), std::string::npos) << pack.err;
  EXPECT_NE(pack.err.find("skipped 6:"), std::string::npos) << pack.err;
  for (const char* name : {"in/passwd: a symbolic link", "in/up: a symbolic link", "in/dangling.txt: a symbolic link",
                           "in/pipe.txt: not a regular file", "in/locked.txt: cannot read",
                           "in/a\\b.txt: the name holds"})
    EXPECT_NE(pack.err.find(name), std::string::npos) << name << "\n" << pack.err;
}

TEST(OzmTool, ExtractGivesBackWhatWasPacked) {
  TempDir dir;
  const std::map<std::string, std::string> files = {
      {"a.txt", "hello"},
      {"readme", "no dot"},
      {"empty.txt", ""},
      {"data/sprite/hero.spr", std::string(5000, 'h')},
      {std::string("data/") + reinterpret_cast<const char*>(u8"유저인터페이스") + "/login.bmp", "bmp"}};
  for (const auto& [name, data] : files) dir.WriteFile("in/" + name, data);
  ASSERT_EQ(Ozm(dir, {"pack", dir.Join("out.ozm"), dir.Join("in")}).exitCode, 0);

  ToolRun extract = Ozm(dir, {"extract", dir.Join("out.ozm"), dir.Join("back")});
  ASSERT_EQ(extract.exitCode, 0) << extract.err;
  EXPECT_NE(extract.err.find("extracted 5 files into"), std::string::npos) << extract.err;
  std::map<std::string, std::string> back;
  const std::string root = dir.Join("back/");
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file()) back[e.path().string().substr(root.size())] = testsupport::ReadWholeFile(e.path().string());
  EXPECT_EQ(back, files);

  // Only the named entries, by either separator.
  ToolRun some = Ozm(dir, {"extract", dir.Join("out.ozm"), dir.Join("some"), "DATA/Sprite/Hero.spr", "nothing.txt"});
  EXPECT_EQ(some.exitCode, 1);
  EXPECT_EQ(testsupport::ReadWholeFile(dir.Join("some/data/sprite/hero.spr")), std::string(5000, 'h'));
  EXPECT_NE(some.err.find("nothing.txt: not found"), std::string::npos) << some.err;
}

// Names are outside bytes: an archive cannot write outside the folder it is
// extracted into, nor send the terminal control sequences.
TEST(OzmTool, HostileNamesStayInsideAndPrintEscaped) {
  TempDir dir;
  fixture::Archive archive;
  archive.entries = {{"..\\..\\evil.txt", "evil"},
                     {"\\abs.txt", "abs"},
                     {"ok\\..\\..\\evil2.txt", "evil"},
                     {"title\x1b]0;pwned\x07.txt", "t"},
                     {"bell\x07\x9b" "31m.txt", "b"},
                     {"fine.txt", "fine"}};
  dir.WriteFile("hostile.ozm", archive.Build());
  ToolRun list = Ozm(dir, {"list", dir.Join("hostile.ozm")});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(list.out.find('\x07'), std::string::npos);
  EXPECT_NE(list.out.find("title\\x1b]0;pwned\\x07.txt\n"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("bell\\x07\\x9b31m.txt\n"), std::string::npos) << list.out;
  ToolRun raw = Ozm(dir, {"list", "--raw", dir.Join("hostile.ozm")});
  EXPECT_EQ(raw.out.find('\x1b'), std::string::npos);
  EXPECT_NE(raw.out.find("title\\x1b]0;pwned\\x07.txt\n"), std::string::npos) << raw.out;

  dir.MakeDir("x/y/out");
  ToolRun extract = Ozm(dir, {"extract", dir.Join("hostile.ozm"), dir.Join("x/y/out")});
  EXPECT_EQ(extract.exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.Join("x/evil.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir.Join("x/y/evil2.txt")));
  EXPECT_FALSE(std::filesystem::exists("/abs.txt"));
  EXPECT_EQ(testsupport::ReadWholeFile(dir.Join("x/y/out/fine.txt")), "fine");
  EXPECT_EQ(extract.err.find('\x1b'), std::string::npos);
}

// The staging files of a pack go on every way out: an error, a termination
// signal, and (for a kill that cannot be caught) at the next pack.
TEST(OzmTool, PackLeavesNoStagingFiles) {
  TempDir dir;
  dir.WriteFile("in/a.txt", "aaaa");
  auto leftovers = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
      std::string name = e.path().filename().string();
      if (name.find(".staging") != std::string::npos || name.find(".tmp") != std::string::npos) names.push_back(name);
    }
    return names;
  };
  // An error after staging began: the archive's place is a folder.
  dir.MakeDir("taken.ozm");
  ToolRun failed = Ozm(dir, {"pack", dir.Join("taken.ozm"), dir.Join("in")});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.err.find("cannot replace"), std::string::npos) << failed.err;
  EXPECT_EQ(leftovers(), std::vector<std::string>{});

  // A pack stopped while staging, then ended by a signal.
  for (int signal : {SIGTERM, SIGINT, SIGKILL}) {
    SCOPED_TRACE(signal);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("OZM_STOP_WHILE_STAGING", "1", 1);
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      ::execl(OZM_TOOL, OZM_TOOL, "pack", dir.Join("out.ozm").c_str(), dir.Join("in").c_str(), nullptr);
      ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    EXPECT_EQ(leftovers().size(), 1u) << "the staging file exists while the pack runs";
    ::kill(child, signal);
    ::kill(child, SIGCONT);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal);
    if (signal == SIGKILL) {
      EXPECT_EQ(leftovers().size(), 1u) << "a kill leaves the staging file";
      // A kill while the archive was being written leaves the writer's temporary files too.
      const std::string pid = std::to_string(child);
      dir.WriteFile("out.ozm.tmp" + pid + "." + pid + "-0.tmp", "x");
      dir.WriteFile("out.ozm." + pid + "-1.tmp", "x");
      ToolRun next = Ozm(dir, {"pack", dir.Join("out.ozm"), dir.Join("in")});
      EXPECT_EQ(next.exitCode, 0) << next.err;
      EXPECT_NE(next.err.find("left by a pack that did not finish"), std::string::npos) << next.err;
    }
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}

// On a terminal a pack shows a progress line; in a pipe (above) it does not.
TEST(OzmTool, PackShowsProgressOnATerminal) {
  TempDir dir;
  for (int i = 0; i < 5; ++i) dir.WriteFile("in/f" + std::to_string(i) + ".txt", std::string(100, 'a' + i));
  // script(1) runs the tool on a pseudo-terminal and keeps what it showed.
  std::string cmd = "script -qec " + testsupport::ShellQuote(testsupport::ShellQuote(OZM_TOOL) + " pack " + testsupport::ShellQuote(dir.Join("out.ozm")) + " " +
                                           testsupport::ShellQuote(dir.Join("in"))) +
                    " " + testsupport::ShellQuote(dir.Join("typescript")) + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string shown = testsupport::ReadWholeFile(dir.Join("typescript"));
  EXPECT_NE(shown.find("\rozm: packing 5/5 files"), std::string::npos) << shown;
  EXPECT_NE(shown.find("packed 5 files into"), std::string::npos) << shown;
}

TEST(OzmTool, AnswersHelpAndVersionAndRefusesWrongArguments) {
  TempDir dir;
  ToolRun help = Ozm(dir, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("usage: ozm list", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("extract"), std::string::npos);
  EXPECT_EQ(help.err, "");
  ToolRun version = Ozm(dir, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("ozm (tirnavel) 0.", 0), 0u) << version.out;
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"frobnicate"},
                                               std::vector<std::string>{"list", "--colour", "a.ozm"},
                                               std::vector<std::string>{"pack", "a.ozm"}}) {
    ToolRun wrong = Ozm(dir, args);
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err.rfind("usage: ozm", 0), 0u) << wrong.err;
  }
}

TEST(OzmTool, UnreadableInputsFailWithOneLine) {
  TempDir dir;
  fixture::Archive good;
  good.entries = {{"a.txt", "aaaa"}};
  fixture::Entry broken{"b.txt", "bbbb"};
  broken.stored = std::string("not deflate");
  fixture::Entry outside{"c.txt", "cccc"};
  outside.offset = 1 << 20;
  fixture::Entry secret{"d.txt", "dddd", 1 | 2};
  good.entries.push_back(broken);
  good.entries.push_back(outside);
  good.entries.push_back(secret);
  std::string bytes = good.Build();
  dir.WriteFile("good.ozm", bytes);
  dir.WriteFile("short.ozm", bytes.substr(0, 30));
  dir.WriteFile("cut.ozm", bytes.substr(0, bytes.size() - 3));
  dir.WriteFile("empty.ozm", "");
  dir.WriteFile("text.ozm", "just some text that is long enough to hold a header and then some");
  dir.MakeDir("folder.ozm");

  for (const char* name : {"short.ozm", "cut.ozm", "empty.ozm", "text.ozm", "folder.ozm", "missing.ozm"}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list", dir.Join(name)}, std::vector<std::string>{"cat", dir.Join(name), "a.txt"}}) {
      ToolRun r = Ozm(dir, args);
      EXPECT_FALSE(r.crashed) << name;
      EXPECT_NE(r.exitCode, 0) << name;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << name << ": " << r.err;
    }
  }
  EXPECT_EQ(Ozm(dir, {"cat", dir.Join("good.ozm"), "a.txt"}).out, "aaaa");
  for (const char* entry : {"b.txt", "c.txt", "d.txt"}) {
    ToolRun r = Ozm(dir, {"cat", dir.Join("good.ozm"), entry});
    EXPECT_EQ(r.exitCode, 1) << entry;
    EXPECT_EQ(r.out, "") << entry;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << entry;
  }
  EXPECT_NE(Ozm(dir, {"pack", dir.Join("x.ozm"), dir.Join("no-such-dir")}).exitCode, 0);
}

// An archive whose table would inflate to 16 MiB of zero records declaring
// close to a million entries: the tool refuses it with the reason.
TEST(OzmTool, ListRefusesATableBomb) {
  TempDir dir;
  fixture::Archive bomb;
  bomb.packedTable = fixture::Deflate(std::string(16u << 20, '\0'));
  bomb.tableSizeField = 16u << 20;
  bomb.countField = (16u << 20) / 18 + 7;
  dir.WriteFile("bomb.ozm", bomb.Build());
  ToolRun r = Ozm(dir, {"list", dir.Join("bomb.ozm")});
  EXPECT_FALSE(r.crashed);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("compressed bytes can hold"), std::string::npos) << r.err;
}
