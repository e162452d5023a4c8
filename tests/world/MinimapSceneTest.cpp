// The game mode's minimap box and play overlays drawn by the map viewer over a
// small flat map: the minimap image zoomed around the player with the
// player's arrow, party and guild marks, a quest mark pinned to the edge with
// its arrow, the boss and a compass mark, the ranking numbers and a countdown.
// The picture is compared with a golden image made once and looked at.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "ResTestSupport.h"
#include "TempDir.h"
#include "TextPng.h"
#include "ToolRun.h"
#include "WorldMapFixtures.h"

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// A 10 x 10 flat ground of two textures with 20 x 20 walkable cells.
void WriteFlatMap(testsupport::TempDir& dir) {
  dir.MakeDir("data/texture");
  auto tile = [](uint32_t rgb) { return restest::MakeBmp24(32, 32, std::vector<uint32_t>(32 * 32, rgb)); };
  dir.WriteFile("data/texture/grass.bmp", tile(0x3C8C32));
  dir.WriteFile("data/texture/sand.bmp", tile(0xD2B478));
  const int n = 10;
  maptest::GndSpec g;
  g.width = g.height = n;
  g.names = {"grass.bmp", "sand.bmp"};
  std::array<uint8_t, 256> bright{};
  for (int i = 0; i < 64; ++i) bright[i] = 255;
  g.lightmaps = {bright};
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      maptest::GndSpec::Surface s;
      s.texture = (c + r) & 1;
      maptest::GndSpec::Cube cube;
      cube.top = int32_t(g.surfaces.size());
      g.surfaces.push_back(s);
      g.cubes.push_back(cube);
    }
  dir.WriteFile("data/flat.gnd", maptest::MakeGnd(g));
  std::vector<maptest::GatCell> cells(size_t(2 * n) * 2 * n);
  dir.WriteFile("data/flat.gat", maptest::MakeGat(1, 2, 2 * n, 2 * n, cells));
  maptest::RswSpec w;
  w.major = 2;
  w.minor = 0;
  w.ground = "flat.gnd";
  w.attr = "flat.gat";
  w.waterLevel = 10.0f;
  w.longitude = 45;
  w.latitude = 45;
  w.diffuse[0] = w.diffuse[1] = w.diffuse[2] = 1.0f;
  w.ambient[0] = w.ambient[1] = w.ambient[2] = 0.45f;
  dir.WriteFile("data/flat.rsw", maptest::MakeRsw(w));
}

// The minimap picture: pale ground crossed by two roads and a river.
std::vector<uint8_t> MinimapImage() {
  std::vector<uint32_t> p(128 * 128, 0xC8D8A8);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      if (std::abs(x - 64) < 4 || std::abs(y - 40) < 4) p[size_t(y) * 128 + size_t(x)] = 0x9C8C6C;
      if (std::abs(x + y - 150) < 5) p[size_t(y) * 128 + size_t(x)] = 0x5A8CD2;
    }
  return restest::MakeBmp24(128, 128, p);
}

// An icon of 16 x 16 on the clear magenta: an upward arrow, a disc, a
// square or an arrow pointing left.
std::vector<uint8_t> Icon(int shape, uint32_t rgb) {
  std::vector<uint32_t> p(16 * 16, 0xFF00FF);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int dx = 2 * x - 15, dy = 2 * y - 15;
      bool on = false;
      if (shape == 0) on = y >= 1 && std::abs(dx) <= y;                // arrow head pointing up
      if (shape == 1) on = dx * dx + dy * dy <= 196;                    // disc
      if (shape == 2) on = x >= 2 && x < 14 && y >= 2 && y < 14;        // square
      if (shape == 3) on = std::abs(dy) <= 3 || (x < 8 && std::abs(dy) <= 16 - 2 * x);  // arrow pointing left
      if (on) p[size_t(y) * 16 + size_t(x)] = rgb;
    }
  return restest::MakeBmp24(16, 16, p);
}

// A sprite font of 11 glyphs from 3 x 5 patterns, each pixel 3 x 3: the
// digits and the eleventh glyph (a slash or a colon).
void WriteFont(testsupport::TempDir& dir, const std::string& folder, const std::string& name, const char* eleventh,
               uint8_t r, uint8_t g, uint8_t b) {
  const char* digits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                            "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                            "111101111101111", "111101111001111"};
  std::vector<restest::SprIndexed> images;
  for (int d = 0; d < 11; ++d) {
    const char* pattern = d < 10 ? digits[d] : eleventh;
    restest::SprIndexed image;
    image.w = 9, image.h = 15;
    image.pixels.assign(9 * 15, 0);
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 9; ++x)
        if (pattern[(y / 3) * 3 + x / 3] == '1') image.pixels[size_t(y) * 9 + size_t(x)] = 1;
    images.push_back(image);
  }
  std::vector<uint8_t> palette(1024, 0);
  palette[0] = 255, palette[2] = 255;
  palette[4] = r, palette[5] = g, palette[6] = b;
  dir.WriteFile(folder + "/" + name + ".spr", restest::MakeSpr(0x201, images, {}, palette));
  restest::ActSpec act;
  for (int a = 0; a < 11; ++a) {
    restest::ActMotionSpec motion;
    restest::ActClipSpec clip;
    clip.index = a;
    clip.w = 9, clip.h = 15;
    motion.clips = {clip};
    act.actions.push_back({motion});
    act.delays.push_back(4.0f);
  }
  dir.WriteFile(folder + "/" + name + ".act", restest::MakeAct(act));
}

TEST(MinimapSceneTest, AMinimapWithMarksAndTheOverlaysLooksAsItsGolden) {
  testsupport::TempDir dir;
  WriteFlatMap(dir);
  const std::string ui = "data/texture/" + Utf8(u8"유저인터페이스");
  dir.MakeDir(ui + "/map");
  dir.MakeDir(ui + "/basic_interface");
  dir.WriteFile(ui + "/map/flat.bmp", MinimapImage());
  dir.WriteFile(ui + "/map/map_arrow.bmp", Icon(0, 0xFFFFFF));
  dir.WriteFile(ui + "/map/bossmonster.bmp", Icon(1, 0xE02020));
  dir.WriteFile(ui + "/basic_interface/quest_1.bmp", Icon(2, 0xFFD020));
  dir.WriteFile(ui + "/basic_interface/quest_arrow1.bmp", Icon(3, 0xFFD020));
  const std::string fonts = "data/sprite/" + Utf8(u8"이팩트");
  dir.MakeDir(fonts);
  WriteFont(dir, fonts, "RankFont", "001001010100100", 255, 255, 255);
  WriteFont(dir, fonts, "TimeFont", "000010000010000", 255, 220, 60);

  const std::string out = dir.Join("minimap.png");
  const testsupport::ToolRun run = testsupport::RunTool(
      MAPVIEW_TOOL,
      {dir.Path(), "flat.rsw", "--png", out, "--size", "640x360", "--minimap", Utf8(u8"유저인터페이스\\map\\flat.bmp"),
       "2", "--mark", "party", "12", "11", "--mark", "guild", "8", "9", "--mark", "quest", "1", "10", "--mark",
       "boss", "14", "13", "--mark", "compass", "10", "6", "--rank", "37", "2", "--timer", "3725"},
      dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto actual = texttest::ReadPng(out);
  ASSERT_TRUE(actual);
  const std::string golden = std::string(TIRNAVEL_WORLD_TEST_DATA) + "/mapview_minimap.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(texttest::WritePng(golden, *actual));
  }
  auto expected = texttest::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  const int different = texttest::CountDifferentPixels(*actual, *expected, 12);
  if (different != 0) texttest::WritePng("mapview_minimap.actual.png", *actual);
  EXPECT_LE(different, actual->width * actual->height / 100) << "see mapview_minimap.actual.png";
}

}  // namespace
