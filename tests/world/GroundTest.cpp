// The ground built from small ground files: baked vertex colours with shared
// corner normals, a cell without a top surface, the lightmap atlases, the light
// per half cell, the water's animation and levels, and the height queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <tuple>

#include "3dlib/RenderPrim.h"
#include "3dlib/Renderer.h"
#include "3dlib/null/RenderSystemNull.h"
#include "3dlib/null/RendererNull.h"
#include "3dlib/null/SurfaceNull.h"
#include "MapFixture.h"
#include "resource/AttrRes.h"
#include "resource/GndRes.h"
#include "world/ground/Ground.h"

namespace {

using maptest::GndSpec;
using worldtest::FakeWorldRenderer;

class GroundTest : public ::testing::Test {
 protected:
  CGndRes* Load(const GndSpec& spec) {
    folder.Resources().UnloadAll();
    folder.Write("test.gnd", maptest::MakeGnd(spec));
    return folder.Resources().GetAs<CGndRes>("test.gnd");
  }
  std::unique_ptr<C3dGround15> Build(const GndSpec& spec) {
    CGndRes* res = Load(spec);
    EXPECT_NE(res, nullptr);
    auto ground = std::make_unique<C3dGround15>(&renderer, &light);
    if (res) {
      ground->Build(*res, light);
      ground->SetupWater(*res);
    }
    return ground;
  }
  // Light straight along +y: a flat top (normal (0, 1, 0)) gets diffuse + ambient.
  void StraightLight(float diffuse, float ambient) {
    light.direction = {0, 1, 0};
    light.diffuse = {diffuse, diffuse, diffuse};
    light.ambient = {ambient, ambient, ambient};
  }

  worldtest::MapFolder folder;
  FakeWorldRenderer renderer;
  MapLight light;
};

// 2 x 2: (0,0) white, (1,0) coloured, (0,1) without a top surface, (1,1) raised.
GndSpec TwoByTwo() {
  GndSpec g = worldtest::FlatGround(2, 2);
  GndSpec::Surface& coloured = g.surfaces[1];
  coloured.colour[0] = 0x10, coloured.colour[1] = 0x20, coloured.colour[2] = 0x30;  // blue, green, red
  g.cubes[2].top = -1;
  for (float& h : g.cubes[3].h) h = -10;
  return g;
}

TEST_F(GroundTest, TopCornersTakeTheBaseColourOfTheCellWhoseFirstCornerTheyAre) {
  StraightLight(0.5f, 0.25f);  // factor 0.75
  auto ground = Build(TwoByTwo());
  const GroundCell* cell = ground->Cell(0, 0);
  ASSERT_NE(cell->top, nullptr);
  EXPECT_EQ(cell->top->v[0].color, 0xFFBFBFBFu);  // itself, white
  EXPECT_EQ(cell->top->v[1].color, 0xFF24180Cu);  // cell (1, 0): 0x30, 0x20, 0x10 x 0.75
  EXPECT_EQ(cell->top->v[2].color, 0xFF000000u);  // cell (0, 1) has no top: black
  EXPECT_EQ(cell->top->v[3].color, 0xFFBFBFBFu);  // cell (1, 1), white
  // Corners beyond the map are black too.
  EXPECT_EQ(ground->Cell(1, 0)->top->v[1].color, 0xFF000000u);
}

TEST_F(GroundTest, ACellWithoutTopSurfaceDrawsNothingAndCountsAsUnlit) {
  auto ground = Build(TwoByTwo());
  const GroundCell* hole = ground->Cell(0, 1);
  EXPECT_EQ(hole->top, nullptr);
  float low, high;
  ground->GetCellHeightRange(0, 1, low, high);
  EXPECT_EQ(low, 999999.0f);
  EXPECT_EQ(high, -999999.0f);
  ground->ComputeHalfCellLight();
  float r, g, b;
  EXPECT_EQ(ground->GetHalfCellLight(0, 2, r, g, b), 1);
  EXPECT_EQ(r, 1.0f);
  EXPECT_EQ(g, 1.0f);
  EXPECT_EQ(b, 1.0f);
  uint8_t sample[4];
  ground->GetLightmapSample(1, 3, sample);
  EXPECT_EQ(sample[0], 255);
}

// Cell (1, 0) slopes down along x; its first corner meets corner 1 of cell
// (0, 0). The corner normal there sums the touching triangles only when the
// heights agree.
TEST_F(GroundTest, NeighboursShareACornerNormalOnlyAtEqualHeight) {
  struct Case {
    float neighbourH0;
    bool shared;
  } cases[] = {{0.0f, true}, {0.5f, false}};
  for (const Case& c : cases) {
    StraightLight(1.0f, 0.0f);
    GndSpec g = worldtest::FlatGround(2, 1);
    g.cubes[1].h[0] = c.neighbourH0;
    g.cubes[1].h[1] = 10;
    g.cubes[1].h[2] = c.neighbourH0;
    g.cubes[1].h[3] = 10;
    auto ground = Build(g);
    // The slope's triangles: (T(h0 - h1), T x T, T(h0 - h2)) normalised.
    const float T = 10.0f;
    C3dVector slope = C3dVector{T * (c.neighbourH0 - 10), T * T, 0}.Normalized();
    C3dVector sum = C3dVector{0, 2, 0} + (c.shared ? slope : C3dVector{});
    const float d = sum.Normalized().y;
    const uint32_t grey = uint32_t(255.0f * d);
    EXPECT_EQ(ground->Cell(0, 0)->top->v[1].color, 0xFF000000u | grey << 16 | grey << 8 | grey) << c.neighbourH0;
  }
}

TEST_F(GroundTest, WallsAreBuiltBetweenCellsAndFaceTheLowerSide) {
  GndSpec g = worldtest::FlatGround(2, 2);
  g.surfaces.resize(6);
  g.cubes[0].front = 4;
  g.cubes[0].right = 5;
  for (float& h : g.cubes[2].h) h = -5;  // the next row is higher
  auto ground = Build(g);
  const GroundCell* cell = ground->Cell(0, 0);
  ASSERT_NE(cell->front, nullptr);
  ASSERT_NE(cell->right, nullptr);
  EXPECT_EQ(cell->front->v[2].position.y, -5.0f);
  EXPECT_EQ(cell->front->v[0].position.z, 0.0f);  // row 1 starts at z 0
  // The last row and column get no walls even when the file names one.
  GndSpec edge = worldtest::FlatGround(1, 1);
  edge.surfaces.resize(3);
  edge.cubes[0].front = 1;
  edge.cubes[0].right = 2;
  auto small = Build(edge);
  EXPECT_EQ(small->Cell(0, 0)->front, nullptr);
  EXPECT_EQ(small->Cell(0, 0)->right, nullptr);
}

TEST_F(GroundTest, SurfaceAndTextureIndicesPastTheirListsAreLeftOut) {
  GndSpec g = worldtest::FlatGround(2, 1);
  g.names.clear();            // texture index 0 names nothing
  g.cubes[1].top = 7;         // no such surface
  g.surfaces[0].lightmap = 9; // no such lightmap
  g.surfaces[0].texture = 3;  // no such texture either
  auto ground = Build(g);
  ASSERT_NE(ground->Cell(0, 0)->top, nullptr);
  EXPECT_EQ(ground->Cell(0, 0)->top->texture, nullptr);
  EXPECT_EQ(ground->Cell(0, 0)->top->lightmap, nullptr);
  EXPECT_EQ(ground->Cell(1, 0)->top, nullptr);
}

TEST_F(GroundTest, TheThousandAndTwentyFifthLightmapOpensTheSecondAtlas) {
  GndSpec g = worldtest::FlatGround(1, 1);
  g.lightmaps.resize(1025);
  std::array<uint8_t, 256> last{};
  last[0] = 0x40;                                   // brightness of texel (0, 0)
  last[64] = 0x11, last[65] = 0x22, last[66] = 0x33;  // its colour
  last[64 + 3 * 36] = 0x90;                          // centre texel (4, 4), first byte
  g.lightmaps[1024] = last;
  g.surfaces[0].lightmap = 1024;
  auto ground = Build(g);
  ASSERT_EQ(renderer.atlases.size(), 2u);
  EXPECT_EQ(renderer.atlases[1].width, 256);
  EXPECT_EQ(renderer.atlases[1].pixels[0], 0x40112233u);
  const GroundLightmap* record = ground->lightmaps.Record(1024);
  ASSERT_NE(record, nullptr);
  EXPECT_FLOAT_EQ(record->uv[0][0], 1.0f / 256);
  EXPECT_FLOAT_EQ(record->uv[3][0], 7.0f / 256);
  EXPECT_FLOAT_EQ(record->uv[3][1], 7.0f / 256);
  // Lightmap 33 of the first atlas sits at tile (1, 1).
  EXPECT_FLOAT_EQ(ground->lightmaps.Record(33)->uv[0][0], 9.0f / 256);
  EXPECT_FLOAT_EQ(ground->lightmaps.Record(33)->uv[0][1], 9.0f / 256);
  // The cell colour doubles a centre byte below 128 and saturates above.
  EXPECT_EQ(ground->Cell(0, 0)->color[0], 255);
  EXPECT_EQ(ground->Cell(0, 0)->color[1], 0);
}

TEST_F(GroundTest, HalfCellsSampleTheCornerOfTheirQuarter) {
  GndSpec g = worldtest::FlatGround(2, 2);
  std::array<uint8_t, 256> lm{};
  // Brightness at (row 1, column 5) 200; elsewhere 0.
  lm[8 * 1 + 5] = 200;
  g.lightmaps = {lm};
  auto ground = Build(g);
  uint8_t s[4];
  ground->GetLightmapSample(3, 2, s);  // cell (1, 1), odd x, even y: row 1, column 5
  EXPECT_EQ(s[0], 200);
  ground->GetLightmapSample(2, 2, s);  // row 1, column 1
  EXPECT_EQ(s[0], 0);
  ground->GetLightmapSample(-1, 0, s);
  EXPECT_EQ(s[0], 255);
}

TEST_F(GroundTest, HalfCellLightWithoutAnAttributeGridTakesHeightZero) {
  auto ground = Build(worldtest::FlatGround(2, 2));
  ASSERT_EQ(ground->attr, nullptr);
  ground->ComputeHalfCellLight();  // no grid yet: no read through a null grid
  float r, g, b;
  ground->GetHalfCellLight(1, 1, r, g, b);
  // Lightmap: brightness 255, colour 128: 128 / 128 + 1, then scaled to 1.
  EXPECT_FLOAT_EQ(r, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(GroundTest, WaterTextureFramesAdvanceByTheAnimationSpeedAndWrap) {
  auto ground = Build(worldtest::FlatGround(2, 2));
  ground->SetWater(0, 2, 3, 50, 2, 1.0f);
  ground->SetupWater(*Load(worldtest::FlatGround(2, 2)));
  renderer.textureNames.clear();
  for (int i = 0; i < 97; ++i) ground->AnimateWater();
  ASSERT_EQ(renderer.textureNames.size(), 97u);
  EXPECT_EQ(renderer.textureNames[0], "워터\\water200.jpg");   // counter 1
  EXPECT_EQ(renderer.textureNames[2], "워터\\water201.jpg");   // counter 3
  EXPECT_EQ(renderer.textureNames[94], "워터\\water231.jpg");  // counter 95
  EXPECT_EQ(renderer.textureNames[95], "워터\\water200.jpg");  // counter 96 restarts at 0
}

TEST_F(GroundTest, WavePhaseWrapsAndAZeroAnimationSpeedCountsAsOne) {
  auto ground = Build(worldtest::FlatGround(2, 2));
  ASSERT_EQ(ground->waterLayers.size(), 1u);
  WaterLayer& layer = ground->waterLayers[0];
  layer.phase = 179.0f;
  layer.waveSpeed = 2.0f;
  layer.animSpeed = 0;
  ground->AnimateWater();
  EXPECT_FLOAT_EQ(layer.phase, -179.0f);
  EXPECT_EQ(renderer.textureNames.back(), "워터\\water001.jpg");
}

TEST_F(GroundTest, WaterTileCountsThatDoNotFitTheMapFallBackToOneLevel) {
  struct Case {
    uint32_t across, down;
    bool perTile;
  } cases[] = {{2, 1, true}, {0, 1, false}, {3, 1, false}, {1, 0, false}};
  for (const Case& c : cases) {
    GndSpec g = worldtest::FlatGround(2, 2);
    g.minor = 8;
    g.water.level = -1.0f;
    g.water.animSpeed = 4;
    g.waterAcross = c.across;
    g.waterDown = c.down;
    g.levels.assign(size_t(c.across) * c.down, 0.0f);
    for (size_t i = 0; i < g.levels.size(); ++i) g.levels[i] = float(i) + 5;
    auto ground = Build(g);
    EXPECT_EQ(ground->perTileWater != 0, c.perTile) << c.across << "x" << c.down;
    const float right = ground->GetWaterLevel(1, 0);
    EXPECT_EQ(right, c.perTile ? 6.0f : ground->waterLevel) << c.across << "x" << c.down;
  }
}

TEST_F(GroundTest, RectHeightRangeNeedsTwoColumnsAndTwoRows) {
  GndSpec g = worldtest::FlatGround(3, 3);
  g.cubes[4].h[3] = -7;
  auto ground = Build(g);
  float low, high;
  ground->GetRectHeightRange({1, 0, 1, 2}, low, high);
  EXPECT_EQ(low, 0.0f);
  EXPECT_EQ(high, 0.0f);
  ground->GetRectHeightRange({0, 0, 2, 2}, low, high);
  EXPECT_EQ(low, -7.0f);
  EXPECT_EQ(high, 0.0f);
  ground->GetRectHeightRange({0, 0, 3, 2}, low, high);  // beyond the map
  EXPECT_EQ(low, 0.0f);
  // A surface that is the top of two cells stands where the last of them
  // put it: the range is its corners', not the first cell's heights.
  g.cubes[8].top = 4;
  for (float& h : g.cubes[8].h) h = -3;
  auto shared = Build(g);
  shared->GetRectHeightRange({0, 0, 1, 1}, low, high);
  EXPECT_EQ(low, -3.0f);
  EXPECT_EQ(high, 0.0f);
}

// A ground of several blocks of cells, some without a top: the range of a
// rectangle is that of the heights of its cells with a top, whichever part
// of a block it covers.
TEST_F(GroundTest, RectHeightRangeOfLargeRectanglesIsTheirTops) {
  const int w = 16, h = 17;  // whole blocks across, a ragged last row of blocks
  GndSpec g = worldtest::FlatGround(w, h);
  std::mt19937 random(5);
  std::uniform_real_distribution<float> spread(-300.0f, 300.0f);
  for (auto& cube : g.cubes)
    for (float& v : cube.h) v = spread(random);
  for (int i : {0, 7 * w + 7, 8 * w + 8, 16 * w + 15, 3 * w + 12}) g.cubes[size_t(i)].top = -1;
  auto ground = Build(g);
  for (int x0 : {0, 1, 7, 8})
    for (int y0 : {0, 1, 7, 8})
      for (int x1 : {9, 14, 15})
        for (int y1 : {9, 15, 16}) {
          float wantLow = 999999.0f, wantHigh = -999999.0f;
          for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
              if (g.cubes[size_t(y * w + x)].top < 0) continue;
              for (float v : g.cubes[size_t(y * w + x)].h) wantLow = std::min(wantLow, v), wantHigh = std::max(wantHigh, v);
            }
          float low = 0, high = 0;
          ground->GetRectHeightRange({x0, y0, x1, y1}, low, high);
          EXPECT_EQ(low, wantLow) << x0 << ", " << y0 << " to " << x1 << ", " << y1;
          EXPECT_EQ(high, wantHigh) << x0 << ", " << y0 << " to " << x1 << ", " << y1;
        }
}

TEST_F(GroundTest, WorldPointsMapToCellsAroundTheCentre) {
  auto ground = Build(worldtest::FlatGround(4, 4));
  int c, r;
  ground->WorldToCell(-0.5f, 0.5f, c, r);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(r, 2);
  uint8_t colour[3];
  ground->GetColorAt(1000, 0, colour);
  EXPECT_EQ(colour[0], 255);
}

size_t Queued(const CRenderer& renderer) {
  size_t n = 0;
  for (int list = 1; list <= 19; ++list) n += renderer.List(static_cast<RenderList>(list)).Size();
  return n;
}

// Water drawn on the null back end: flat water at the level, none under a
// surface that lies wholly above it.
TEST_F(GroundTest, WaterIsDrawnOnlyWhereItRisesAboveTheSurface) {
  ScopedNullRenderer null(640, 480);
  renderer.renderer = &*null;
  struct Case {
    float surface;  // y of the flat top (smaller is higher)
    float level;
    float wave;   // the wave's height
    float phase;  // and phase (the wave is sin(phase) x its height at this cell)
    bool drawn;
  } cases[] = {{0, -1, 0, 0, true}, {0, 0, 0, 0, false}, {0, 1, 0, 0, false},
               // A wave lifts water that lies below the surface at rest, but
               // never water that lies below it by more than the wave's height.
               {0, 0.5f, 1, 0, false}, {0, 0.5f, 1, -90, true}, {0, 2, 1, -90, false}};
  for (const Case& c : cases) {
    GndSpec g = worldtest::FlatGround(1, 1);
    for (float& h : g.cubes[0].h) h = c.surface;
    auto ground = Build(g);
    ground->SetWater(c.level, 0, 3, 50, 2, c.wave);
    ground->SetupWater(*Load(g));
    ASSERT_EQ(ground->waterLayers.size(), 1u);
    ground->waterLayers[0].phase = c.phase;
    C3dMatrix view;
    view.MakeView({0, -100, -100}, {0, 0, 0}, {0, 1, 0});
    GroundCell* cell = ground->Cell(0, 0);
    const size_t before = Queued(*null);
    ground->RenderWaterCell(0, 0, *cell, view, {0.3f, 0.3f, 0.3f});
    const size_t after = Queued(*null);
    EXPECT_EQ(after > before, c.drawn) << c.level << " " << c.phase;
    if (c.drawn) {
      // The water's first corner is the cell's, at the water level.
      const RenderPrim* drawn = nullptr;
      for (int list = 1; list <= 19; ++list) {
        const CRenderer::DrawList& l = null->List(static_cast<RenderList>(list));
        if (!l.prims.empty()) drawn = l.prims.back();
        if (!l.keyed.empty()) drawn = l.keyed.back().second;
      }
      ASSERT_NE(drawn, nullptr);
      C3dVector corner = ground->CellCorner(0, 0, 0);
      corner.y = c.wave == 0.0f ? c.level
                                : SinDeg(static_cast<int>(-50.0f + c.phase)) * c.wave + c.level;  // corner 0 is c + r - 1
      TLVertex expected;
      null->ProjectVertex(corner, view, &expected);
      const TLVertex& first = static_cast<const RenderPrimQuad*>(drawn)->quad[0];
      EXPECT_TRUE(first.x == expected.x && first.y == expected.y && first.z == expected.z) << c.level;
    }
    null->ClearLists();
  }
  renderer.renderer = nullptr;
}

// Textures of their own for each name, so that the draw's pairs can be told apart.
class TexturingRenderer : public FakeWorldRenderer {
 public:
  CTexture* GetTexture(const char* name) override {
    FakeWorldRenderer::GetTexture(name);
    textures.push_back(std::make_unique<CTextureNull>(64, 64, 0));
    return textures.back().get();
  }
  CTexture* CreateTexture(int width, int height, const uint32_t* pixels) override {
    FakeWorldRenderer::CreateTexture(width, height, pixels);
    textures.push_back(std::make_unique<CTextureNull>(uint32_t(width), uint32_t(height), 0));
    return textures.back().get();
  }
  std::vector<std::unique_ptr<CTextureNull>> textures;
};

// Where the renderer makes no world meshes, the one-pass ground of a frame is
// filed when the view has drawn: one primitive of indexed triangles per texture
// and lightmap atlas, holding each visible surface's quad as the surface's own
// draw would project and colour it; a frame files each cell once, and a batch
// holds at most what 16-bit indices reach.
TEST_F(GroundTest, OnePassGroundIsFiledAsOnePrimitivePerTexturePair) {
  ScopedNullRenderer null(640, 480);
  null->SetWorldMeshes(false);
  TexturingRenderer textured;
  textured.renderer = &*null;
  GndSpec g = worldtest::FlatGround(4, 3);
  g.names = {"grass.bmp", "rock.bmp"};
  g.lightmaps.resize(1025, g.lightmaps[0]);  // a second atlas
  for (size_t i = 0; i < g.surfaces.size(); ++i) {
    g.surfaces[i].texture = int16_t(i % 2);
    g.surfaces[i].lightmap = uint16_t(i == 4 || i == 5 ? 1024 : 0);
    g.surfaces[i].u[1] = g.surfaces[i].u[3] = 0.5f;
  }
  for (float& h : g.cubes[6].h) h = -5;  // a raised cell: walls into it from (2, 0) and (1, 1)
  g.surfaces.resize(g.surfaces.size() + 2);
  g.cubes[2].front = int32_t(g.surfaces.size() - 2);
  g.cubes[5].right = int32_t(g.surfaces.size() - 1);
  CGndRes* res = Load(g);
  ASSERT_NE(res, nullptr);
  C3dGround15 ground(&textured, &light);
  ground.Build(*res, light);
  C3dMatrix view;
  view.MakeView({0, -60, -40}, {0, 0, 0}, {0, 1, 0});
  const CellRect all{0, 0, 3, 2};

  // The quads each surface files on its own (the two-pass draw), by texture pair.
  std::map<std::pair<CTexture*, CTexture*>, std::vector<TLVertex2>> expected;
  for (const GroundCell& cell : ground.cells)
    for (const GroundSurface* s : {cell.top, cell.front, cell.right}) {
      if (!s) continue;
      for (int k = 0; k < 4; ++k) {
        TLVertex p;
        null->ProjectVertex(s->v[k].position, view, &p);
        TLVertex2 v;
        v.x = p.x, v.y = p.y, v.z = p.z, v.rhw = p.rhw;
        v.diffuse = s->v[k].color | 0xFF000000u;
        v.specular = 0xFF000000u;
        v.u = s->v[k].u, v.v = s->v[k].v, v.u2 = s->LightU(k), v.v2 = s->LightV(k);
        expected[{s->texture, s->LightmapTexture()}].push_back(v);
      }
    }
  ASSERT_EQ(expected.size(), 4u);  // two textures, each on both atlases

  for (int frame = 0; frame < 2; ++frame) {
    ground.RenderCells(view, all, false);
    ground.RenderCells(view, all, false);  // the same frame: no cell is filed twice
    ground.PostRender(view);
    const auto& filed = null->List(RenderList::GroundOnePass).prims2;
    ASSERT_EQ(filed.size(), expected.size()) << frame;
    for (const RenderPrim2* prim : filed) {
      const auto& quads = expected[{prim->texture0, prim->texture1}];
      ASSERT_EQ(prim->primitiveType, kPrimTriangleList);
      ASSERT_EQ(size_t(prim->vertexCount), quads.size());
      ASSERT_EQ(size_t(prim->indexCount), quads.size() / 4 * 6);
      for (size_t i = 0; i < quads.size(); ++i) {
        const TLVertex2& a = prim->vertices[i];
        const TLVertex2& b = quads[i];
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.rhw == b.rhw && a.diffuse == b.diffuse &&
                    a.specular == b.specular && a.u == b.u && a.v == b.v && a.u2 == b.u2 && a.v2 == b.v2)
            << "vertex " << i;
      }
      for (int32_t q = 0; q < prim->indexCount / 6; ++q) {
        const uint16_t* t = prim->indices + 6 * q;
        const int b = 4 * q;
        EXPECT_TRUE(t[0] == b && t[1] == b + 1 && t[2] == b + 2 && t[3] == b + 2 && t[4] == b + 1 && t[5] == b + 3);
      }
    }
    null->ClearLists();
    null->CountFrame(1);
  }

  // One pair's 16,900 quads take two batches: 16,384 and the rest.
  GndSpec wide = worldtest::FlatGround(130, 130);
  C3dGround15 big(&textured, &light);
  big.Build(*Load(wide), light);
  big.RenderCells(view, {0, 0, 129, 129}, false);
  big.PostRender(view);
  const auto& filed = null->List(RenderList::GroundOnePass).prims2;
  ASSERT_EQ(filed.size(), 2u);
  EXPECT_EQ(filed[0]->vertexCount + filed[1]->vertexCount, 4 * 16900);
  EXPECT_EQ(std::max(filed[0]->vertexCount, filed[1]->vertexCount), 65536);
  null->ClearLists();
}

// The ground is filed where the frame draws it, whatever the map's own
// two-pass flag says: tiles and light in one pass when the device blends two
// textures in one, else the tiles and, with the lightmap option, the light
// over them; the frame then draws every surface of the map.
TEST_F(GroundTest, TheGroundGoesToTheListsTheFrameDrawsWhateverTheMapsTwoPassFlag) {
  TexturingRenderer textured;
  GndSpec g = worldtest::FlatGround(4, 3);
  for (int twoPass = 0; twoPass < 2; ++twoPass)
    for (const bool canBlend : {true, false})
      for (const int32_t lightmap : {1, 0})
        for (const bool meshes : {false, true}) {
          SCOPED_TRACE(testing::Message() << "two-pass " << twoPass << ", one-pass device " << canBlend
                                          << ", lightmap " << lightmap << ", meshes " << meshes);
          ScopedNullRenderer null(640, 480);
          null->SetTwoPass(uint8_t(twoPass));
          null->SetCanModulateAlphaAddColor(canBlend);
          null->SetLightmapOption(lightmap);
          null->SetWorldMeshes(meshes);
          textured.renderer = &*null;
          CGndRes* res = Load(g);
          ASSERT_NE(res, nullptr);
          C3dGround15 ground(&textured, &light);
          ground.Build(*res, light);
          C3dMatrix view;
          view.MakeView({0, -60, -40}, {0, 0, 0}, {0, 1, 0});
          ground.RenderCells(view, {0, 0, 3, 2}, false);
          ground.PostRender(view);
          const bool onePass = canBlend && lightmap != 0;
          const auto filed = [&](RenderList l) {
            const auto& list = null->List(l);
            return list.prims.size() + list.prims2.size() + list.worldPrims.size();
          };
          EXPECT_EQ(filed(RenderList::GroundOnePass) != 0, onePass);
          EXPECT_EQ(filed(RenderList::GroundTiles), onePass ? 0u : 12u);
          EXPECT_EQ(filed(RenderList::GroundLight), onePass || !lightmap ? 0u : 12u);
          ASSERT_TRUE(null->BeginScene());
          size_t ground2 = 0, tiles = 0, lights = 0;
          for (const NullDraw& d : null->Draws()) {
            ground2 += d.pass == RenderPass::GroundOnePass ? 1 : 0;
            tiles += d.pass == RenderPass::GroundTiles ? 1 : 0;
            lights += d.pass == RenderPass::GroundLight ? 1 : 0;
          }
          if (onePass) {
            EXPECT_GT(ground2, 0u);
          } else {
            EXPECT_EQ(tiles, 12u);
            EXPECT_EQ(lights, lightmap ? 12u : 0u);
          }
          null->ClearLists();
        }
}

// A null renderer that keeps the vertices of the world meshes it makes.
class MeshKeepingRenderer : public CRendererNull {
 public:
  MeshKeepingRenderer() { SetSize(640, 480); }
  std::unique_ptr<WorldMesh> CreateWorldMesh(const WorldVertex* v, size_t count) override {
    if (meshesMade++ == 0) kept.assign(v, v + count);
    return CRendererNull::CreateWorldMesh(v, count);
  }
  // The first mesh made (the ground's, where its water has one too).
  std::vector<WorldVertex> kept;
  int meshesMade = 0;
};

// A face's quad as the mesh keeps it: its corners, baked colours and both
// texture pairs, with its textures.
using MeshQuad = std::tuple<CTexture*, CTexture*, std::array<float, 28>>;
MeshQuad QuadOf(const GroundSurface& s) {
  std::array<float, 28> values{};
  for (int k = 0; k < 4; ++k) {
    const float v[7] = {s.v[k].position.x, s.v[k].position.y, s.v[k].position.z, float(s.v[k].color),
                        s.v[k].u,          s.v[k].v,          s.LightU(k) + 10.0f * s.LightV(k)};
    std::copy(v, v + 7, values.begin() + 7 * k);
  }
  return {s.texture, s.LightmapTexture(), values};
}
MeshQuad QuadOf(const WorldVertex* v, CTexture* t0, CTexture* t1) {
  std::array<float, 28> values{};
  for (int k = 0; k < 4; ++k) {
    const float f[7] = {v[k].x, v[k].y, v[k].z, float(v[k].diffuse), v[k].u0, v[k].v0, v[k].u1 + 10.0f * v[k].v1};
    std::copy(f, f + 7, values.begin() + 7 * k);
  }
  return {t0, t1, values};
}

// The quads a frame's world draws file, with their draws' textures.
std::multiset<MeshQuad> FiledQuads(const CRenderer& renderer, const std::vector<WorldVertex>& mesh) {
  std::multiset<MeshQuad> out;
  for (const RenderWorldPrim* prim : renderer.List(RenderList::GroundOnePass).worldPrims)
    for (int32_t i = 0; i < prim->rangeCount; ++i)
      for (uint32_t q = prim->ranges[i].first; q < prim->ranges[i].first + prim->ranges[i].count; ++q)
        out.insert(QuadOf(&mesh[4 * size_t(q)], prim->texture0, prim->texture1));
  return out;
}

// A 20 x 11 ground (3 x 2 chunks of 8 x 8 cells, the last ones cut short):
// two textures and two lightmap atlases, walls into a raised cell.
GndSpec ChunkedGround() {
  GndSpec g = worldtest::FlatGround(20, 11);
  g.names = {"grass.bmp", "rock.bmp"};
  g.lightmaps.resize(1025, g.lightmaps[0]);
  for (size_t i = 0; i < g.surfaces.size(); ++i) {
    g.surfaces[i].texture = int16_t(i % 3 == 0);
    g.surfaces[i].lightmap = uint16_t(i % 7 == 0 ? 1024 : i % 5);
    g.surfaces[i].colour[0] = uint8_t(i);
  }
  for (float& h : g.cubes[9 * 20 + 9].h) h = -5;
  g.surfaces.resize(g.surfaces.size() + 2);
  g.cubes[8 * 20 + 9].front = int32_t(g.surfaces.size() - 2);
  g.cubes[9 * 20 + 8].right = int32_t(g.surfaces.size() - 1);
  return g;
}

// With world meshes the one-pass ground keeps every face's quad in one mesh,
// made once, and a frame files per texture pair the runs of quads of its
// visible chunks: all of them and each once when all is in view, however
// often a cell is asked for; nothing is projected or filed on the CPU.
TEST_F(GroundTest, AMeshHoldsEveryFaceOnceAndAFrameFilesTheVisibleChunksByPair) {
  MeshKeepingRenderer null;
  TexturingRenderer textured;
  textured.renderer = &null;
  CGndRes* res = Load(ChunkedGround());
  ASSERT_NE(res, nullptr);
  light.levels[0] = 0.5f;
  C3dGround15 ground(&textured, &light);
  ground.Build(*res, light);
  std::multiset<MeshQuad> faces;
  for (const GroundCell& cell : ground.cells)
    for (const GroundSurface* s : {cell.top, cell.front, cell.right})
      if (s) faces.insert(QuadOf(*s));
  ASSERT_EQ(faces.size(), 20u * 11u + 2u);
  C3dMatrix view;
  view.MakeView({0, -400, -300}, {0, 0, 0}, {0, 1, 0});  // the whole ground in view

  for (int frame = 0; frame < 2; ++frame) {
    ground.RenderCells(view, {0, 0, 19, 10}, true);
    ground.RenderCells(view, {4, 4, 12, 9}, false);  // cells and chunks asked for again
    ground.PostRender(view);
    EXPECT_TRUE(ground.DrawsFromMesh());
    EXPECT_EQ(null.meshesMade, 1);
    ASSERT_EQ(null.kept.size(), 4 * faces.size());
    EXPECT_EQ(FiledQuads(null, null.kept), faces) << frame;
    const auto& list = null.List(RenderList::GroundOnePass);
    EXPECT_TRUE(list.prims2.empty());
    std::set<std::pair<CTexture*, CTexture*>> pairs;
    for (const RenderWorldPrim* prim : list.worldPrims) {
      EXPECT_TRUE(pairs.insert({prim->texture0, prim->texture1}).second);  // one draw per pair
      EXPECT_TRUE(std::equal(prim->view, prim->view + 12, view.m));
      EXPECT_EQ(prim->levels[0], 0.5f);
    }
    EXPECT_EQ(pairs.size(), 4u);
    null.ClearLists();
    null.CountFrame(1);
  }

  // A face that two cells share is drawn on the CPU: the mesh could not show
  // it see-through in one chunk and not in the other.
  GndSpec shared = ChunkedGround();
  shared.cubes[1].top = 0;
  C3dGround15 sharing(&textured, &light);
  sharing.Build(*Load(shared), light);
  sharing.RenderCells(view, {0, 0, 19, 10}, true);
  sharing.PostRender(view);
  EXPECT_FALSE(sharing.DrawsFromMesh());
  EXPECT_TRUE(null.List(RenderList::GroundOnePass).worldPrims.empty());
  EXPECT_FALSE(null.List(RenderList::GroundOnePass).prims2.empty());
  null.ClearLists();
}

// Chunks wholly off the screen are left out of a clipped draw (never a face on
// it); a chunk with a see-through face goes back to the CPU, its faces filed
// there as without meshes; the water's quads, drawn from the water's own
// mesh, are as many as those filed cell by cell without meshes.
TEST_F(GroundTest, ChunksOffTheScreenAreLeftOutAndSeeThroughOnesStayOnTheCpu) {
  MeshKeepingRenderer null;
  TexturingRenderer textured;
  textured.renderer = &null;
  GndSpec g = ChunkedGround();
  for (size_t i = 0; i < g.cubes.size(); i += 4)
    for (float& h : g.cubes[i].h) h = 2;  // below the water at 1 in places
  CGndRes* res = Load(g);
  ASSERT_NE(res, nullptr);
  C3dGround15 ground(&textured, &light);
  ground.Build(*res, light);
  ground.SetWater(1.0f, 0, 3, 50, 2, 0.0f);
  ground.SetupWater(*res);
  C3dMatrix view;
  view.MakeView({-10, -60, -70}, {-20, 0, -20}, {0, 1, 0});  // the first chunks in view
  const CellRect all{0, 0, 19, 10};

  // The water queued without meshes (by a renderer that makes none).
  auto waterQueued = [](const CRenderer& r) { return r.List(RenderList::Sprites).Size() + r.WaterQuadCount(); };
  MeshKeepingRenderer cpu;
  cpu.SetWorldMeshes(false);
  textured.renderer = &cpu;
  ground.RenderCells(view, all, true);
  ground.PostRender(view);
  EXPECT_FALSE(ground.DrawsFromMesh());
  const size_t water = waterQueued(cpu);

  textured.renderer = &null;
  null.CountFrame(1);  // a frame after the other renderer's
  ground.RenderCells(view, all, true);
  ground.PostRender(view);
  ASSERT_TRUE(ground.DrawsFromMesh());
  const std::multiset<MeshQuad> filed = FiledQuads(null, null.kept);
  EXPECT_LT(filed.size(), 20u * 11u);  // some chunks are off the screen
  EXPECT_GT(filed.size(), 64u);        // and more than one on it
  for (const GroundCell& cell : ground.cells)
    for (GroundSurface* s : {cell.top, cell.front, cell.right}) {
      if (!s) continue;
      TLVertex p[4];
      for (int k = 0; k < 4; ++k) null.ProjectVertex(s->v[k].position, view, &p[k]);
      bool on = true, off = false;
      float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
      for (const TLVertex& v : p) {
        on = on && v.rhw > 0;
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
      }
      off = minX >= 640 || maxX < 0 || minY >= 480 || maxY < 0;
      if (on && !off) {
        EXPECT_EQ(filed.count(QuadOf(*s)), 1u) << "a face on the screen is left out";
      }
    }
  EXPECT_GT(water, 0u);
  EXPECT_EQ(waterQueued(null), water);
  EXPECT_EQ(null.WaterQuadCount(), water);  // none of it cell by cell
  null.ClearLists();
  null.CountFrame(1);

  // Cell (1, 1) becomes see-through: its chunk's faces come from the CPU.
  GroundCell* cell = ground.Cell(1, 1);
  C3dRay ray;
  const C3dVector inside = (cell->top->v[0].position * 3.0f + cell->top->v[3].position) * 0.25f;
  ray.origin = inside + C3dVector{0, -50, 0};
  ray.dir = {0, 1, 0};
  ray.length = 100.0f;
  ground.MarkSeeThrough(ray, 1, 1, 100.0f);
  ASSERT_TRUE(cell->top->seeThrough);
  ground.RenderCells(view, all, true);
  ground.PostRender(view);
  const std::multiset<MeshQuad> meshed = FiledQuads(null, null.kept);
  size_t onCpu = 0;
  for (const RenderPrim2* prim : null.List(RenderList::GroundOnePass).prims2) onCpu += size_t(prim->vertexCount) / 4;
  EXPECT_GT(onCpu, 0u);
  for (int r = 0; r < ground.height; ++r)
    for (int c = 0; c < ground.width; ++c)
      for (GroundSurface* s : {ground.Cell(c, r)->top, ground.Cell(c, r)->front, ground.Cell(c, r)->right})
        if (s) {
          EXPECT_EQ(meshed.count(QuadOf(*s)), c < 8 && r < 8 ? 0u : filed.count(QuadOf(*s))) << c << " " << r;
        }
  null.ClearLists();
}

// A ground under water with waves for the water's tests: the chunked ground
// with every third cell raised out of the water, a wave that lifts the water
// over some of the others, and the whole map in view.
class WaterDrawTest : public GroundTest {
 protected:
  static constexpr float kPitch = 50.0f;
  WaterDrawTest() {
    g = ChunkedGround();
    for (size_t i = 0; i < g.cubes.size(); i += 3)
      for (float& h : g.cubes[i].h) h = -3;  // raised (a smaller y is higher)
    view.MakeView({0, -160, -170}, {0, 0, 0}, {0, 1, 0});
  }
  // A ground with its water, drawing through the renderer.
  std::unique_ptr<C3dGround15> WaterGround(CRenderer& r, float phase) {
    textured.renderer = &r;
    CGndRes* res = Load(g);
    EXPECT_NE(res, nullptr);
    auto ground = std::make_unique<C3dGround15>(&textured, &light);
    if (!res) return ground;
    ground->Build(*res, light);
    ground->SetWater(level, 0, 3, int32_t(kPitch), 2, wave);
    ground->SetupWater(*res);
    ground->AnimateWater();
    ground->waterLayers[0].phase = phase;
    return ground;
  }
  // The screen point of a cell's first water corner at the wave.
  std::pair<float, float> FirstCorner(const CRenderer& r, const C3dGround15& ground, int c, int rr, float phase) const {
    C3dVector corner = ground.CellCorner(c, rr, 0);
    corner.y = wave == 0.0f ? level : SinDeg(static_cast<int>(float(c + rr - 1) * kPitch + phase)) * wave + level;
    TLVertex v;
    r.ProjectVertex(corner, view, &v);
    return {v.x, v.y};
  }

  GndSpec g;
  TexturingRenderer textured;
  C3dMatrix view;
  float level = 0.5f, wave = 1.0f;  // the water's level (under the ground at 0) and wave height
};

// The sprite pass of a frame as a list of what was drawn in order with the
// states it was drawn with: "sprite N" for the frame's sprites, "water C R" for
// the water of cell (C, R), whether it was filed cell by cell or drawn in runs
// from the water mesh.
std::vector<std::string> SpritePass(const MeshKeepingRenderer& r, const C3dGround15& ground,
                                    const std::vector<CTexture*>& sprites,
                                    const std::map<std::pair<float, float>, std::pair<int, int>>& cellAt) {
  std::vector<std::string> out;
  auto states = [](const NullDraw& d) {
    return " z" + std::to_string(d.states.zWrite) + " ref" + std::to_string(d.states.alphaRef);
  };
  for (const NullDraw& d : r.Draws()) {
    if (d.pass != RenderPass::Sprites) continue;
    if (d.water) {
      for (uint32_t i = 0; i < d.primitives / 2; ++i) {
        const auto* prim = static_cast<const RenderWaterPrim*>(d.prim);
        const WorldVertex& v = prim->vertices[4 * size_t(r.WaterQuadsDrawn()[d.waterFirst + i])];
        int c, rr;
        ground.WorldToCell(v.x + 1.0f, v.z + 1.0f, c, rr);
        out.push_back("water " + std::to_string(c) + " " + std::to_string(rr) + states(d));
      }
      continue;
    }
    const auto sprite = std::find(sprites.begin(), sprites.end(), d.texture);
    if (sprite != sprites.end()) {
      out.push_back("sprite " + std::to_string(sprite - sprites.begin()) + states(d));
      continue;
    }
    const auto cell = cellAt.find({d.x, d.y});
    out.push_back(cell == cellAt.end() ? "unknown"
                                       : "water " + std::to_string(cell->second.first) + " " +
                                             std::to_string(cell->second.second) + states(d));
  }
  return out;
}

// Water drawn from its mesh takes the place of the water drawn cell by cell
// among the sprites: the same cells (those above the ground and facing the
// eye at this wave), each where it was in the sorted sprite list, with the
// same states in both sprite passes of a two-pass map, behind a sprite in
// front of it all, around a sprite standing in it and over a sprite behind
// it; a few draws in place of one per cell. Flat water has rows of cells of
// one key: they keep the order they were filed in.
TEST_F(WaterDrawTest, WaterFromItsMeshIsDrawnAmongTheSpritesAsCellByCellWater) {
  CTextureNull spriteTextures[3] = {{8, 8, 0}, {8, 8, 0}, {8, 8, 0}};
  const std::vector<CTexture*> sprites = {&spriteTextures[0], &spriteTextures[1], &spriteTextures[2]};
  const float phase = 40.0f;
  struct Case {
    uint8_t twoPass;
    float level, wave;
  };
  for (const Case& c : {Case{0, 0.5f, 1.0f}, Case{1, 0.5f, 1.0f}, Case{0, -1.0f, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "two-pass " << int(c.twoPass) << ", wave " << c.wave);
    const uint8_t twoPass = c.twoPass;
    level = c.level, wave = c.wave;
    std::vector<std::string> drawn[2];
    size_t waterDraws[2] = {0, 0};
    for (int meshes = 0; meshes < 2; ++meshes) {
      MeshKeepingRenderer r;
      r.SetWorldMeshes(meshes != 0);
      r.SetTwoPass(twoPass);
      auto ground = WaterGround(r, phase);
      ground->RenderCells(view, {0, 0, 19, 10}, true);
      EXPECT_EQ(ground->DrawsWaterFromMesh(), meshes != 0);
      // Sprites at the near edge, in the middle and at the far edge of the map.
      const C3dVector places[3] = {{0, -2, -62}, {5, -2, 5}, {0, -2, 70}};  // the eye is on the side of -z
      for (int i = 0; i < 3; ++i) {
        RenderPrimQuad* q = r.NewQuad();
        SetUpSpriteQuad(*q, sprites[size_t(i)], 1);
        for (TLVertex& v : q->quad) r.ProjectVertex(places[i], view, &v);
        r.AddPrim(q, 1);
      }
      ground->PostRender(view);
      std::map<std::pair<float, float>, std::pair<int, int>> cellAt;
      for (int rr = 0; rr < ground->height; ++rr)
        for (int c = 0; c < ground->width; ++c) cellAt[FirstCorner(r, *ground, c, rr, phase)] = {c, rr};
      r.BeginScene();
      drawn[meshes] = SpritePass(r, *ground, sprites, cellAt);
      for (const NullDraw& d : r.Draws()) waterDraws[meshes] += d.water ? 1 : 0;
    }
    EXPECT_EQ(drawn[1], drawn[0]);
    // The sprites split the water into runs: at most one before each sprite
    // and one after the last, in each pass.
    EXPECT_GE(waterDraws[1], 2u);
    EXPECT_LE(waterDraws[1], twoPass ? 8u : 4u);
    const auto& order = drawn[0];
    const auto at = [&](const std::string& sprite) {
      return std::find_if(order.begin(), order.end(), [&](const std::string& s) { return s.rfind(sprite, 0) == 0; });
    };
    // Within each pass: the sprite behind the water first, the water around
    // the one standing in it, and the one in front of it after all of it.
    const auto isWater = [](const std::string& s) { return s.rfind("water", 0) == 0; };
    const auto far = at("sprite 2"), middle = at("sprite 1"), near = at("sprite 0");
    ASSERT_TRUE(far < middle && middle < near);
    EXPECT_EQ(std::count_if(order.begin(), far, isWater), 0);
    EXPECT_GT(std::count_if(far, middle, isWater), 10);
    EXPECT_GT(std::count_if(middle, near, isWater), 10);
    if (!twoPass) {
      EXPECT_EQ(std::count_if(near, order.end(), isWater), 0);
    }
    EXPECT_EQ(std::count(order.begin(), order.end(), "unknown"), 0);
    // The raised cells are left out (74 of the 220), and with the wave some
    // of the others it leaves under the ground.
    const size_t water = size_t(std::count_if(order.begin(), order.end(), isWater));
    const size_t passes = twoPass ? 2u : 1u;
    if (c.wave == 0.0f) {
      EXPECT_EQ(water, passes * (220u - 74u));
    } else {
      EXPECT_LT(water, passes * (220u - 74u));
    }
  }
}

// A renderer that draws the water on the CPU as the back ends without a
// water program do, keeping every vertex it draws.
class CpuWaterRenderer : public MeshKeepingRenderer {
 public:
  std::vector<std::array<float, 8>> vertices;  // x, y, z, 1/w, colour, specular, u, v

 protected:
  void DrawWater(const RenderWaterPrim& prim, const uint32_t* quads, size_t count) override {
    CRenderer::DrawWater(prim, quads, count);
  }
  void DrawTextured(RenderPrim* prim) override {
    for (int32_t i = 0; i < prim->vertexCount; ++i) {
      const TLVertex& v = prim->vertices[i];
      vertices.push_back({v.x, v.y, v.z, v.rhw, float(v.diffuse), float(v.specular), v.u, v.v});
    }
    CRendererNull::DrawTextured(prim);
  }
};

// The water's vertices moved and projected on the CPU from the mesh are the
// cell-by-cell water's, quad for quad, at every phase of the wave (the waves
// move from frame to frame), with the fog and the water's colour; each draw
// holds the quads of a run as indexed triangles.
TEST_F(WaterDrawTest, TheCpuWaterStepMovesTheMeshAsTheCellByCellWater) {
  for (float phase : {-170.0f, 0.0f, 40.0f, 95.5f}) {
    std::multiset<std::array<float, 8>> drawn[2];
    for (int meshes = 0; meshes < 2; ++meshes) {
      CpuWaterRenderer r;
      r.SetWorldMeshes(meshes != 0);
      r.SetFog(1);
      r.Fog().start = 0.0f, r.Fog().end = 0.3f;
      light.ambientColor = {0.2f, 0.4f, 0.6f};
      auto ground = WaterGround(r, phase);
      ground->RenderCells(view, {0, 0, 19, 10}, true);
      ground->PostRender(view);
      r.BeginScene();
      for (const NullDraw& d : r.Draws()) {
        if (d.pass != RenderPass::Sprites) continue;
        EXPECT_EQ(d.primitiveType, meshes ? kPrimTriangleList : kPrimTriangleStrip);
        EXPECT_EQ(d.indexCount, meshes ? d.vertexCount / 4 * 6 : 0);
      }
      drawn[meshes].insert(r.vertices.begin(), r.vertices.end());
    }
    EXPECT_GT(drawn[0].size(), 40u);
    EXPECT_TRUE(drawn[1] == drawn[0]) << "phase " << phase;
  }
}

}  // namespace

namespace {

// FNV-1a over the bytes of values.
struct Fingerprint {
  uint64_t value = 1469598103934665603ull;
  template <class T>
  void Add(const T& v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (unsigned char b : bytes) value = (value ^ b) * 1099511628211ull;
  }
};

// A rough 14 x 11 ground: heights in quarter steps (neighbours often equal),
// walls, cells without a top, three textures, six lightmaps and base colours
// all different, under a slanted light, over a 28 x 22 attribute grid.
GndSpec RoughGround() {
  GndSpec g = worldtest::FlatGround(14, 11);
  g.names = {"grass.bmp", "rock.bmp", "sand.bmp"};
  uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  g.lightmaps.clear();
  for (int l = 0; l < 6; ++l) {
    std::array<uint8_t, 256> lm{};
    for (uint8_t& b : lm) b = uint8_t(next());
    g.lightmaps.push_back(lm);
  }
  for (size_t i = 0; i < g.cubes.size(); ++i) {
    GndSpec::Cube& c = g.cubes[i];
    for (float& h : c.h) h = float(int(next() % 5) - 2) * 0.25f * float(next() % 3);
    if (next() % 9 == 0) c.top = -1;
    GndSpec::Surface& s = g.surfaces[i];
    s.texture = int16_t(next() % 3);
    s.lightmap = uint16_t(next() % 6);
    for (int k = 0; k < 3; ++k) s.colour[k] = uint8_t(next());
  }
  const size_t tops = g.surfaces.size();
  for (size_t i = 0; i < g.cubes.size(); ++i) {
    if (next() % 3 == 0) {
      g.cubes[i].front = int32_t(g.surfaces.size());
      g.surfaces.push_back(g.surfaces[(i * 5) % tops]);
    }
    if (next() % 3 == 0) {
      g.cubes[i].right = int32_t(g.surfaces.size());
      g.surfaces.push_back(g.surfaces[(i * 7) % tops]);
    }
  }
  return g;
}

// The whole built ground is the one its build has always made: every cell,
// every surface's vertices and colours, and the light of every half cell.
TEST_F(GroundTest, ARoughGroundBuildsToTheSameVerticesColoursAndLight) {
  light.direction = C3dVector{0.3f, 0.8f, -0.5f}.Normalized();
  light.diffuse = {0.9f, 0.8f, 0.7f};
  light.ambient = {0.3f, 0.35f, 0.4f};
  auto ground = Build(RoughGround());
  ASSERT_EQ(ground->width, 14);
  std::vector<maptest::GatCell> gat(28 * 22);
  uint32_t seed = 11;
  for (maptest::GatCell& c : gat)
    for (float& h : c.h) {
      seed = seed * 1103515245u + 12345u;
      h = float(int(seed >> 16) % 9 - 6) * 0.5f;
    }
  folder.Write("test.gat", maptest::MakeGat(1, 2, 28, 22, gat));
  C3dAttr* attr = folder.Resources().GetAs<C3dAttr>("test.gat");
  ASSERT_NE(attr, nullptr);
  ground->attr = attr;
  ground->ComputeHalfCellLight();

  Fingerprint f;
  for (size_t i = 0; i < ground->cells.size(); ++i) {
    const GroundCell& cell = ground->cells[i];
    for (float h : cell.h) f.Add(h);
    for (int k = 0; k < 4; ++k)
      f.Add(ground->CellCorner(int(i % size_t(ground->width)), int(i / size_t(ground->width)), k));
    f.Add(cell.color);
    for (const GroundSurface* s : {cell.top, cell.front, cell.right}) {
      f.Add(s ? int64_t(s - ground->surfaces.data()) : int64_t(-1));
      if (!s) continue;
      for (int k = 0; k < 4; ++k) {
        const GroundVertex& v = s->v[k];
        f.Add(v.position);
        f.Add(v.color);
        f.Add(v.u), f.Add(v.v), f.Add(s->LightU(k)), f.Add(s->LightV(k));
      }
      f.Add(s->baseColor);
      f.Add(s->texture != nullptr);
      if (s->lightmap)
        for (uint32_t sample : s->lightmap->samples) f.Add(sample);
    }
  }
  for (const auto& l : ground->halfCellLight) f.Add(l);
  EXPECT_EQ(f.value, 1475411600820540973ull);

  // Lit a row at a time when asked, in any order, each half cell gets the
  // light the whole ground's lighting gave it; none is lit before.
  // Building another ground unloads the resources: the grid is asked for again.
  auto asked = Build(RoughGround());
  attr = folder.Resources().GetAs<C3dAttr>("test.gat");
  ASSERT_NE(attr, nullptr);
  asked->attr = attr;
  float r = 0, g = 0, b = 0;
  asked->GetHalfCellLight(5, 7, r, g, b);
  EXPECT_TRUE(r == 1.0f && g == 1.0f && b == 1.0f);
  asked->LightHalfCellsWhenAsked();
  EXPECT_TRUE(asked->halfCellLight.empty());
  for (int hy = 2 * asked->height - 1; hy >= 0; hy -= 3)
    for (int hx = 0; hx < 2 * asked->width; ++hx) asked->GetHalfCellLight(hx, hy, r, g, b);
  for (int hy = 0; hy < 2 * asked->height; ++hy)
    for (int hx = 0; hx < 2 * asked->width; ++hx) {
      asked->GetHalfCellLight(hx, hy, r, g, b);
      const auto& whole = ground->halfCellLight[size_t(hy) * 2 * size_t(ground->width) + size_t(hx)];
      ASSERT_TRUE(r == whole[0] && g == whole[1] && b == whole[2]) << hx << ", " << hy;
    }
}

// Heights and lights from outside take any value: NaN, endless and huge
// heights, a zoom of 0, lights beyond 0..1 and negative. Every corner colour
// of the tops is the one the ground's build has always baked from them.
TEST_F(GroundTest, ExtremeHeightsAndLightsBakeTheColoursTheyAlwaysDid) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float odd[] = {nan, inf, -inf, 1e30f, -1e30f, 1e-40f, 0.0f, -0.0f, 3.5f, 3.5f, 3.5f, -2.0f};
  struct Lighting {
    C3dVector direction, diffuse, ambient;
  };
  const Lighting lightings[] = {
      {{0.3f, 0.8f, -0.5f}, {0.9f, 0.8f, 0.7f}, {0.3f, 0.35f, 0.4f}},
      {{0.0f, -1.0f, 0.0f}, {2.5f, -1.0f, 0.5f}, {-0.5f, 0.2f, 1.5f}},
      {{1e20f, 0.0f, -1e20f}, {1e10f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
  };
  Fingerprint f;
  for (float zoom : {10.0f, 0.0f, 1e25f})
    for (const Lighting& l : lightings) {
      GndSpec g = worldtest::FlatGround(6, 5);
      g.zoom = zoom;
      for (size_t i = 0; i < g.cubes.size(); ++i) {
        for (int k = 0; k < 4; ++k) g.cubes[i].h[k] = odd[(i * 5 + size_t(k) * 3) % std::size(odd)];
        for (int k = 0; k < 3; ++k) g.surfaces[i].colour[k] = uint8_t(37 * i + 91 * size_t(k));
      }
      light.direction = l.direction;
      light.diffuse = l.diffuse;
      light.ambient = l.ambient;
      auto ground = Build(g);
      ASSERT_EQ(ground->width, 6);
      for (const GroundCell& cell : ground->cells)
        if (cell.top)
          for (const GroundVertex& v : cell.top->v) f.Add(v.color);
    }
  EXPECT_EQ(f.value, 11733059113709222877ull);
}

}  // namespace
