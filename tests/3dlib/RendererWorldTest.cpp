// World meshes: the ground's one pass drawn from world-space vertices on both
// back ends looks as the same quads projected, coloured and fogged on the CPU
// and filed pre-transformed; the null back end makes meshes (while asked to)
// and files their draws with the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "3dlib/Renderer.h"
#include "3dlib/Surface.h"
#include "3dlib/TextureCache.h"
#include "3dlib/null/RenderSystemNull.h"
#include "3dlib/null/RendererNull.h"
#include "3dlib/null/SurfaceNull.h"
#include "RendererTestEnv.h"
#include "math/Math3d.h"

namespace {

constexpr int kCells = 8;

// An 8 x 8 patch of rough ground, four vertices to a cell, in strip order.
std::vector<WorldVertex> RoughPatch() {
  // Corners are repeated for each cell instead of shared, so quad q owns vertices 4q to 4q + 3,
  // which is how Render reads them back.
  std::vector<WorldVertex> out;
  // The height depends on the corner alone, so neighbouring cells meet without gaps: corner (1, 0)
  // gives 5 % 4 = 1 and y = -2 from either side.
  auto height = [](int c, int r) { return static_cast<float>((c * 5 + r * 3) % 4) * -2.0f; };
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c)
      for (int k = 0; k < 4; ++k) {
        // Bit 0 of k steps the column and bit 1 the row: (0,0), (1,0), (0,1), (1,1), a strip of
        // two triangles.
        const int cc = c + (k & 1), rr = r + (k >> 1);
        WorldVertex v;
        v.x = static_cast<float>(cc - kCells / 2) * 10.0f;
        v.y = height(cc, rr);
        v.z = static_cast<float>(rr - kCells / 2) * 10.0f;
        v.diffuse = 0xFF000000u | static_cast<uint32_t>(90 + 20 * cc) << 16 | static_cast<uint32_t>(230 - 15 * rr) << 8 |
                    static_cast<uint32_t>(100 + 10 * (cc + rr));
        // The first texture repeats in full on each cell; the second spans the whole patch once,
        // from 0.2 to 0.8.
        v.u0 = static_cast<float>(k & 1), v.v0 = static_cast<float>(k >> 1);
        v.u1 = 0.2f + 0.6f * static_cast<float>(cc) / kCells, v.v1 = 0.2f + 0.6f * static_cast<float>(rr) / kCells;
        out.push_back(v);
      }
  return out;
}

// Applies the light levels on the CPU: k = 0, 1, 2 picks red, green, blue. The product is
// truncated and then clamped, so blue 220 at 1.25 gives 275 and is stored as 255. Alpha is forced
// to full.
uint32_t Scaled(uint32_t argb, const float levels[3]) {
  uint32_t out = 0xFF000000u;
  for (int k = 0; k < 3; ++k) {
    const int shift = 16 - 8 * k;
    const float v = static_cast<float>(argb >> shift & 0xFF) * levels[k];
    out |= static_cast<uint32_t>(std::clamp(static_cast<int>(v), 0, 255)) << shift;
  }
  return out;
}

// Counts pixels, not channels: the first channel off by more than the tolerance settles a pixel.
// Alpha is not compared, and b must be at least as long as a.
int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance) {
  int count = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = static_cast<int>(a[i] >> shift & 0xFF) - static_cast<int>(b[i] >> shift & 0xFF);
      if (d > tolerance || d < -tolerance) {
        ++count;
        break;
      }
    }
  return count;
}

// Draws the same patch by two routes, from a world mesh or from quads projected on the CPU, with
// the same textures, view, levels and fog, so that the route is the only difference between the
// frames.
class WorldFrame {
 public:
  explicit WorldFrame(CRenderer& renderer) : renderer_(renderer), vertices_(RoughPatch()) {
    std::vector<uint32_t> tiles = {0xFFFFFFFFu, 0xFFC09060u, 0xFF6090C0u, 0xFFFFFFFFu};
    std::vector<uint32_t> light(16);
    // Alpha climbs from 120 to 240 over the 16 texels while the colour cycles through three
    // values, so the light texture varies in both.
    for (int i = 0; i < 16; ++i) light[i] = static_cast<uint32_t>(120 + 8 * i) << 24 | 0x00102030u * (i % 3);
    tiles_.reset(renderer.Textures()->CreateTexture(2, 2, tiles.data(), kTexKind8888, false, true, false, false));
    light_.reset(renderer.Textures()->CreateTexture(4, 4, light.data(), kTexKind8888, false, true, false, false));
    view_.MakeView({6, -70, -80}, {0, 0, 0}, {0, 1, 0});
    mesh_ = renderer.CreateWorldMesh(vertices_.data(), vertices_.size());
  }
  bool Ready() const { return tiles_ && light_ && mesh_; }

  // One frame with the patch in fog, from the mesh or projected on the CPU.
  void Render(bool world) {
    renderer_.Fog().color = 0xFF6080A0u;
    renderer_.Fog().start = 0.0f;
    renderer_.Fog().end = 0.1f;
    renderer_.SetFog(1);
    // The black background lets CompareOnBackEnd count the patch's pixels as those that are not 0.
    renderer_.SetClearColor(0xFF000000u);
    renderer_.ClearBackground();
    if (world) {
      // The prim points to the mesh, the range and the textures, all of them members, so they are
      // still there when BeginScene draws them.
      prim_.mesh = mesh_.get();
      prim_.ranges = &all_;
      prim_.rangeCount = 1;
      prim_.texture0 = tiles_.get();
      prim_.texture1 = light_.get();
      std::copy(std::begin(view_.m), std::end(view_.m), prim_.view);
      std::copy(std::begin(levels_), std::end(levels_), prim_.levels);
      renderer_.AddGroundWorldPrim(&prim_);
    } else {
      for (size_t q = 0; q < vertices_.size() / 4; ++q) {
        RenderPrim2Quad* quad = renderer_.NewQuad2();
        quad->texture0 = tiles_.get();
        quad->texture1 = light_.get();
        for (int k = 0; k < 4; ++k) {
          const WorldVertex& p = vertices_[4 * q + static_cast<size_t>(k)];
          TLVertex t;
          renderer_.ProjectVertex({p.x, p.y, p.z}, view_, &t);
          TLVertex2& v = quad->quad[k];
          v.x = t.x, v.y = t.y, v.z = t.z, v.rhw = t.rhw;
          v.diffuse = Scaled(p.diffuse, levels_);
          v.specular = 0xFF000000u;
          v.u = p.u0, v.v = p.v0, v.u2 = p.u1, v.v2 = p.v1;
        }
        renderer_.AddGroundPrim(quad);
      }
    }
    ASSERT_TRUE(renderer_.BeginScene());
  }

 private:
  CRenderer& renderer_;
  std::vector<WorldVertex> vertices_;
  std::unique_ptr<CTexture> tiles_, light_;
  std::unique_ptr<WorldMesh> mesh_;
  C3dMatrix view_;
  const float levels_[3] = {0.8f, 1.0f, 1.25f};
  WorldQuadRange all_{0, kCells * kCells};
  RenderWorldPrim prim_;
};

// read is a plain function pointer that gets the fixture as void*, because ReadRect is protected
// and can be called just from the fixture's own classes.
void CompareOnBackEnd(CRenderer& renderer, std::vector<uint32_t> (*read)(void*), void* test) {
  WorldFrame frame(renderer);
  ASSERT_TRUE(frame.Ready());
  frame.Render(false);
  const std::vector<uint32_t> cpu = read(test);
  frame.Render(true);
  const std::vector<uint32_t> world = read(test);
  int lit = 0;
  for (uint32_t p : cpu) lit += (p & 0xFFFFFFu) != 0;
  // Guards the comparison below: two blank frames would agree as well.
  ASSERT_GT(lit, 20000);  // the patch covers much of the screen
  // At most 40 of the 480,000 pixels may be off by more than 3 steps in a channel, which leaves
  // room for small rounding and edge differences.
  EXPECT_LE(Differing(cpu, world, 3), 40);
  renderer.SetWorldMeshes(false);
  const std::vector<WorldVertex> vertices = RoughPatch();
  EXPECT_EQ(renderer.CreateWorldMesh(vertices.data(), vertices.size()), nullptr);
  renderer.SetWorldMeshes(true);
}

class RendererWorld9Test : public rtest::Gl9Test {
 public:
  static std::vector<uint32_t> Read(void* self) {
    return static_cast<RendererWorld9Test*>(self)->ReadRect(0, 0, rtest::kScreenWidth, rtest::kScreenHeight);
  }
};
class RendererWorld7Test : public rtest::Gl7Test {
 public:
  static std::vector<uint32_t> Read(void* self) {
    return static_cast<RendererWorld7Test*>(self)->ReadRect(0, 0, rtest::kScreenWidth, rtest::kScreenHeight);
  }
};

TEST_F(RendererWorld9Test, TheGroundFromAWorldMeshLooksAsProjectedOnTheCpu) {
  CompareOnBackEnd(*renderer_, &RendererWorld9Test::Read, this);
}

TEST_F(RendererWorld7Test, TheGroundFromAWorldMeshLooksAsProjectedOnTheCpu) {
  CompareOnBackEnd(*renderer_, &RendererWorld7Test::Read, this);
}

TEST(RendererWorldNullTest, MeshesAreMadeWhileAskedForAndTheirDrawsFiledWithTheGround) {
  ScopedNullRenderer null(640, 480);
  ScopedNullRenderer other(640, 480);
  const std::vector<WorldVertex> vertices = RoughPatch();
  // The vertex count has to be a multiple of four and not zero; 6 and 0 give no mesh.
  EXPECT_EQ(null->CreateWorldMesh(vertices.data(), 6), nullptr);
  EXPECT_EQ(null->CreateWorldMesh(vertices.data(), 0), nullptr);
  auto mesh = null->CreateWorldMesh(vertices.data(), vertices.size());
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->QuadCount(), 64u);
  auto foreign = other->CreateWorldMesh(vertices.data(), 8);
  ASSERT_NE(foreign, nullptr);

  const WorldQuadRange ranges[2] = {{0, 10}, {20, 5}};
  CTextureNull tiles(4, 4, 0), light(4, 4, 0);
  RenderWorldPrim drawn, empty, elsewhere;
  drawn.mesh = mesh.get();
  drawn.ranges = ranges;
  drawn.rangeCount = 2;
  drawn.texture0 = &tiles;
  drawn.texture1 = &light;
  empty = drawn;
  empty.rangeCount = 0;
  elsewhere = drawn;
  elsewhere.mesh = foreign.get();
  elsewhere.rangeCount = 1;
  null->AddGroundWorldPrim(&drawn);
  null->AddGroundWorldPrim(&empty);
  null->AddGroundWorldPrim(&elsewhere);
  // The prim without ranges is dropped on filing, while the one with the foreign mesh is filed and
  // left out only at drawing.
  EXPECT_EQ(null->List(RenderList::GroundOnePass).worldPrims.size(), 2u);
  ASSERT_TRUE(null->BeginScene());
  std::vector<NullDraw> world;
  for (const NullDraw& d : null->Draws())
    if (d.world) world.push_back(d);
  ASSERT_EQ(world.size(), 1u);  // the other renderer's mesh is not drawn here
  EXPECT_EQ(world[0].pass, RenderPass::GroundOnePass);
  EXPECT_EQ(world[0].prim, &drawn);
  EXPECT_EQ(world[0].texture, &tiles);
  EXPECT_EQ(world[0].texture1, &light);
  // Ranges of 10 and 5 quads make 15, with two triangles and four vertices each: 30 and 60.
  EXPECT_EQ(world[0].primitives, 30u);
  EXPECT_EQ(world[0].vertexCount, 60);
  // BeginScene empties the list, so a prim has to be filed again for each frame.
  EXPECT_TRUE(null->List(RenderList::GroundOnePass).worldPrims.empty());

  null->SetWorldMeshes(false);
  EXPECT_EQ(null->CreateWorldMesh(vertices.data(), vertices.size()), nullptr);
}

}  // namespace
