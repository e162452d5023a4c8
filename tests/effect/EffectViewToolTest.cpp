// The effect viewer run on a synthetic ".str" clip written by the test: a
// ring texture on one layer that grows and fades over 60 frames, looked at
// through the composed client's effect ports and the GL back end. The drawn
// frames lie side by side; the first shows the ring bright at the cell's
// centre, the last only faintly. An id without an effect class ends the tool.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PngImage.h"
#include "TempDir.h"
#include "ToolRun.h"

#ifdef EFFECTVIEW_TOOL

namespace {

struct Writer {
  std::vector<uint8_t> data;
  Writer& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) data.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  Writer& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  Writer& F32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return U32(v);
  }
  Writer& Name(const std::string& s, size_t field) {
    for (size_t i = 0; i < field; ++i) data.push_back(i < s.size() ? uint8_t(s[i]) : 0);
    return *this;
  }
};

// A 24-bit BMP of a yellow ring on black.
std::vector<uint8_t> RingBmp(int size) {
  Writer b;
  const int rowBytes = size * 3;
  b.data = {'B', 'M'};
  b.U32(uint32_t(54 + rowBytes * size)).U32(0).U32(54);
  b.U32(40).I32(size).I32(size).U32(1 | (24 << 16)).U32(0).U32(uint32_t(rowBytes * size)).U32(2835).U32(2835);
  b.U32(0).U32(0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x - size / 2.0f + 0.5f, y - size / 2.0f + 0.5f) / (size / 2.0f);
      const float v = std::max(0.0f, 1.0f - std::fabs(d - 0.7f) * 5.0f);
      b.data.push_back(0), b.data.push_back(uint8_t(200 * v)), b.data.push_back(uint8_t(255 * v));
    }
  return b.data;
}

// One key frame (124 bytes): frame, kind, position, texture rectangle, the
// corners (round the quad from the top left), texture frame, animation,
// angle, colour, blends.
void Key(Writer& w, int32_t frame, int32_t kind, float x, float y, float uSize, float corner, float angle, float alpha) {
  w.I32(frame).I32(kind).F32(x).F32(y).F32(0).F32(0).F32(uSize).F32(uSize);
  for (int i = 0; i < 4; ++i) w.F32(0);
  const float cx[4] = {-corner, corner, corner, -corner}, cy[4] = {-corner, -corner, corner, corner};
  for (float v : cx) w.F32(v);
  for (float v : cy) w.F32(v);
  w.F32(0).I32(0).F32(0).F32(angle);
  const float colour = kind == 0 ? 255.0f : 0.0f;
  w.F32(colour).F32(colour).F32(colour).F32(alpha);
  w.I32(5).I32(2).I32(0);
}

std::vector<uint8_t> RingClip() {
  Writer w;
  w.Name("STRM", 4).U32(148).I32(0).I32(60).U32(2);
  for (int i = 0; i < 4; ++i) w.U32(0);
  w.U32(0).U32(0);  // layer 0: no textures, no keys
  w.U32(1).Name("ring.bmp", 128).U32(3);
  Key(w, 0, 0, 320, 240, 1, 20, 0, 255);
  Key(w, 0, 1, 0, 0, 0, 2, 8, -4);
  Key(w, 60, 1, 0, 0, 0, 0, 0, 0);
  return w.data;
}

class EffectViewToolTest : public ::testing::Test {
 protected:
  int Run(const std::vector<std::string>& args) { return testsupport::RunTool(EFFECTVIEW_TOOL, args, dir).exitCode; }
  // The brightest red value in a square around the centre of a drawn frame.
  static int Brightest(const pngimage::Image& sheet, int cell, int width, int height) {
    int best = 0;
    const int ox = (cell % 4) * width, oy = (cell / 4) * height;
    for (int y = oy + height / 4; y < oy + 3 * height / 4; ++y)
      for (int x = ox + width / 4; x < ox + 3 * width / 4; ++x)
        best = std::max(best, int(sheet.pixels[size_t(y) * sheet.width + x] >> 16 & 0xFF));
    return best;
  }
  testsupport::TempDir dir;
};

TEST_F(EffectViewToolTest, DrawsTheClipsFramesSideBySide) {
  dir.WriteFile("data/texture/effect/sample/ring/ring.bmp", RingBmp(64));
  dir.WriteFile("data/texture/effect/sample/ring/ring.str", RingClip());
  const std::string out = dir.Join("ring.png");
  ASSERT_EQ(Run({dir.Path(), "1412", "--str", "sample/ring/ring.str", "--frames", "60", "--step", "15", "--png", out,
                 "--size", "160x120"}),
            0);
  auto sheet = pngimage::ReadPng(out);
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->width, 4 * 160);
  EXPECT_EQ(sheet->height, 120);
  const int first = Brightest(*sheet, 0, 160, 120), last = Brightest(*sheet, 3, 160, 120);
  EXPECT_GT(first, 200);
  EXPECT_LT(last, first / 2);
  EXPECT_GT(last, 0);

  EXPECT_EQ(Run({dir.Path(), "60001", "--png", out}), 1);  // beyond the effect ids
  EXPECT_EQ(Run({dir.Path()}), 2);
}

// Without game data: the synthetic fixture's marked textures, one-layer clips
// and numbered sprite; the dump tells alive state and primitives by flags.
TEST_F(EffectViewToolTest, SyntheticRunsDumpAliveStateAndPrimitivesByDrawFlags) {
  const std::string out = dir.Join("chain.png");
  testsupport::ToolRun run = testsupport::RunTool(
      EFFECTVIEW_TOOL, {"--synthetic", "1024", "--frames", "3", "--step", "2", "--png", out, "--dump"}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("frame 1 alive 1 5:1200\n"), std::string::npos) << run.out;
  auto sheet = pngimage::ReadPng(out);
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->width, 2 * 320);

  // A play-once sprite ends: its dump shows it alive, then gone.
  run = testsupport::RunTool(EFFECTVIEW_TOOL, {"--synthetic", "1231", "--frames", "50", "--dump"}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("frame 0 alive 1 257:1\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("frame 49 alive 0 -\n"), std::string::npos) << run.out;

  // An id without a class of its own runs as a skill effect on owner 7: its
  // dump adds a line per primitive (kind, age, alpha, triangles queued). The
  // fire arrows drop their first bolt at frame 12.
  run = testsupport::RunTool(EFFECTVIEW_TOOL, {"--synthetic", "31", "--frames", "13", "--dump"}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("frame 11 alive 1 prims 2 "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  prim kind 16 age 1 alpha 254 triangles 4\n"), std::string::npos) << run.out;

  // "all" needs a folder; an id beyond the effect ids ends the tool.
  EXPECT_EQ(Run({"--synthetic", "all"}), 2);
  EXPECT_EQ(Run({"--synthetic", "60001"}), 1);
}

// One primitive kind with record fields from a file, on the null device: every
// frame is dumped with the primitive's triangles; the shipped fixtures run 120
// frames clean (no NaN or infinite position), and a field the tool does not
// know, a bad value or an unknown device ends it.
TEST_F(EffectViewToolTest, PrimitiveKindsRunWithTheirFieldsOnTheNullDevice) {
  const std::string fixtures = std::string(TIRNAVEL_EFFECT_TEST_DATA) + "/../../../tools/effectview/prims/";
  const std::pair<const char*, const char*> kinds[] = {{"127", "glow_trail"}, {"77", "halo"},
                                                       {"149", "glow_wall"},  {"136", "light_helix"},
                                                       {"102", "electric_arc"}, {"104", "shield_dome"}};
  for (const auto& [kind, name] : kinds) {
    testsupport::ToolRun run = testsupport::RunTool(
        EFFECTVIEW_TOOL, {"--prim", kind, "--fields", fixtures + name + ".txt", "--device", "null", "--frames", "120"},
        dir);
    ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err;
    EXPECT_EQ(run.err.find("NaN"), std::string::npos) << name;
    EXPECT_NE(run.out.find("frame 119 alive 1 prims 1 "), std::string::npos) << name << run.out.substr(0, 400);
    EXPECT_NE(run.out.find(std::string("  prim kind ") + kind + " age 60 "), std::string::npos) << name;
  }
  const std::pair<const char*, const char*> bad[] = {
      {"ring0.nothing = 1\n", "unknown field \"ring0.nothing\""},
      {"life = 12x\n", "bad value \"12x\""},
      {"ring4.alpha = 1\n", "unknown field"},
      {"ring0.pointHeight[21] = 1\n", "unknown field"},
      {"# fine\nradius\n", "line 2"},
      {"radius = nan\n", "bad value"}};
  for (const auto& [text, said] : bad) {
    dir.WriteFile("bad.txt", std::vector<uint8_t>(text, text + std::strlen(text)));
    testsupport::ToolRun run = testsupport::RunTool(
        EFFECTVIEW_TOOL, {"--prim", "102", "--fields", dir.Join("bad.txt"), "--device", "null"}, dir);
    EXPECT_EQ(run.exitCode, 1) << text;
    EXPECT_NE(run.err.find(said), std::string::npos) << text << run.err;
  }
  EXPECT_EQ(Run({"--prim", "102", "--device", "vulkan"}), 2);
  EXPECT_EQ(Run({"--prim", "102", "105"}), 2);
}

// Golden pictures, made once and looked at: the grey square (991), the map
// chain (1024), the magic floor (1025), and the skill effects Magnum Break
// (17: the spreading rings and the burst sphere), Ice Spikes (27: shards
// marching toward the target) and Fire Arrow (31: bolts falling on the
// target, sparks after them), each at frames 0 and 30 over a
// half-transparent grey ground. The floor's discs blend by destination alpha
// (7): on a back buffer without alpha that reads 1, so they add to the ground
// in full, whatever alpha the ground was drawn with.
// TIRNAVEL_UPDATE_GOLDEN=1 writes the pictures anew.
TEST_F(EffectViewToolTest, GoldenPicturesOverAGround) {
  for (const char* id : {"991", "1024", "1025", "17", "27", "31"}) {
    const std::string name = std::string("effect_") + id + ".png";
    const std::string out = dir.Join(name);
    ASSERT_EQ(Run({"--synthetic", id, "--frames", "31", "--step", "30", "--png", out, "--size", "160x120",
                   "--background"}),
              0)
        << id;
    auto actual = pngimage::ReadPng(out);
    ASSERT_TRUE(actual.has_value()) << id;
    const std::string golden = std::string(TIRNAVEL_EFFECT_TEST_DATA) + "/" + name;
    if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
      ASSERT_TRUE(pngimage::WritePng(golden, *actual));
    }
    auto expected = pngimage::ReadPng(golden);
    ASSERT_TRUE(expected.has_value()) << golden;
    ASSERT_EQ(actual->width, expected->width);
    ASSERT_EQ(actual->height, expected->height);
    int different = 0;
    for (size_t i = 0; i < actual->pixels.size(); ++i) {
      for (int shift : {0, 8, 16}) {
        if (std::abs(int(actual->pixels[i] >> shift & 0xFF) - int(expected->pixels[i] >> shift & 0xFF)) > 12) {
          ++different;
          break;
        }
      }
    }
    EXPECT_LE(different, int(actual->pixels.size()) / 100) << id << ": see " << out;
  }
}

}  // namespace

#endif
