// The map viewer run on a synthetic map: a 10 x 10 ground of two textures (a
// grass checkerboard and a sand border), a hill in the middle with its walls,
// a darker lightmap on one corner and water over a dip; the picture is compared
// with a golden image made once and looked at. A map that cannot be loaded
// ends the tool with the load error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"
#include "ToolRun.h"
#include "TextPng.h"
#include "ResTestSupport.h"
#include "WorldMapFixtures.h"
#include "SyntheticSprites.h"

namespace {

using maptest::GndSpec;
using worldtest::TileBmp;
using worldtest::WriteShadowSprite;
using worldtest::WriteWalkerSprite;

// The tool writes its messages in UTF-8.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class MapViewToolTest : public ::testing::Test {
 protected:
  void WriteMap() {
    dir.MakeDir("data/texture");
    dir.WriteFile("data/texture/grass.bmp", TileBmp(32, 0x3C8C32, 0x2E6E28));
    dir.WriteFile("data/texture/sand.bmp", TileBmp(32, 0xD2B478, 0xB09060));
    const int n = 10;
    GndSpec g;
    g.width = g.height = n;
    g.names = {"grass.bmp", "sand.bmp"};
    std::array<uint8_t, 256> bright{}, dark{};
    for (int i = 0; i < 64; ++i) bright[i] = 255, dark[i] = 110;
    for (int i = 64; i < 256; ++i) bright[i] = 0, dark[i] = 0;
    g.lightmaps = {bright, dark};
    auto height = [&](int c, int r) {  // a hill around (6, 6), a dip at (2, 7)
      const float dx = float(c - 6), dz = float(r - 6);
      float h = std::max(0.0f, 30.0f - 5.0f * (dx * dx + dz * dz) / 4.0f);
      if (c >= 1 && c <= 3 && r >= 6 && r <= 8) h = -6.0f;  // below the water (y up is negative)
      return -h;
    };
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        GndSpec::Surface s;
        const bool border = c == 0 || r == 0 || c == n - 1 || r == n - 1;
        s.texture = border ? 1 : 0;
        s.lightmap = (c < 3 && r < 3) ? 1 : 0;
        GndSpec::Cube cube;
        // Terraced corner heights: each cell flat at its own height, so walls show.
        for (float& h : cube.h) h = std::round(height(c, r) / 5.0f) * 5.0f;
        if (((c + r) & 1) && !border) s.colour[0] = 200, s.colour[1] = 230, s.colour[2] = 200;
        cube.top = int32_t(g.surfaces.size());
        g.surfaces.push_back(s);
        if (r < n - 1) {
          cube.front = int32_t(g.surfaces.size());
          g.surfaces.push_back(s);
        }
        if (c < n - 1) {
          cube.right = int32_t(g.surfaces.size());
          g.surfaces.push_back(s);
        }
        g.cubes.push_back(cube);
      }
    dir.WriteFile("data/hill.gnd", maptest::MakeGnd(g));
    std::vector<maptest::GatCell> cells(size_t(2 * n) * 2 * n);
    dir.WriteFile("data/hill.gat", maptest::MakeGat(1, 2, 2 * n, 2 * n, cells));
    maptest::RswSpec w;
    w.major = 2;
    w.minor = 0;
    w.ground = "hill.gnd";
    w.attr = "hill.gat";
    w.waterLevel = -2.0f;
    w.waveHeight = 0.0f;
    w.longitude = 45;
    w.latitude = 45;
    w.diffuse[0] = w.diffuse[1] = w.diffuse[2] = 1.0f;
    w.ambient[0] = w.ambient[1] = w.ambient[2] = 0.45f;
    dir.WriteFile("data/hill.rsw", maptest::MakeRsw(w));
  }
  int Run(const std::vector<std::string>& args) {
    const testsupport::ToolRun run = testsupport::RunTool(MAPVIEW_TOOL, args, dir);
    err = run.err;
    return run.exitCode;
  }
  testsupport::TempDir dir;
  std::string err;
};

TEST_F(MapViewToolTest, ASyntheticMapLooksAsItsGolden) {
  WriteMap();
  const std::string out = dir.Join("hill.png");
  ASSERT_EQ(Run({dir.Path(), "hill.rsw", "--frames", "3", "--png", out, "--size", "320x240"}), 0) << err;
  auto actual = texttest::ReadPng(out);
  ASSERT_TRUE(actual);
  EXPECT_EQ(actual->width, 320);
  const std::string golden = std::string(TIRNAVEL_WORLD_TEST_DATA) + "/mapview_hill.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(texttest::WritePng(golden, *actual));
  }
  auto expected = texttest::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  const int different = texttest::CountDifferentPixels(*actual, *expected, 12);
  if (different != 0) texttest::WritePng("mapview_hill.actual.png", *actual);
  EXPECT_GE(different, 0);
  EXPECT_LE(different, actual->width * actual->height / 100) << "see mapview_hill.actual.png";
}

// The hill map with its ground made flat (the cells' heights are 0 too): a
// checkerboard of grass and sand tiles.
void FlattenGround(testsupport::TempDir& dir) {
  const int n = 10;
  GndSpec g;
  g.width = g.height = n;
  g.names = {"grass.bmp", "sand.bmp"};
  std::array<uint8_t, 256> bright{};
  for (int i = 0; i < 64; ++i) bright[i] = 255;
  g.lightmaps = {bright};
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      GndSpec::Surface s;
      s.texture = (c + r) & 1;
      GndSpec::Cube cube;
      cube.top = int32_t(g.surfaces.size());
      g.surfaces.push_back(s);
      g.cubes.push_back(cube);
    }
  dir.WriteFile("data/hill.gnd", maptest::MakeGnd(g));
}

TEST_F(MapViewToolTest, ThreeWalkersOnTheMapLookAsTheirGolden) {
  WriteMap();
  FlattenGround(dir);
  dir.MakeDir("data/sprite");
  WriteShadowSprite(dir);
  WriteWalkerSprite(dir, "red", 220, 40, 40);
  WriteWalkerSprite(dir, "blue", 40, 80, 230);
  WriteWalkerSprite(dir, "yellow", 240, 210, 30);
  const std::string out = dir.Join("walkers.png");
  ASSERT_EQ(Run({dir.Path(), "hill.rsw", "--frames", "25", "--png", out, "--size", "320x240", "--walker", "red", "3",
                 "5", "11", "5", "--walker", "blue", "6", "15", "6", "7", "--walker", "yellow", "16", "4", "10",
                 "10"}),
            0)
      << err;
  auto actual = texttest::ReadPng(out);
  ASSERT_TRUE(actual);
  const std::string golden = std::string(TIRNAVEL_WORLD_TEST_DATA) + "/mapview_walkers.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(texttest::WritePng(golden, *actual));
  }
  auto expected = texttest::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  const int different = texttest::CountDifferentPixels(*actual, *expected, 12);
  if (different != 0) texttest::WritePng("mapview_walkers.actual.png", *actual);
  EXPECT_LE(different, actual->width * actual->height / 100) << "see mapview_walkers.actual.png";
}

// A layer of a dressed character: one w x h image filled by paint (palette
// index per pixel), its clip centred at (cx, cy) from the foot and its anchor
// at (ax, ay), the same in each of 40 actions of one motion (in each of its
// clips: a head draws its second).
template <class Paint>
void WriteLayer(testsupport::TempDir& dir, const std::string& name, int w, int h, int cx, int cy, int ax, int ay,
                const std::vector<std::array<uint8_t, 3>>& colours, Paint paint, size_t clips = 1) {
  restest::SprIndexed image;
  image.w = int16_t(w), image.h = int16_t(h);
  image.pixels.assign(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.pixels[size_t(y) * w + size_t(x)] = paint(x, y);
  std::vector<uint8_t> palette(1024, 0);
  palette[0] = 255, palette[2] = 255;
  for (size_t i = 0; i < colours.size(); ++i)
    for (int k = 0; k < 3; ++k) palette[4 * (i + 1) + size_t(k)] = colours[i][size_t(k)];
  dir.WriteFile("data/sprite/" + name + ".spr", restest::MakeSpr(0x201, {image}, {}, palette));
  restest::ActSpec act;
  for (int a = 0; a < 40; ++a) {
    restest::ActMotionSpec motion;
    restest::ActClipSpec clip;
    clip.x = cx, clip.y = cy, clip.w = w, clip.h = h;
    motion.clips.assign(clips, clip);
    motion.anchors = {{ax, ay, 0}};
    act.actions.push_back({motion});
    act.delays.push_back(4.0f);
  }
  dir.WriteFile("data/sprite/" + name + ".act", restest::MakeAct(act));
}

void WriteDressedLayers(testsupport::TempDir& dir) {
  auto body = [&](const std::string& name, std::array<uint8_t, 3> cloth) {
    // A torso in its colour over dark legs; the neck anchor at its top.
    WriteLayer(dir, name, 20, 30, 0, -15, 0, -30, {cloth, {50, 40, 40}}, [](int x, int y) -> uint8_t {
      if (y < 18) return (x >= 2 && x <= 17) ? 1 : 0;
      return (x >= 4 && x <= 8) || (x >= 11 && x <= 15) ? 2 : 0;
    });
  };
  body("body_red", {200, 50, 50});
  body("body_blue", {50, 90, 210});
  body("body_green", {60, 160, 70});
  // A round head with dark hair on top; its anchor at the chin.
  WriteLayer(
      dir, "head", 16, 16, 0, -8, 0, 0, {{245, 210, 180}, {60, 40, 30}},
      [](int x, int y) -> uint8_t {
        const float dx = (float(x) - 7.5f) / 8.0f, dy = (float(y) - 7.5f) / 8.0f;
        if (dx * dx + dy * dy > 1.0f) return 0;
        return y < 6 ? 2 : 1;
      },
      2);
  // A yellow crown, a grey sword, a brown shield and a purple cape.
  WriteLayer(dir, "crown", 14, 6, 0, -17, 0, 0, {{240, 200, 30}}, [](int x, int y) -> uint8_t {
    return (y >= 3 || x % 4 == 1) ? 1 : 0;
  });
  WriteLayer(dir, "sword", 4, 30, 13, -22, 0, -30, {{200, 200, 210}, {110, 80, 40}}, [](int, int y) -> uint8_t {
    return y < 22 ? 1 : 2;
  });
  WriteLayer(dir, "shield", 10, 14, -13, -14, 0, -30, {{150, 100, 50}, {230, 200, 60}}, [](int x, int y) -> uint8_t {
    return (x == 0 || x == 9 || y == 0 || y == 13) ? 2 : 1;
  });
  WriteLayer(dir, "cape", 22, 24, 0, -16, 0, -30, {{120, 50, 150}}, [](int, int) -> uint8_t { return 1; });
  // An NPC: a tall white-robed figure.
  WriteLayer(dir, "sage", 18, 44, 0, -22, 0, 0, {{235, 235, 240}, {245, 210, 180}}, [](int x, int y) -> uint8_t {
    if (y < 12) return (x >= 4 && x <= 13) ? 2 : 0;
    return (x >= 1 && x <= 16) ? 1 : 0;
  });
  // The dropped item: a red apple with a green leaf.
  WriteLayer(dir, "apple", 10, 10, 0, -5, 0, 0, {{210, 30, 30}, {40, 160, 40}}, [](int x, int y) -> uint8_t {
    if (y < 2) return x >= 5 && x <= 7 ? 2 : 0;
    const float dx = (float(x) - 4.5f) / 5.0f, dy = (float(y) - 5.5f) / 4.5f;
    return dx * dx + dy * dy <= 1.0f ? 1 : 0;
  });
}

TEST_F(MapViewToolTest, DressedCharactersAnNpcAndADroppedItemLookAsTheirGolden) {
  WriteMap();
  FlattenGround(dir);
  dir.MakeDir("data/sprite");
  WriteShadowSprite(dir);
  WriteDressedLayers(dir);
  const std::string out = dir.Join("dressed.png");
  ASSERT_EQ(Run({dir.Path(), "hill.rsw", "--frames", "20", "--png", out, "--size", "320x240",
                 "--pc", "7", "10", "0", "32", "body=body_red,head=head,acc1=crown,weapon=sword,shield=shield",
                 "--pc", "10", "8", "4", "32", "body=body_blue,head=head,weapon=sword,robe=cape",
                 "--pc", "13", "10", "2", "0", "body=body_green,head=head,acc1=crown,robe=cape",
                 "--npc", "sage", "10", "13", "0", "--item", "apple", "10", "11"}),
            0)
      << err;
  auto actual = texttest::ReadPng(out);
  ASSERT_TRUE(actual);
  const std::string golden = std::string(TIRNAVEL_WORLD_TEST_DATA) + "/mapview_dressed.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(texttest::WritePng(golden, *actual));
  }
  auto expected = texttest::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  const int different = texttest::CountDifferentPixels(*actual, *expected, 12);
  if (different != 0) texttest::WritePng("mapview_dressed.actual.png", *actual);
  EXPECT_LE(different, actual->width * actual->height / 100) << "see mapview_dressed.actual.png";
}

// A body whose row of eight directions shows each direction in a colour of
// its own, with a white mark on the side it faces (none for the back).
const std::array<uint8_t, 3> kFacingColours[8] = {{230, 40, 40},  {240, 140, 20}, {240, 230, 30},
                                                  {40, 200, 230}, {40, 60, 220},  {150, 40, 200},
                                                  {240, 80, 180}, {0, 160, 140}};

void WriteFacingBody(testsupport::TempDir& dir) {
  std::vector<uint8_t> palette(1024, 0);
  palette[0] = 255, palette[2] = 255;
  for (size_t d = 0; d < 8; ++d)
    for (size_t k = 0; k < 3; ++k) palette[4 * (d + 1) + k] = kFacingColours[d][k];
  palette[4 * 9] = palette[4 * 9 + 1] = palette[4 * 9 + 2] = 255;
  std::vector<restest::SprIndexed> images;
  for (int d = 0; d < 8; ++d) {
    restest::SprIndexed image;
    image.w = 20, image.h = 30;
    image.pixels.assign(20 * 30, uint8_t(d + 1));
    const int markX = d == 0 ? 8 : (d < 4 ? 1 : 15);
    if (d != 4)
      for (int y = 4; y < 9; ++y)
        for (int x = markX; x < markX + 4; ++x) image.pixels[size_t(y) * 20 + size_t(x)] = 9;
    images.push_back(image);
  }
  dir.WriteFile("data/sprite/body_facing.spr", restest::MakeSpr(0x201, images, {}, palette));
  restest::ActSpec act;
  for (int a = 0; a < 40; ++a) {
    restest::ActMotionSpec motion;
    restest::ActClipSpec clip;
    clip.x = 0, clip.y = -15, clip.w = 20, clip.h = 30;
    clip.index = a % 8;
    motion.clips = {clip};
    motion.anchors = {{0, -30, 0}};
    act.actions.push_back({motion});
    act.delays.push_back(4.0f);
  }
  dir.WriteFile("data/sprite/body_facing.act", restest::MakeAct(act));
}

// Pixels of a picture's column range within 40 of a colour in every channel.
int CountNear(const texttest::Image& image, int x0, int x1, const std::array<uint8_t, 3>& colour) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = image.At(x, y);
      const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
      if (std::abs(r - colour[0]) <= 40 && std::abs(g - colour[1]) <= 40 && std::abs(b - colour[2]) <= 40) ++n;
    }
  return n;
}

// A character given DIR faces that way: its action row DIR is drawn (2 faces
// left on screen, 6 right; the default camera looks north).
TEST_F(MapViewToolTest, CharactersFaceTheDirectionTheyAreGiven) {
  WriteMap();
  FlattenGround(dir);
  dir.MakeDir("data/sprite");
  WriteShadowSprite(dir);
  WriteFacingBody(dir);
  const std::string out = dir.Join("facing.png");
  std::vector<std::string> args = {dir.Path(), "hill.rsw", "--frames", "4", "--png", out, "--size", "480x240"};
  for (int d = 0; d < 8; ++d) {
    for (const std::string& a : {std::string("--pc"), std::to_string(3 + 2 * d), std::string("10"), std::to_string(d),
                                 std::string("0"), std::string("body=body_facing")})
      args.push_back(a);
  }
  ASSERT_EQ(Run(args), 0) << err;
  auto actual = texttest::ReadPng(out);
  ASSERT_TRUE(actual);
  // Each character shows its own direction's colour, never its mirror's.
  std::vector<int> shown(8);
  for (int d = 0; d < 8; ++d) shown[size_t(d)] = CountNear(*actual, 0, actual->width, kFacingColours[d]);
  for (int d = 0; d < 8; ++d) EXPECT_GT(shown[size_t(d)], 100) << "direction " << d;
  // Left half: directions 0-3 (cells 3-9), right half: 4-7; the pairs 1/7, 2/6, 3/5 apart.
  const int half = actual->width / 2;
  for (int d : {1, 2, 3}) {
    EXPECT_GT(CountNear(*actual, 0, half, kFacingColours[d]), 100) << "direction " << d;
    EXPECT_EQ(CountNear(*actual, half, actual->width, kFacingColours[d]), 0) << "direction " << d;
  }
  const std::string golden = std::string(TIRNAVEL_WORLD_TEST_DATA) + "/mapview_facing.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(texttest::WritePng(golden, *actual));
  }
  auto expected = texttest::ReadPng(golden);
  if (!expected) texttest::WritePng("mapview_facing.actual.png", *actual);
  ASSERT_TRUE(expected) << golden;
  const int different = texttest::CountDifferentPixels(*actual, *expected, 12);
  if (different != 0) texttest::WritePng("mapview_facing.actual.png", *actual);
  EXPECT_LE(different, actual->width * actual->height / 100) << "see mapview_facing.actual.png";
}

TEST_F(MapViewToolTest, AUnitOfKind209ShowsItsCreatorsImage) {
  WriteMap();
  FlattenGround(dir);
  dir.MakeDir("data/sprite");
  WriteShadowSprite(dir);
  WriteDressedLayers(dir);
  const std::vector<std::string> scene = {dir.Path(), "hill.rsw", "--frames", "4", "--size", "320x240",
                                          "--pc", "7", "10", "0", "0", "body=body_red,head=head,acc1=crown"};
  const std::string alone = dir.Join("alone.png"), imaged = dir.Join("imaged.png");
  std::vector<std::string> withoutUnit = scene, withUnit = scene;
  withoutUnit.insert(withoutUnit.end(), {"--png", alone});
  withUnit.insert(withUnit.end(), {"--png", imaged, "--unit", "209", "13", "10"});
  ASSERT_EQ(Run(withoutUnit), 0) << err;
  ASSERT_EQ(Run(withUnit), 0) << err;
  auto before = texttest::ReadPng(alone);
  auto actual = texttest::ReadPng(imaged);
  ASSERT_TRUE(before && actual);
  // The copy of the character stands at the unit, half transparent.
  EXPECT_GT(texttest::CountDifferentPixels(*before, *actual, 12), 150);
  const std::string golden = std::string(TIRNAVEL_WORLD_TEST_DATA) + "/mapview_caster_image.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(texttest::WritePng(golden, *actual));
  }
  auto expected = texttest::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  const int different = texttest::CountDifferentPixels(*actual, *expected, 12);
  if (different != 0) texttest::WritePng("mapview_caster_image.actual.png", *actual);
  EXPECT_LE(different, actual->width * actual->height / 100) << "see mapview_caster_image.actual.png";
}

TEST_F(MapViewToolTest, AMapThatCannotBeLoadedEndsWithItsError) {
  WriteMap();
  dir.WriteFile("data/hill.gat", std::string("not a cell attribute file"));
  EXPECT_EQ(Run({dir.Path(), "hill.rsw"}), 1);
  EXPECT_NE(err.find(Utf8(u8"attr 파일 읽기에 실패")), std::string::npos) << err;
  EXPECT_EQ(Run({dir.Path(), "absent.rsw"}), 1);
  EXPECT_NE(err.find(Utf8(u8"world에 NULL값이 들어왔습니다")), std::string::npos) << err;
  EXPECT_EQ(Run({dir.Path()}), 2);
}

}  // namespace

namespace {

// The digit sprite of the numbers: one action whose motions 0 to 9 are the
// digits (a 3 x 5 font drawn three times larger, white to take the number's
// colour), 10 a "k" and 11 an "m".
void WriteDigitSprite(testsupport::TempDir& dir) {
  static const char* const kFont[12] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                        "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                        "111101111101111", "111101111001111", "100101110101101", "000111111101101"};
  std::vector<restest::SprIndexed> images;
  for (const char* glyph : kFont) {
    restest::SprIndexed image;
    image.w = 11, image.h = 17;
    image.pixels.assign(11 * 17, 0);
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 11; ++x) {
        const int gx = (x - 1) / 3, gy = (y - 1) / 3;
        const bool inside = x >= 1 && y >= 1 && gx < 3 && gy < 5 && glyph[gy * 3 + gx] == '1';
        image.pixels[size_t(y) * 11 + size_t(x)] = inside ? 1 : 0;
      }
    images.push_back(image);
  }
  std::vector<uint8_t> palette(1024, 0);
  palette[0] = 255, palette[2] = 255;
  palette[4] = palette[5] = palette[6] = 255;
  dir.WriteFile("data/sprite/digits.spr", restest::MakeSpr(0x201, images, {}, palette));
  restest::ActSpec act;
  std::vector<restest::ActMotionSpec> motions(12);
  for (int m = 0; m < 12; ++m) {
    restest::ActClipSpec clip;
    clip.x = 0, clip.y = -8, clip.w = 11, clip.h = 17;
    clip.index = m;
    motions[size_t(m)].clips = {clip};
  }
  act.actions.push_back(motions);
  act.delays.push_back(4.0f);
  dir.WriteFile("data/sprite/digits.act", restest::MakeAct(act));
}

// The stun mark: three yellow diamonds in a row.
void WriteStunSprite(testsupport::TempDir& dir) {
  restest::SprIndexed image;
  image.w = 36, image.h = 12;
  image.pixels.assign(36 * 12, 0);
  for (int star = 0; star < 3; ++star)
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x)
        if (std::abs(2 * x - 11) + std::abs(2 * y - 11) <= 12) image.pixels[size_t(y) * 36 + size_t(star * 12 + x)] = 1;
  std::vector<uint8_t> palette(1024, 0);
  palette[0] = 255, palette[2] = 255;
  palette[4] = 255, palette[5] = 230, palette[6] = 40;
  // The folder's name on disk is UTF-8.
  const std::string folder = "data/sprite/" + std::string(reinterpret_cast<const char*>(u8"이팩트"));
  dir.MakeDir(folder);
  dir.WriteFile(folder + "/Status-stun.spr", restest::MakeSpr(0x201, {image}, {}, palette));
  restest::ActSpec act;
  restest::ActMotionSpec motion;
  restest::ActClipSpec clip;
  clip.x = 0, clip.y = -6, clip.w = 36, clip.h = 12;
  motion.clips = {clip};
  act.actions = {{motion}};
  act.delays = {4.0f};
  dir.WriteFile(folder + "/Status-stun.act", restest::MakeAct(act));
}

}  // namespace

// Red attacks blue with a multi-hit of three: blue shows each hit's damage
// and the running total over it; yellow wears the stun mark.
TEST_F(MapViewToolTest, HitNumbersAndAStunMarkLookAsTheirGolden) {
  WriteMap();
  FlattenGround(dir);
  dir.MakeDir("data/sprite");
  WriteShadowSprite(dir);
  WriteDigitSprite(dir);
  WriteStunSprite(dir);
  WriteWalkerSprite(dir, "red", 220, 40, 40);
  WriteWalkerSprite(dir, "blue", 40, 80, 230);
  WriteWalkerSprite(dir, "yellow", 240, 210, 30);
  const std::string out = dir.Join("hits.png");
  ASSERT_EQ(Run({dir.Path(), "hill.rsw", "--frames", "14", "--png", out, "--size", "320x240", "--walker", "red", "8",
                 "10", "8", "10", "--walker", "blue", "11", "10", "11", "10", "--walker", "yellow", "10", "6", "10",
                 "6", "--attack", "0", "1", "3690", "3", "--msg", "2", "71"}),
            0)
      << err;
  auto actual = texttest::ReadPng(out);
  ASSERT_TRUE(actual);
  const std::string golden = std::string(TIRNAVEL_WORLD_TEST_DATA) + "/mapview_hits.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(texttest::WritePng(golden, *actual));
  }
  auto expected = texttest::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  const int different = texttest::CountDifferentPixels(*actual, *expected, 12);
  if (different != 0) texttest::WritePng("mapview_hits.actual.png", *actual);
  EXPECT_LE(different, actual->width * actual->height / 100) << "see mapview_hits.actual.png";
  // The mark is small beside the tolerance: its own colour must be there
  // (the walkers' yellow is darker).
  int markPixels = 0;
  for (const uint32_t p : actual->pixels) {
    const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
    if (std::abs(r - 255) <= 6 && std::abs(g - 230) <= 6 && std::abs(b - 40) <= 6) ++markPixels;
  }
  EXPECT_GE(markPixels, 40) << "the stun mark is not drawn; see mapview_hits.actual.png";
}

namespace {

// A glyph sheet of 8 x 8 cells of 32 pixels: each glyph a ring in a colour
// of its cell (even cells crossed by a bar), magenta (clear) around it.
std::vector<uint8_t> GlyphSheet() {
  std::vector<uint32_t> pixels(256 * 256, 0xFF00FFu);
  for (int cell = 0; cell < 64; ++cell) {
    const uint32_t colour = 0xFF000000u | (uint32_t(120 + (cell * 37) % 136) << 16) |
                            (uint32_t(220 - (cell * 53) % 120) << 8) | uint32_t(255 - (cell * 29) % 100);
    const int x0 = 32 * (cell % 8), y0 = 32 * (cell / 8);
    for (int y = 4; y < 28; ++y)
      for (int x = 3; x < 29; ++x) {
        const bool edge = y < 9 || y >= 23 || x < 8 || x >= 24;
        const bool bar = cell % 2 == 0 && y >= 14 && y < 18;
        if (edge || bar) pixels[size_t(y0 + y) * 256 + size_t(x0 + x)] = colour & 0xFFFFFFu;
      }
  }
  return restest::MakeBmp24(256, 256, pixels);
}

// The cast marker: a ring with a cross, clear elsewhere.
std::vector<uint8_t> MarkerTexture() {
  std::vector<uint32_t> pixels(64 * 64, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = float(x) - 31.5f, dy = float(y) - 31.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      if ((r > 24.0f && r < 30.0f) || std::fabs(dx) < 2.0f || std::fabs(dy) < 2.0f)
        pixels[size_t(y) * 64 + size_t(x)] = r < 30.0f ? 0xFF60C0FFu : 0;
    }
  return restest::MakeTga(64, 64, 32, false, pixels);
}

}  // namespace

TEST_F(MapViewToolTest, AGroundUnitATextAndACastMarkerLookAsTheirGolden) {
  WriteMap();
  FlattenGround(dir);
  dir.MakeDir("data/sprite");
  dir.MakeDir("data/texture/effect");
  WriteShadowSprite(dir);
  dir.WriteFile("data/texture/effect/alpabet.bmp", GlyphSheet());
  dir.WriteFile("data/texture/effect/magic_target.tga", MarkerTexture());
  // The unit's carried effect: an orange flame, thirty motions long.
  {
    restest::SprIndexed image;
    image.w = 16, image.h = 24;
    image.pixels.assign(size_t(16) * 24, 0);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 16; ++x) {
        const float dx = (float(x) - 7.5f) / 8.0f, dy = (float(y) - 15.0f) / 9.0f;
        if (dx * dx + dy * dy <= 1.0f || (y < 12 && std::fabs(dx) < float(y) / 14.0f))
          image.pixels[size_t(y) * 16 + size_t(x)] = y < 10 ? 2 : 1;
      }
    std::vector<uint8_t> palette(1024, 0);
    palette[4] = 255, palette[5] = 120, palette[6] = 20;
    palette[8] = 255, palette[9] = 220, palette[10] = 60;
    dir.WriteFile("data/sprite/unit_effect.spr", restest::MakeSpr(0x201, {image}, {}, palette));
    restest::ActSpec act;
    std::vector<restest::ActMotionSpec> motions;
    for (int m = 0; m < 30; ++m) {
      restest::ActMotionSpec motion;
      restest::ActClipSpec clip;
      clip.x = 0, clip.y = -12, clip.w = 16, clip.h = 24;
      motion.clips = {clip};
      motions.push_back(motion);
    }
    act.actions = {motions};
    act.delays = {4.0f};
    dir.WriteFile("data/sprite/unit_effect.act", restest::MakeAct(act));
  }
  const std::string out = dir.Join("ground.png");
  ASSERT_EQ(Run({dir.Path(), "hill.rsw", "--frames", "6", "--png", out, "--size", "320x240", "--text", "Tirnavel 39",
                 "10", "10", "--scope", "11", "15", "6", "--unit", "126", "6", "13", "--unit-effect",
                 "sprite\\unit_effect"}),
            0)
      << err;
  auto actual = texttest::ReadPng(out);
  ASSERT_TRUE(actual);
  const std::string golden = std::string(TIRNAVEL_WORLD_TEST_DATA) + "/mapview_ground.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(texttest::WritePng(golden, *actual));
  }
  auto expected = texttest::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  const int different = texttest::CountDifferentPixels(*actual, *expected, 12);
  if (different != 0) texttest::WritePng("mapview_ground.actual.png", *actual);
  EXPECT_LE(different, actual->width * actual->height / 100) << "see mapview_ground.actual.png";
}

// The map viewer places the boards of the folder's sign-board table as the
// map entry does: the sprite board on this map shows at its cell, the bitmap
// board is placed (without a window in the tool), the other map's board and
// the failing entry are not.
TEST_F(MapViewToolTest, SignBoardsOfTheMapStandOnIt) {
  WriteMap();
  FlattenGround(dir);
  dir.MakeDir("data/sprite");
  WriteShadowSprite(dir);
  WriteWalkerSprite(dir, "post", 200, 150, 60);
  dir.MakeDir("data/LuaFiles514/Lua Files");
  dir.WriteFile("data/LuaFiles514/Lua Files/SignBoardList_F.lua",
                "function GetSignBoardListTable(i)\n"
                "  local e = SignBoardList[i]\n"
                "  if e[1] == 'boom' then error('broken entry') end\n"
                "  return e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]\n"
                "end\n");
  dir.WriteFile("data/LuaFiles514/Lua Files/SignBoardList.lua",
                "SignBoardList = {\n"
                "  { '', 0, 0, 3, 1, 'default.bmp', '', '' },\n"
                "  { 'HILL', 10, 10, 3, 2, 'post.spr' },\n"
                "  { 'boom', 10, 10, 3, 2, 'post' },\n"
                "  { 'hill', 4, 4, 8, 1, 'poster.bmp' },\n"
                "  { 'valley', 10, 10, 3, 2, 'post' },\n"
                "}\n");
  const std::string plain = dir.Join("plain.png"), boards = dir.Join("boards.png");
  ASSERT_EQ(Run({dir.Path(), "hill.rsw", "--frames", "2", "--png", plain, "--size", "320x240"}), 0) << err;
  ASSERT_EQ(Run({dir.Path(), "hill.rsw", "--frames", "2", "--png", boards, "--size", "320x240", "--signboards"}), 0)
      << err;
  EXPECT_NE(err.find("2 of 3 sign boards placed"), std::string::npos) << err;
  auto without = texttest::ReadPng(plain), with = texttest::ReadPng(boards);
  ASSERT_TRUE(without && with);
  // The post (24 x 48 at the map's centre, about half of it drawn) shows;
  // nothing else changes.
  const int different = texttest::CountDifferentPixels(*with, *without, 12);
  if (different <= 100 || different >= 24 * 48) texttest::WritePng("mapview_signboards.actual.png", *with);
  EXPECT_GT(different, 100) << "see mapview_signboards.actual.png";
  EXPECT_LT(different, 24 * 48) << "see mapview_signboards.actual.png";
}
