/*
 * Checks that CGndRes reads ground files of versions 1.7 to 1.10 value by value and refuses older,
 * foreign, cut or overflowing ones. A test takes the description built by Sample, changes what it
 * needs, has MakeGnd turn it into bytes and loads them through the resource manager with LoadGnd.
 * The loaded object is then compared with the same description, so expected values are seldom
 * written twice. The versions differ here in their water data: none in 1.7, shared settings with
 * separate levels in 1.8, full settings for each part in 1.9, and only the grid size in 1.10.
 */
#include <gtest/gtest.h>

#include <array>

#include "ResTestSupport.h"
#include "WorldMapFixtures.h"
#include "resource/GndRes.h"
#include "resource/ResMgr.h"

namespace {

using maptest::GndSpec;
using maptest::GndWaterSpec;
using maptest::MakeGnd;

class GndResTest : public restest::ResTest {
 protected:
  // Unloads everything first, because all cases use the same name and a cached ground from an
  // earlier call could otherwise answer for the new bytes. The file is written as "test.gnd" and
  // requested as "Test.GND", so each load also depends on names matching without regard to case.
  // Gives null when the load fails.
  CGndRes* LoadGnd(const std::vector<uint8_t>& bytes, const char* name = "Test.GND") {
    mgr.UnloadAll();
    WriteData("test.gnd", bytes);
    return mgr.GetAs<CGndRes>(name);
  }
  // A 3 x 2 ground with two textures, two lightmaps and three surfaces.
  static GndSpec Sample(uint8_t minor) {
    GndSpec s;
    s.minor = minor;
    s.width = 3;
    s.height = 2;
    s.zoom = 12.5f;
    s.nameLength = 12;
    s.names = {"grass.bmp", "wall_stone_1"};  // the second fills its 12 bytes, no NUL
    for (int k = 0; k < 2; ++k) {
      std::array<uint8_t, 256> lm;
      // The values wrap at 256 and the two tables differ by 101 at each index, so a lightmap read
      // from the wrong offset cannot compare equal.
      for (int i = 0; i < 256; ++i) lm[size_t(i)] = uint8_t(i * 3 + k * 101);
      s.lightmaps.push_back(lm);
    }
    s.lightmapExtra = {8, 8, 1};
    for (int k = 0; k < 3; ++k) {
      GndSpec::Surface f;
      for (int i = 0; i < 4; ++i) {
        f.u[i] = 0.1f * float(i + k);
        f.v[i] = 0.2f * float(i) - float(k);
      }
      f.texture = int16_t(k % 2);
      // Indices from 0xFFF0 up have the top bit set; reading the field as a signed 16-bit number
      // would turn them negative and fail the comparison.
      f.lightmap = uint16_t(0xFFF0 + k);
      f.colour[0] = uint8_t(10 + k);
      f.colour[1] = 20;
      f.colour[2] = 30;
      f.colour[3] = 255;
      s.surfaces.push_back(f);
    }
    for (uint32_t i = 0; i < s.width * s.height; ++i) {
      GndSpec::Cube c;
      // Each corner height is unique in the map: cube 4 holds 40, 41, 42 and 43. A wrong record
      // size, row order or corner order therefore shows up.
      for (int k = 0; k < 4; ++k) c.h[k] = float(i) * 10.0f + float(k);
      c.top = int32_t(i % 3);
      c.front = i == 4 ? -1 : 1;
      c.right = i == 5 ? 3 : 2;  // 3 is not below the surface count
      s.cubes.push_back(c);
    }
    return s;
  }
  CResMgr& mgr = resources_;
};

TEST_F(GndResTest, Version17ReadsEveryBlockInPlace) {
  int type = mgr.FindType("gnd");
  ASSERT_GE(type, 0);
  EXPECT_EQ(mgr.GetTypeFolder(type), "");
  GndSpec spec = Sample(7);
  CGndRes* gnd = LoadGnd(MakeGnd(spec));
  ASSERT_NE(gnd, nullptr);
  EXPECT_EQ(gnd->LoadedFlag(), 1);
  EXPECT_EQ(gnd->MajorVersion(), 1);
  EXPECT_EQ(gnd->MinorVersion(), 7);
  EXPECT_EQ(gnd->Width(), 3);
  EXPECT_EQ(gnd->Height(), 2);
  EXPECT_EQ(gnd->Zoom(), 12.5f);
  EXPECT_EQ(gnd->TextureCount(), 2);
  EXPECT_EQ(gnd->GetTextureName(0), "grass.bmp");
  EXPECT_EQ(gnd->GetTextureName(1), "wall_stone_1");  // cut at the field's end, no overread
  EXPECT_EQ(gnd->GetTextureName(2), "");
  EXPECT_EQ(gnd->GetTextureName(-1), "");

  EXPECT_EQ(gnd->LightmapCount(), 2);
  std::array<uint8_t, 256> lm{};
  // Reads the second table before the first into the same buffer, so the result cannot depend on
  // reading in file order, and each call has to replace all 256 bytes.
  ASSERT_TRUE(gnd->GetLightmap(1, lm.data()));
  EXPECT_EQ(lm, spec.lightmaps[1]);
  ASSERT_TRUE(gnd->GetLightmap(0, lm.data()));
  EXPECT_EQ(lm, spec.lightmaps[0]);
  EXPECT_FALSE(gnd->GetLightmap(2, lm.data()));
  EXPECT_FALSE(gnd->GetLightmap(-1, lm.data()));

  EXPECT_EQ(gnd->SurfaceCount(), 3);
  for (int k = 0; k < 3; ++k) {
    GND_SURFACE f;
    ASSERT_TRUE(gnd->GetSurface(k, f));
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(f.u[i], spec.surfaces[size_t(k)].u[i]);
      EXPECT_EQ(f.v[i], spec.surfaces[size_t(k)].v[i]);
    }
    EXPECT_EQ(f.textureIndex, k % 2);
    EXPECT_EQ(f.lightmapIndex, 0xFFF0 + k);
    // The four bytes form a little-endian word: 10, 20, 30, 255 is 0xFF1E140A for surface 0, and
    // surface 2 gives 0xFF1E140C.
    EXPECT_EQ(f.colour, 0xFF1E140Au + uint32_t(k));  // bytes 10+k, 20, 30, 255
  }
  GND_SURFACE f;
  EXPECT_FALSE(gnd->GetSurface(3, f));

  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      GND_CUBE c;
      ASSERT_TRUE(gnd->GetCube(col, row, c));
      // Cubes are stored row by row. Column 1 of row 1 is cube 4, the one without a front face,
      // and column 2 of row 1 is cube 5, the one with the index that is too large.
      const GndSpec::Cube& want = spec.cubes[size_t(row * 3 + col)];
      for (int k = 0; k < 4; ++k) EXPECT_EQ(c.h[k], want.h[k]);
      EXPECT_EQ(c.top, want.top);
      EXPECT_EQ(c.front, want.front);
      EXPECT_EQ(c.right, want.right);
    }
  GND_CUBE c;
  ASSERT_TRUE(gnd->GetCube(1, 1, c));
  EXPECT_FALSE(gnd->HasSurface(c.front));  // -1: no face towards the next row
  ASSERT_TRUE(gnd->GetCube(2, 1, c));
  EXPECT_FALSE(gnd->HasSurface(c.right));  // index == surface count
  EXPECT_TRUE(gnd->HasSurface(c.top));
  // The column needs a check of its own: 0 * 3 + 3 is index 3, which is a real cube, but the first
  // one of the next row.
  EXPECT_FALSE(gnd->GetCube(3, 0, c));
  EXPECT_FALSE(gnd->GetCube(0, 2, c));

  EXPECT_TRUE(gnd->WaterParts().empty());
  EXPECT_TRUE(gnd->WaterLevels().empty());
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(GndResTest, Version18PartsShareTheSettingsButTheirLevels) {
  GndSpec spec = Sample(8);
  spec.water = GndWaterSpec{-2.0f, 0.5f, 3.0f, 40.0f, 5, 7};
  spec.waterAcross = 2;
  spec.waterDown = 2;
  // One level for each of the 2 x 2 parts. None equals the map's own -2.0, so a part that kept the
  // shared level would be noticed.
  spec.levels = {1.0f, -1.5f, 2.25f, 0.0f};
  CGndRes* gnd = LoadGnd(MakeGnd(spec));
  ASSERT_NE(gnd, nullptr);
  EXPECT_EQ(gnd->WaterPartsAcross(), 2);
  EXPECT_EQ(gnd->WaterPartsDown(), 2);
  EXPECT_EQ(gnd->WaterLevels(), spec.levels);
  const GND_WATER& map = gnd->WaterSettings();
  EXPECT_EQ(map.level, -2.0f);
  EXPECT_EQ(map.type, 5);
  EXPECT_EQ(map.waveHeight, 0.5f);
  EXPECT_EQ(map.waveSpeed, 3.0f);
  EXPECT_EQ(map.wavePitch, 40.0f);
  EXPECT_EQ(map.textureAnimSpeed, 7);
  ASSERT_EQ(gnd->WaterParts().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const GND_WATER& w = gnd->WaterParts()[i];
    EXPECT_EQ(w.level, spec.levels[i]);
    EXPECT_EQ(w.type, 5);
    EXPECT_EQ(w.waveHeight, 0.5f);
    EXPECT_EQ(w.waveSpeed, 3.0f);
    EXPECT_EQ(w.wavePitch, 40.0f);
    EXPECT_EQ(w.textureAnimSpeed, 7);
    EXPECT_EQ(w.frame, 0);
  }
}

TEST_F(GndResTest, Version19PartsKeepTheirOwnSettings) {
  GndSpec spec = Sample(9);
  spec.water = GndWaterSpec{99.0f, 99.0f, 99.0f, 99.0f, 99, 99};  // read and not used
  spec.waterAcross = 3;
  spec.waterDown = 1;
  // Every field changes with the part number, so settings taken from a neighbouring part or from
  // the map's block fail the comparison.
  for (int i = 0; i < 3; ++i)
    spec.partSettings.push_back(GndWaterSpec{float(i), 0.1f * float(i), 1.0f + float(i), 30.0f + float(i), i, 10 + i});
  CGndRes* gnd = LoadGnd(MakeGnd(spec));
  ASSERT_NE(gnd, nullptr);
  ASSERT_EQ(gnd->WaterParts().size(), 3u);
  // This version has no separate list of levels in the description; the expected list is the level
  // of each part in order.
  EXPECT_EQ(gnd->WaterLevels(), (std::vector<float>{0.0f, 1.0f, 2.0f}));
  for (int i = 0; i < 3; ++i) {
    const GND_WATER& w = gnd->WaterParts()[size_t(i)];
    EXPECT_EQ(w.level, float(i));
    EXPECT_EQ(w.waveHeight, 0.1f * float(i));
    EXPECT_EQ(w.waveSpeed, 1.0f + float(i));
    EXPECT_EQ(w.wavePitch, 30.0f + float(i));
    EXPECT_EQ(w.type, i);
    EXPECT_EQ(w.textureAnimSpeed, 10 + i);
  }
  EXPECT_EQ(gnd->WaterSettings().type, 0);  // not set by a 1.9 file
  EXPECT_EQ(gnd->WaterSettings().level, 0.0f);
}

TEST_F(GndResTest, LaterVersionsReadTheWaterGridWithoutParts) {
  GndSpec spec = Sample(10);
  // The product of the two sides is 2^32, which is 0 in 32 bits and far more parts than the file
  // could hold. The load must still succeed, since this version stores no part records to check
  // against.
  spec.waterAcross = 0x10000;  // nothing follows: no parts are made or reserved
  spec.waterDown = 0x10000;
  CGndRes* gnd = LoadGnd(MakeGnd(spec));
  ASSERT_NE(gnd, nullptr);
  EXPECT_EQ(gnd->MinorVersion(), 10);
  EXPECT_EQ(gnd->WaterPartsAcross(), 0x10000);
  EXPECT_EQ(gnd->WaterPartsDown(), 0x10000);
  EXPECT_TRUE(gnd->WaterParts().empty());
  EXPECT_TRUE(gnd->WaterLevels().empty());
}

TEST_F(GndResTest, OldVersionsAndWrongMagicFailWithoutAMessageOfTheirOwn) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  GndSpec v16 = Sample(7);
  v16.minor = 6;
  GndSpec v27 = Sample(7);
  v27.major = 2;
  std::vector<uint8_t> magic = MakeGnd(Sample(7));
  magic[3] = 'X';
  const Case cases[] = {{"1.6", MakeGnd(v16)}, {"2.7", MakeGnd(v27)}, {"magic", magic}, {"empty", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases load the same name and expect exactly one message, so reports left from the
    // previous case must be gone first.
    resources_.Errors().Clear();
    boxes_.Clear();
    EXPECT_EQ(LoadGnd(c.bytes), nullptr);
    // Only the manager's report of the failed load.
    ASSERT_EQ(boxes_.Count(), 1u);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test; the rest of the message is left open.
    EXPECT_EQ(BoxTexts()[0].rfind("Resource File Loading fail", 0), 0u);
  }
  CGndRes direct;
  EXPECT_FALSE(direct.Load("absent.gnd"));
  EXPECT_EQ(direct.LoadedFlag(), 0);
}

TEST_F(GndResTest, CountsBeyondTheFileAreRefused) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so a plain function pointer can hold them. Each one changes a
    // fresh version 1.7 sample, and no case sees the changes of another.
    void (*bend)(GndSpec&);
  };
  // Most of these counts are chosen so that a size worked out in 32 bits looks small enough to
  // fit. For example, 0x01000001 lightmaps of 256 bytes wrap to 256 bytes, less than the two
  // tables really present.
  const Case cases[] = {
      {"texture count", [](GndSpec& s) { s.textureCountField = 0xFFFFFFFF; }},
      {"names of length 0", [](GndSpec& s) {
         // Names of length 0 take no bytes, so any count of them fits the file. Comparing sizes
         // alone would let 0x40000000 entries through.
         s.nameLength = 0;
         s.textureCountField = 0x40000000;
       }},
      {"lightmap count", [](GndSpec& s) { s.lightmapCountField = 0x01000001; }},
      {"surface count", [](GndSpec& s) { s.surfaceCountField = 0x06666667; }},  // x 40 wraps to 24
      {"width x height x 28 wraps", [](GndSpec& s) {
         s.width = 0x80000000u;  // x 2 x 28 = 0 in 32 bits
         s.height = 2;
       }},
      {"width x height overflows", [](GndSpec& s) { s.width = s.height = 0xFFFFFFFFu; }},
      {"water levels", [](GndSpec& s) {
         s.minor = 8;
         s.waterAcross = 0x40000000;
         s.waterDown = 4;  // x 4 bytes wraps to 0
       }},
      {"water parts", [](GndSpec& s) {
         // The number of parts is just below 2^64, so multiplying it by a record size of two bytes
         // or more overflows 64 bits as well.
         s.minor = 9;
         s.waterAcross = 0xFFFFFFFFu;
         s.waterDown = 0xFFFFFFFFu;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GndSpec spec = Sample(7);
    c.bend(spec);
    EXPECT_EQ(LoadGnd(MakeGnd(spec)), nullptr);
  }
}

TEST_F(GndResTest, EveryCutOfAFileFails) {
  for (uint8_t minor : {7, 8, 9}) {
    GndSpec spec = Sample(minor);
    spec.waterAcross = 2;
    spec.waterDown = 1;
    // Both lists have the 2 x 1 entries the grid asks for, so one description serves the version
    // with levels and the version with full settings.
    spec.levels = {1, 2};
    spec.partSettings = {GndWaterSpec{}, GndWaterSpec{}};
    const std::vector<uint8_t> full = MakeGnd(spec);
    // The whole file must load first; otherwise the failures below could have a cause other than
    // the cut.
    ASSERT_NE(LoadGnd(full), nullptr);
    // Runs from the empty file to one byte short of the full one, so even the last byte has to be
    // required by the loader.
    for (size_t n = 0; n < full.size(); ++n) {
      std::vector<uint8_t> cut(full.begin(), full.begin() + std::ptrdiff_t(n));
      ASSERT_EQ(LoadGnd(cut), nullptr) << int(minor) << " cut at " << n;
    }
  }
}

}  // namespace
