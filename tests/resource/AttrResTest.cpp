#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "ResTestSupport.h"
#include "WorldMapFixtures.h"
#include "resource/AttrRes.h"
#include "resource/ResMgr.h"

namespace {

using maptest::GatCell;
using maptest::MakeGat;
using maptest::NumberedCells;

class AttrResTest : public restest::ResTest {
 protected:
  C3dAttr* LoadGat(const std::vector<uint8_t>& bytes, const char* name = "maps\\Test.GAT") {
    WriteData("maps/test.gat", bytes);
    return resources_.GetAs<C3dAttr>(name);
  }
  CResMgr& mgr = resources_;
};

const char* const kOldFormatText =
    "Block Attr 이 지원되지 않는 옛버젼의 GAT 파일입니다. 새 버젼의 ZELTWORKS 에서 교정하세요";

TEST_F(AttrResTest, RegisteredForGatWithoutFolder) {
  int type = mgr.FindType("gat");
  ASSERT_GE(type, 0);
  EXPECT_EQ(mgr.GetTypeFolder(type), "");
  C3dAttr* attr = LoadGat(MakeGat(1, 2, 3, 2, NumberedCells(3, 2)));
  ASSERT_NE(attr, nullptr);
  EXPECT_EQ(attr->GetName(), "maps\\test.gat");
  EXPECT_EQ(mgr.Get("MAPS\\test.gat"), attr);
  EXPECT_EQ(attr->CellSize(), 5);
}

// Read from an image in memory (copied) and from a file through the manager
// (its cells written over the file's own image), one grid read again and
// again: every field of every cell, the walk classes and the height ranges.
TEST_F(AttrResTest, EveryAcceptedVersionReadsCellsFieldByField) {
  C3dAttr again;  // read once per version, from images of different sizes
  for (bool fromFile : {false, true})
    for (uint8_t minor = 0; minor <= 3; ++minor) {
      SCOPED_TRACE(std::string(fromFile ? "file" : "memory") + " 1." + std::to_string(minor));
      const int w = 4 + minor, h = 3;
      std::vector<GatCell> cells = NumberedCells(w, h);
      cells[size_t(w + 1)].type = 0x80000005u;  // bit 31 set
      cells[size_t(w - 1)].type = 1;
      std::vector<uint8_t> file = MakeGat(1, minor, w, h, cells);
      const C3dAttr* attr = &again;
      if (fromFile) {
        mgr.UnloadAll();
        attr = LoadGat(file);
        ASSERT_NE(attr, nullptr);
      } else {
        ASSERT_TRUE(again.LoadFromMemory(file.data(), file.size()));
      }
      EXPECT_EQ(attr->Width(), w);
      EXPECT_EQ(attr->Height(), h);
      EXPECT_EQ(attr->MinorVersion(), minor);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const AttrCell* c = attr->GetCell(x, y);
          ASSERT_NE(c, nullptr);
          const GatCell& want = cells[size_t(y * w + x)];
          for (int k = 0; k < 4; ++k) EXPECT_EQ(c->h[k], want.h[k]) << x << ", " << y;
          if (y * w + x != w + 1) {
            EXPECT_EQ(uint32_t(c->type), want.type) << x << ", " << y;
          }
        }
      // Version 1.3 clears bit 31 of the types; older versions keep it.
      EXPECT_EQ(uint32_t(attr->GetCell(1, 1)->type), minor == 3 ? 5u : 0x80000005u);
      // Type 5 (bit 31 cleared) blocks only in version 1.3.
      EXPECT_EQ(attr->IsWalkable(1, 1), minor != 3);
      const uint8_t* walk = attr->WalkGrid();
      auto walkAt = [&](int x, int y) {
        return walk[size_t(y + C3dAttr::kWalkBorder) * attr->WalkStride() + size_t(x + C3dAttr::kWalkBorder)];
      };
      EXPECT_EQ(walkAt(1, 1), minor == 3 ? C3dAttr::kWalkType5 : C3dAttr::kWalkOpen);
      EXPECT_EQ(walkAt(w - 1, 0), C3dAttr::kWalkType1);
      EXPECT_EQ(walkAt(0, 0), C3dAttr::kWalkOpen);
      EXPECT_EQ(walkAt(w, h - 1), C3dAttr::kWalkType1);  // the border
      float low = 0, high = 0;
      attr->GetHeightRange(0, 0, w - 1, h - 1, low, high);
      EXPECT_EQ(low, cells.front().h[0]);
      EXPECT_EQ(high, cells.back().h[3]);
    }
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(AttrResTest, WrongMagicAndMissingFileShowTheEditorMessage) {
  std::vector<uint8_t> file = MakeGat(1, 2, 1, 1, NumberedCells(1, 1));
  file[0] = 'X';
  C3dAttr attr;
  EXPECT_FALSE(attr.LoadFromMemory(file.data(), file.size()));
  EXPECT_FALSE(attr.Load("maps\\absent.gat"));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kOldFormatText, kOldFormatText}));
}

TEST_F(AttrResTest, UnsupportedVersionsLoadAsAnEmptyGrid) {
  for (auto [major, minor] : {std::pair<uint8_t, uint8_t>{1, 4}, {2, 0}, {0, 1}}) {
    SCOPED_TRACE(int(major) * 10 + minor);
    boxes_.Clear();
    mgr.UnloadAll();
    C3dAttr* attr = LoadGat(MakeGat(major, minor, 2, 2, NumberedCells(2, 2)));
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"C3dAttr::Unsupported Version"});
    EXPECT_EQ(attr->Width(), 0);
    EXPECT_EQ(attr->Height(), 0);
    EXPECT_EQ(attr->GetHeight(0, 0), 0.0f);
    EXPECT_FALSE(attr->IsWalkable(0, 0));
    EXPECT_EQ(attr->GetCell(0, 0), nullptr);
  }
}

// A file shorter than its size says loads: the whole cells it holds as
// written, the cells after them 0 (height 0, walkable type 0).
TEST_F(AttrResTest, AShortFileKeepsTheCellsItHoldsAndTheRestAreZero) {
  struct Case {
    const char* what;
    int32_t width, height;
    int cellsWritten;
    size_t cut;  // bytes removed from the end
    int cellsKept;
  };
  const Case cases[] = {
      {"one byte short", 3, 3, 9, 1, 8},
      {"a row missing", 3, 3, 6, 0, 6},
      {"cut after ten cells of sixteen", 4, 4, 10, 0, 10},
      {"cut inside the first cell", 4, 4, 1, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<GatCell> cells = NumberedCells(c.cellsWritten, 1);
    std::vector<uint8_t> file = MakeGat(1, 2, c.width, c.height, cells);
    file.resize(file.size() - c.cut);
    C3dAttr attr;
    ASSERT_TRUE(attr.LoadFromMemory(file.data(), file.size()));
    ASSERT_EQ(attr.Width(), c.width);
    ASSERT_EQ(attr.Height(), c.height);
    for (int n = 0; n < c.width * c.height; ++n) {
      const AttrCell* cell = attr.GetCell(n % c.width, n / c.width);
      ASSERT_NE(cell, nullptr);
      const GatCell want = n < c.cellsKept ? cells[size_t(n)] : GatCell{};
      EXPECT_EQ(cell->type, int32_t(want.type)) << n;
      for (int k = 0; k < 4; ++k) EXPECT_EQ(cell->h[k], want.h[k]) << n << " " << k;
      EXPECT_EQ(attr.IsWalkable(n % c.width, n / c.width), want.type != 1 && want.type != 5) << n;
    }
  }
  // Through the manager it is a map's grid like any other.
  std::vector<uint8_t> file = MakeGat(1, 2, 5, 5, NumberedCells(2, 2));
  C3dAttr* loaded = LoadGat(file);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 5);
  EXPECT_EQ(loaded->GetCell(4, 4)->type, 0);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(AttrResTest, SizesBeyondAnyMapAreRefusedWithoutAllocating) {
  struct Case {
    const char* what;
    int32_t width, height;
    int cellsWritten;
    size_t cut;  // bytes removed from the end
  };
  const Case cases[] = {
      {"wider than any map", C3dAttr::kMaxSide + 1, 1, 1, 0},
      {"more cells than any map", 4096, 2048, 0, 0},
      {"width x height x 20 wraps to 0 in 32 bits", 0x10000, 0x10000, 0, 0},
      {"width x height overflows 32 bits", 0x7FFFFFFF, 0x7FFFFFFF, 1, 0},
      {"negative width", -1, 4, 4, 0},
      {"negative height", 4, -2147483647 - 1, 4, 0},
      {"header cut inside the height", 1, 1, 0, 2},
      // No cells, yet the walk grid's rows would be 385 MB wide each.
      {"no rows, a huge width", 0x17000030, 0, 0, 0},
      {"no columns, a huge height", 0, 0x7FFFFFFF, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> file = MakeGat(1, 2, c.width, c.height, NumberedCells(c.cellsWritten, 1));
    file.resize(file.size() - std::min(c.cut, file.size() - 6));
    C3dAttr attr;
    EXPECT_FALSE(attr.LoadFromMemory(file.data(), file.size()));
    EXPECT_EQ(attr.Width(), 0);
    EXPECT_EQ(attr.Height(), 0);
  }
  // An empty grid is a valid file.
  C3dAttr empty;
  std::vector<uint8_t> file = MakeGat(1, 2, 0, 0, {});
  EXPECT_TRUE(empty.LoadFromMemory(file.data(), file.size()));
  EXPECT_EQ(empty.GetHeight(0, 0), 0.0f);
  // Through the manager a refused file is a failed load (reported once).
  EXPECT_EQ(LoadGat(MakeGat(1, 2, 0x10000, 0x10000, {})), nullptr);
}

TEST_F(AttrResTest, WorldPointsMapToCellsCentredOnTheOrigin) {
  // Width 100: world x runs from -250 to 250.
  std::vector<GatCell> cells(100);
  for (int x = 0; x < 100; ++x) cells[size_t(x)] = GatCell{{float(x), float(x), float(x), float(x)}, uint32_t(x)};
  cells[0] = GatCell{{0, 5, 0, 5}, 0};  // rises by 1 per world unit eastwards
  C3dAttr attr;
  std::vector<uint8_t> file = MakeGat(1, 2, 100, 1, cells);
  ASSERT_TRUE(attr.LoadFromMemory(file.data(), file.size()));
  EXPECT_EQ(attr.GetCellType(-250.0f, 0.0f), 0);
  EXPECT_EQ(attr.GetCellType(249.9f, 0.0f), 99);
  EXPECT_EQ(attr.GetHeight(249.9f, 0.0f), 99.0f);
  EXPECT_EQ(attr.GetHeight(250.0f, 0.0f), 0.0f);  // outside
  EXPECT_EQ(attr.GetCellType(-2.4f, 0.0f), 49);
  EXPECT_EQ(attr.GetCellType(2.6f, 0.0f), 50);
  // Less than a cell west of the edge still truncates to cell 0 and is
  // extrapolated from its corners.
  EXPECT_EQ(attr.GetCellType(-254.0f, 0.0f), 0);
  EXPECT_EQ(attr.GetHeight(-249.0f, -2.0f), 1.0f);
  EXPECT_EQ(attr.GetHeight(-254.0f, -2.0f), -4.0f);
  EXPECT_EQ(attr.GetHeight(-255.0f, 0.0f), 0.0f);  // a whole cell out
  EXPECT_FALSE(attr.OutsideQueryLogged());
}

TEST_F(AttrResTest, HeightsInterpolateBilinearlyInsideTheCell) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> heightDist(-40.0f, 40.0f);
  std::vector<GatCell> cells(12);
  for (GatCell& c : cells)
    for (float& h : c.h) h = heightDist(rng);
  C3dAttr attr;
  std::vector<uint8_t> file = MakeGat(1, 1, 4, 3, cells);
  ASSERT_TRUE(attr.LoadFromMemory(file.data(), file.size()));
  // Grid: x from -10 to 10, z from -7.5 to 7.5.
  std::uniform_real_distribution<float> xs(-10.0f, 9.999f), zs(-7.5f, 7.499f);
  for (int i = 0; i < 500; ++i) {
    float x = xs(rng), z = zs(rng);
    // The cell as the grid picks it (float sums), the height from the corners.
    int cx = int((10.0f + x) / 5.0f), cy = int((7.5f + z) / 5.0f);
    const GatCell& c = cells[size_t(cy * 4 + cx)];
    double fx = (x + 10.0 - cx * 5.0) / 5.0, fz = (z + 7.5 - cy * 5.0) / 5.0;
    double want = (1 - fx) * (1 - fz) * c.h[0] + fx * (1 - fz) * c.h[1] + (1 - fx) * fz * c.h[2] + fx * fz * c.h[3];
    EXPECT_NEAR(attr.GetHeight(x, z), want, 1e-3) << x << ", " << z;
  }
  // The corners themselves.
  EXPECT_EQ(attr.GetHeight(-10.0f, -7.5f), cells[0].h[0]);
  EXPECT_EQ(attr.GetHeight(-5.0f + 0.0f, -7.5f), cells[1].h[0]);
}

TEST_F(AttrResTest, QueriesOutsideTheGridAnswerBlockedAndTheFirstShowsItsPoint) {
  C3dAttr attr;
  std::vector<uint8_t> file = MakeGat(1, 2, 3, 3, NumberedCells(3, 3));
  ASSERT_TRUE(attr.LoadFromMemory(file.data(), file.size()));
  EXPECT_EQ(attr.GetCell(-1, 0), nullptr);
  EXPECT_EQ(attr.GetCell(3, 0), nullptr);
  EXPECT_EQ(attr.GetCell(0, 3), nullptr);
  EXPECT_FALSE(attr.IsWalkable(0, -1));
  EXPECT_FALSE(attr.SetCellType(3, 3, 0));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (auto [x, z] : {std::pair<float, float>{100.0f, 0.0f}, {0.0f, -100.0f}, {nan, 0.0f}, {1e30f, 1e30f}}) {
    EXPECT_EQ(attr.GetCellType(x, z), 1);
    EXPECT_EQ(attr.GetHeight(x, z), 0.0f);
  }
  // The first query outside shows its truncated x, then its z, each in a
  // box; later ones (at other points) show nothing.
  std::vector<std::string> shown;
  for (const platform::MessageBoxRequest& box : boxes_.Boxes()) shown.push_back(box.text);
  EXPECT_EQ(shown, (std::vector<std::string>{"100\n", "0\n"}));
  EXPECT_TRUE(attr.OutsideQueryLogged());
  // Inside, the type comes from the cell and can be changed.
  EXPECT_EQ(attr.GetCellType(0.0f, 0.0f), 2);  // cell (1, 1)
  EXPECT_TRUE(attr.SetCellType(1, 1, 5));
  EXPECT_FALSE(attr.IsWalkable(1, 1));
  EXPECT_TRUE(attr.IsWalkable(0, 0));
}

TEST_F(AttrResTest, HeightRangeCoversOnlyCellsInsideTheGrid) {
  C3dAttr attr;
  std::vector<uint8_t> file = MakeGat(1, 2, 3, 3, NumberedCells(3, 3));
  ASSERT_TRUE(attr.LoadFromMemory(file.data(), file.size()));
  float lo = 0, hi = 0;
  attr.GetHeightRange(1, 1, 2, 2, lo, hi);
  EXPECT_EQ(lo, 11.0f);
  EXPECT_EQ(hi, 22.75f);
  attr.GetHeightRange(-5, -5, 0, 0, lo, hi);  // overlaps only cell (0, 0)
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 0.75f);
  attr.GetHeightRange(3, 0, 10, 10, lo, hi);  // wholly outside
  EXPECT_EQ(lo, 999999.0f);
  EXPECT_EQ(hi, -999999.0f);
  attr.GetHeightRange(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, lo, hi);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 22.75f);
}

// A grid of several blocks of cells: rectangles over whole blocks, parts of
// blocks and the grid's ragged edge read as their cells do (any corner height
// may be the lowest or highest, and a NaN counts for nothing).
TEST_F(AttrResTest, HeightRangeOfLargeRectanglesIsTheirCells) {
  const int w = 19, h = 17;
  std::mt19937 random(3);
  std::uniform_real_distribution<float> spread(-500.0f, 500.0f);
  std::vector<GatCell> cells(size_t(w) * h);
  for (GatCell& c : cells)
    for (float& v : c.h) v = spread(random);
  cells[9 * w + 9].h[2] = std::numeric_limits<float>::quiet_NaN();
  C3dAttr attr;
  std::vector<uint8_t> file = MakeGat(1, 2, w, h, cells);
  ASSERT_TRUE(attr.LoadFromMemory(file.data(), file.size()));
  for (int x0 : {-3, 0, 1, 7, 8, 9})
    for (int y0 : {0, 1, 7, 8, 9})
      for (int x1 : {6, 7, 8, 15, 16, 18, 40})
        for (int y1 : {7, 8, 15, 16, 20}) {
          float wantLow = 999999.0f, wantHigh = -999999.0f;
          for (int y = y0; y <= std::min(y1, h - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, w - 1); ++x)
              for (float v : attr.GetCell(x, y)->h) wantLow = std::min(wantLow, v), wantHigh = std::max(wantHigh, v);
          float low = 0, high = 0;
          attr.GetHeightRange(x0, y0, x1, y1, low, high);
          EXPECT_EQ(low, wantLow) << x0 << ", " << y0 << " to " << x1 << ", " << y1;
          EXPECT_EQ(high, wantHigh) << x0 << ", " << y0 << " to " << x1 << ", " << y1;
        }
}

TEST_F(AttrResTest, PickingMeetsTheNearerTriangleOfTheCell) {
  // Width 3 (odd): the height lookup puts cell 0 at x -7.5..-2.5, picking at
  // -5..0 (integer halves).
  std::vector<GatCell> cells(3 * 2);
  for (GatCell& c : cells) c = GatCell{{10, 10, 10, 10}, 0};
  cells[0] = GatCell{{0, 4, 8, 12}, 0};  // a slope
  C3dAttr attr;
  std::vector<uint8_t> file = MakeGat(1, 2, 3, 2, cells);
  ASSERT_TRUE(attr.LoadFromMemory(file.data(), file.size()));
  C3dRay down;
  down.dir = {0, 1, 0};
  down.length = 1000;
  // Cell 0 of the picking grid: x -5..0, z -5..0.
  down.origin = {-4.0f, -100.0f, -4.0f};  // above triangle (0, 1, 2)
  double fx = 1.0 / 5, fz = 1.0 / 5;
  EXPECT_NEAR(attr.GetRayDistance(down, 0, 0), 100.0 + (0 + 4 * fx + 8 * fz), 1e-3);
  down.origin = {-0.5f, -100.0f, -0.5f};  // above triangle (1, 3, 2)
  fx = 4.5 / 5, fz = 4.5 / 5;
  EXPECT_NEAR(attr.GetRayDistance(down, 0, 0), 100.0 + (4 * fx + 8 * fz), 1e-3);
  // A point of the height-lookup cell 0 that lies outside the picking cell 0.
  down.origin = {-6.0f, -100.0f, -4.0f};
  EXPECT_EQ(attr.GetRayDistance(down, 0, 0), 999999.0f);
  // A ray parallel to the ground misses both triangles.
  C3dRay flat{{-10, 10, -2}, {1, 0, 0}, 1000};
  EXPECT_EQ(attr.GetRayDistance(flat, 1, 0), 999999.0f);
  // Cells outside the grid answer 0.
  EXPECT_EQ(attr.GetRayDistance(down, 3, 0), 0.0f);
  EXPECT_EQ(attr.GetRayDistance(down, 0, -1), 0.0f);
}

}  // namespace
