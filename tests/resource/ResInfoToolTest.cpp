/*
 * Runs the resinfo program against game folders built in a temporary directory and checks its exit
 * code, its key=value lines, its error text and the PNG files it writes. Tests put fixtures in an
 * archive or as loose files under game/data, start the tool through ResInfo and decode its images
 * with ReadPng. Exit code 0 means success, 1 a resource or frame that could not be given, and 2
 * wrong arguments.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>

#include "FixtureArchive.h"
#include "ResTestSupport.h"
#include "TempDir.h"
#include "ToolRun.h"

using testsupport::TempDir;

namespace {

using testsupport::ToolRun;

ToolRun ResInfo(const TempDir& dir, const std::vector<std::string>& args) {
  return testsupport::RunTool(RESINFO_TOOL, args, dir);
}

std::string Str(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Gives pixels as 0xAARRGGBB: libpng writes the bytes B, G, R, A, so on a little-endian machine 00
// 00 FF 80 reads as 0x80FF0000. A failed read returns an empty vector and leaves w and h as they
// were.
std::vector<uint32_t> ReadPng(const std::string& path, int& w, int& h) {
  png_image image;
  // libpng's simplified reader needs a cleared struct with its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> pixels(size_t(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  w = int(image.width);
  h = int(image.height);
  return pixels;
}

TEST(ResInfoTool, PrintsFactsAndWritesImagesFromAnArchive) {
  TempDir dir;
  std::vector<uint8_t> palette(1024, 0);
  palette[0] = 255, palette[2] = 255;  // index 0: magenta
  // Entries are four bytes, red first, so bytes 4 to 6 make index 1 come out as 0xFF010203:
  // opaque, though its fourth byte is 0.
  palette[4] = 1, palette[5] = 2, palette[6] = 3;
  // One indexed 2 x 1 frame, then one 32-bit 1 x 2 frame. The tool numbers them in one run, so
  // --frame 1 is the 32-bit one.
  auto spr = restest::MakeSpr(0x201, {{2, 1, {0, 1}, {}}}, {{1, 2, {0x80FF0000, 0x01020304}}}, palette);
  restest::ActSpec spec;
  spec.actions = {{restest::ActMotionSpec{}}, {}};
  spec.delays = {3.0f, 5.0f};
  fixture::Archive archive;
  archive.entries = {{"data\\sprite\\hero.spr", Str(spr)},
                     {"data\\sprite\\hero.act", Str(restest::MakeAct(spec))},
                     {"data\\sprite\\npc\\guard.spr", Str(spr)}};
  dir.WriteFile("game/data.ozm", archive.Build());
  dir.WriteFile("game/data/texture/loose.tga", restest::MakeTga(1, 1, 32, false, {0x7F00FF00}));

  ToolRun r = ResInfo(dir, {"--data", dir.Join("game"), "Hero.spr", "--png", dir.Join("f0.png")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("type=spr\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("frames=2\n"), std::string::npos);
  EXPECT_NE(r.out.find("width=2\nheight=1\n"), std::string::npos);
  int w = 0, h = 0;
  // Without --frame the first frame is written, and magenta stays an opaque colour.
  EXPECT_EQ(ReadPng(dir.Join("f0.png"), w, h), (std::vector<uint32_t>{0xFFFF00FF, 0xFF010203}));

  r = ResInfo(dir, {"--data", dir.Join("game"), "hero.spr", "--png", dir.Join("f1.png"), "--frame", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The faint second pixel shows that colours are not multiplied by alpha, which would lose them
  // at alpha 1.
  EXPECT_EQ(ReadPng(dir.Join("f1.png"), w, h), (std::vector<uint32_t>{0x80FF0000, 0x01020304}));
  EXPECT_EQ(h, 2);

  // '/' serves as well as '\\' between folders.
  r = ResInfo(dir, {"--data", dir.Join("game"), "npc/guard.spr"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("frames=2\n"), std::string::npos) << r.out;

  r = ResInfo(dir, {"--data", dir.Join("game"), "hero.act"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("actions=2\nmotions=1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("delays=3,5\n"), std::string::npos) << r.out;

  r = ResInfo(dir, {"--data", dir.Join("game"), "loose.tga", "--png", dir.Join("t.png")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("type=bitmap\nwidth=1\nheight=1\nalpha=1\n"), std::string::npos) << r.out;
  EXPECT_EQ(ReadPng(dir.Join("t.png"), w, h), (std::vector<uint32_t>{0x7F00FF00}));
}

TEST(ResInfoTool, FailedLoadsExitOneWithTheirText) {
  TempDir dir;
  dir.MakeDir("game/data");
  ToolRun r = ResInfo(dir, {"--data", dir.Join("game"), "none.spr"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Spr :: Cannot find File : sprite\\none.spr"), std::string::npos) << r.err;
  // The explicit length keeps the two zero bytes; without it the string would end after four
  // characters.
  dir.WriteFile("game/data/sprite/bad.spr", std::string("SPxx\0\0", 6));
  r = ResInfo(dir, {"--data", dir.Join("game"), "bad.spr"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Unsupported Version"), std::string::npos) << r.err;
  EXPECT_EQ(ResInfo(dir, {"--data", dir.Join("game"), "x.txt"}).exitCode, 1);
  EXPECT_EQ(ResInfo(dir, {}).exitCode, 2);
  dir.WriteFile("game/data/sprite/one.spr", Str(restest::MakeSpr(0x100, {{1, 1, {1}, {}}})));
  // The sprite itself is good, but its only frame is 0, so asking for frame 3 must fail.
  EXPECT_EQ(ResInfo(dir, {"--data", dir.Join("game"), "one.spr", "--png", dir.Join("x.png"), "--frame", "3"}).exitCode,
            1);
}

TEST(ResInfoTool, AnswersHelpAndVersionAndRefusesUnknownOptions) {
  TempDir dir;
  ToolRun help = ResInfo(dir, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // rfind with position 0 matches only at the start of the text.
  EXPECT_EQ(help.out.rfind("usage: resinfo", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  ToolRun version = ResInfo(dir, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("resinfo (tirnavel) 0.", 0), 0u) << version.out;
  ToolRun wrong = ResInfo(dir, {"--colour", "x.spr"});
  EXPECT_EQ(wrong.exitCode, 2);
  // Usage goes to standard error here, but to standard output when asked for with --help.
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err.rfind("usage: resinfo", 0), 0u) << wrong.err;
}

}  // namespace
