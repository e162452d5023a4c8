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
#include "WorldMapFixtures.h"

namespace {

using maptest::GndSpec;

// The tool writes its messages in UTF-8.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// A 24-bit BMP of one colour with a darker 2-pixel grid line.
std::vector<uint8_t> Bmp(int size, uint32_t rgb, uint32_t lineRgb) {
  restest::Bytes b;
  const int rowBytes = size * 3;
  b.Raw("BM").U32(uint32_t(54 + rowBytes * size)).U32(0).U32(54);
  b.U32(40).I32(size).I32(size).U16(1).U16(24).U32(0).U32(uint32_t(rowBytes * size)).U32(2835).U32(2835).U32(0).U32(0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint32_t c = (x < 2 || y < 2) ? lineRgb : rgb;
      b.U8(uint8_t(c)).U8(uint8_t(c >> 8)).U8(uint8_t(c >> 16));
    }
  return b.data;
}

class MapViewToolTest : public ::testing::Test {
 protected:
  void WriteMap() {
    dir.MakeDir("data/texture");
    dir.WriteFile("data/texture/grass.bmp", Bmp(32, 0x3C8C32, 0x2E6E28));
    dir.WriteFile("data/texture/sand.bmp", Bmp(32, 0xD2B478, 0xB09060));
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
