// The archive tool run as a program: pack, list and cat, and a clean one-line
// failure for anything that is not a readable archive.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "FixtureArchive.h"
#include "TempDir.h"

using testsupport::TempDir;

namespace {

struct ToolRun {
  int exitCode = -1;
  bool crashed = false;
  std::string out, err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Slurp(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  std::string s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

ToolRun Ozm(const TempDir& dir, const std::vector<std::string>& args) {
  std::string cmd = Quote(OZM_TOOL);
  for (const std::string& a : args) cmd += " " + Quote(a);
  cmd += " >" + Quote(dir.Join("stdout")) + " 2>" + Quote(dir.Join("stderr"));
  int status = std::system(cmd.c_str());
  ToolRun r;
  r.crashed = !WIFEXITED(status);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = Slurp(dir.Join("stdout"));
  r.err = Slurp(dir.Join("stderr"));
  return r;
}

}  // namespace

TEST(OzmTool, PackListAndCat) {
  TempDir dir;
  dir.WriteFile("in/Sprite/Hero.SPR", std::string(3000, 's'));
  dir.WriteFile("in/a.txt", "hello");
  dir.WriteFile("in/README", "no dot: skipped");
  std::string noise;
  for (int i = 0; i < 2000; ++i) noise.push_back(static_cast<char>((i * 7919) ^ (i >> 3)));
  dir.WriteFile("in/noise.bin", noise);
  dir.WriteFile(std::string("in/") + reinterpret_cast<const char*>(u8"유저") + "/x.bmp", "korean folder");

  ToolRun pack = Ozm(dir, {"pack", dir.Join("out.ozm"), dir.Join("in")});
  ASSERT_EQ(pack.exitCode, 0) << pack.err;

  // The tests' own reader agrees with what was packed.
  std::map<std::string, std::string> got;
  for (const auto& r : fixture::ReadArchive(Slurp(dir.Join("out.ozm")))) got[r.name] = r.data;
  EXPECT_EQ(got, (std::map<std::string, std::string>{{"a.txt", "hello"},
                                                    {"noise.bin", noise},
                                                    {"sprite\\hero.spr", std::string(3000, 's')},
                                                    {"\xC0\xAF\xC0\xFA\\x.bmp", "korean folder"}}));

  ToolRun list = Ozm(dir, {"list", dir.Join("out.ozm")});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out, "a.txt\nnoise.bin\nsprite\\hero.spr\n\xC0\xAF\xC0\xFA\\x.bmp\n");

  ToolRun cat = Ozm(dir, {"cat", dir.Join("out.ozm"), "SPRITE\\Hero.spr"});
  EXPECT_EQ(cat.exitCode, 0);
  EXPECT_EQ(cat.out, std::string(3000, 's'));
  ToolRun korean = Ozm(dir, {"cat", dir.Join("out.ozm"), reinterpret_cast<const char*>(u8"유저\\X.BMP")});
  EXPECT_EQ(korean.out, "korean folder");

  ToolRun missing = Ozm(dir, {"cat", dir.Join("out.ozm"), "sprite/hero.spr"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("not found"), std::string::npos);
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
  EXPECT_EQ(Ozm(dir, {"frobnicate"}).exitCode, 2);
  EXPECT_NE(Ozm(dir, {"pack", dir.Join("x.ozm"), dir.Join("no-such-dir")}).exitCode, 0);
}
