// Primitive records, pools, the draw-list filing, the screen-size values, and
// the screen-space drawing helpers that queue quads.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "3dlib/RenderPrim.h"
#include "3dlib/Renderer.h"
#include "3dlib/RenderObjects.h"
#include "3dlib/ScreenDraw.h"
#include "3dlib/Surface.h"
#include "3dlib/null/RenderSystemNull.h"
#include "3dlib/null/RendererNull.h"

namespace {

// A texture that only carries sizes.
class SizedTexture : public CTexture {
 public:
  // The image is smaller than the texture that holds it. Drawing code has to divide texture
  // coordinates by the texture size but end them at the image size, so the two pairs must differ
  // for a mix-up to show.
  SizedTexture(uint32_t tw, uint32_t th, uint32_t iw, uint32_t ih) {
    textureWidth = tw;
    textureHeight = th;
    imageWidth = iw;
    imageHeight = ih;
  }
  bool Create(uint32_t, uint32_t) override { return false; }
  bool Create(uint32_t, uint32_t, int32_t) override { return false; }
  SurfaceLock Lock() override { return {}; }
  void Unlock() override {}
  bool GetDC(PixelView*) override { return false; }
  void ReleaseDC(const PixelView&) override {}
  void CopyFromMemory(int32_t, int32_t, int32_t, int32_t, const uint32_t*, bool, int32_t) override {}
  void ColorFill(const DevRect*, uint32_t) override {}
  void UpdateMips(const DevRect&) override {}
  void CopyRect(int32_t, int32_t, int32_t, int32_t, const SpriteRleImage&, const uint32_t*) override {}
  bool CopyFromTexture(CTexture*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {
    return false;
  }
};

// Drawing code queues on the renderer of the run: a null one here.
class RendererBaseTest : public ::testing::Test {
 protected:
  // The last entry is the newest only while the list is still in filing order, so call this right
  // after the drawing call. The cast holds because the helpers tested here queue quads. An empty
  // list gives null.
  RenderPrimQuad* LastOverlayQuad() {
    auto& keyed = renderer_->List(RenderList::Overlay).keyed;
    return keyed.empty() ? nullptr : static_cast<RenderPrimQuad*>(keyed.back().second);
  }
  ScopedNullRenderer renderer_{640, 480};
};

// A strip or fan of n vertices makes n - 2 primitives, a triangle list n / 3, a line list n / 2
// and a line strip n - 1. The result is unsigned, so too few vertices, a negative count or an
// unknown type must give 0 and not a wrapped huge number.
TEST(PrimitiveCountTest, StripsOfAnyLengthCountVerticesLessTwo) {
  EXPECT_EQ(PrimitiveCount(kPrimTriangleStrip, 4), 2u);
  EXPECT_EQ(PrimitiveCount(kPrimTriangleStrip, 6), 4u);
  EXPECT_EQ(PrimitiveCount(kPrimTriangleStrip, 10), 8u);
  EXPECT_EQ(PrimitiveCount(kPrimTriangleStrip, 2), 0u);
  EXPECT_EQ(PrimitiveCount(kPrimTriangleList, 6), 2u);
  EXPECT_EQ(PrimitiveCount(6, 5), 3u);  // fan
  EXPECT_EQ(PrimitiveCount(2, 6), 3u);  // line list
  EXPECT_EQ(PrimitiveCount(3, 6), 5u);  // line strip
  EXPECT_EQ(PrimitiveCount(kPrimTriangleList, -3), 0u);
  EXPECT_EQ(PrimitiveCount(99, 6), 0u);
}

TEST(RenderPrimTest, ResetValuesAndQuadCopies) {
  RenderPrimQuad q;
  EXPECT_EQ(q.vertices, q.quad);
  EXPECT_EQ(q.vertexCount, 4);
  EXPECT_EQ(q.primitiveType, kPrimTriangleStrip);
  EXPECT_EQ(q.listFlag, 1);
  EXPECT_EQ(q.quad[2].specular, 0xFF000000u);
  q.quad[1].x = 5;
  RenderPrimQuad copy = q;
  // The pointer must lead to the copy's own four vertices. A plain member-by-member copy would
  // leave it on q's array, and it would dangle once q is gone.
  EXPECT_EQ(copy.vertices, copy.quad);
  EXPECT_EQ(copy.quad[1].x, 5.0f);
  RenderPrim p;
  // Two triangles take six vertices, so index 5 below is the last one.
  p.AllocTriangles(2);
  ASSERT_NE(p.vertices, nullptr);
  EXPECT_EQ(p.vertices[5].specular, 0xFF000000u);
  p.FreeVertices();
  EXPECT_EQ(p.vertices, nullptr);
}

// Callers hold record pointers across New, so growing from 2 to 3 must not move the earlier
// records. After Rewind the same records come out in the same order: a first, c third.
TEST(RenderPrimTest, PoolGrowsOnceAndReusesItsRecords) {
  RenderPrimPool<RenderPrimQuad> pool(2);
  RenderPrimQuad* a = pool.New();
  a->quad[0].x = 9;
  pool.New();
  RenderPrimQuad* c = pool.New();  // grows
  EXPECT_EQ(pool.Size(), 3u);
  pool.Rewind();
  RenderPrimQuad* again = pool.New();
  EXPECT_EQ(again, a);
  // The 9 written through a must not leak into the next use of the record.
  EXPECT_EQ(again->quad[0].x, 0.0f);  // reset
  pool.New();
  EXPECT_EQ(pool.New(), c);
  EXPECT_EQ(pool.Size(), 3u);
}

TEST_F(RendererBaseTest, FlagsChooseTheDrawList) {
  using L = RenderList;
  // The rows also fix which bit wins. 0x5 alone gives BlendKinds, adding 0x200 gives
  // BlendKindsOnTop, and adding 0x8 to that gives BlendKindsNoDepthWrite. With 0x1 set, 0x800 no
  // longer selects the ground, and listFlag 0 moves a plain 0x1 sprite to TwoPassMapSprites.
  struct Case {
    int32_t flags;
    uint8_t listFlag;
    L list;
  } cases[] = {
      {0x201, 1, L::Overlay},
      {0, 1, L::Opaque},
      {0x800, 1, L::GroundTiles},
      {0x1000, 1, L::GroundLight},
      {0x20, 1, L::OpaqueRepeating},
      {0x1, 1, L::Sprites},
      {0x1, 0, L::TwoPassMapSprites},
      {0x1 | 0x4 | 0x8 | 0x200, 1, L::BlendKindsNoDepthWrite},
      {0x1 | 0x4 | 0x200, 1, L::BlendKindsOnTop},
      {0x5, 1, L::BlendKinds},
      {0x1 | 0x100 | 0x200, 1, L::BelowSprites},
      {0x3 | 0x100, 1, L::AdditiveBelowSprites},
      {0x3 | 0x200, 1, L::AdditiveOnTop},
      {0x3, 1, L::Additive},
      {0x11, 1, L::AlphaTested},
      {0x1 | 0x200 | 0x8, 1, L::NoDepthTest},
      {0x21, 1, L::SpritesRepeating},
      {0x205, 1, L::BlendKindsOnTop},
      {0x1 | 0x800, 1, L::Sprites},
  };
  for (const Case& c : cases) {
    // Without this the records of earlier cases would still be counted.
    renderer_->ClearLists();
    RenderPrimQuad* q = renderer_->NewQuad();
    q->listFlag = c.listFlag;
    q->quad[0].rhw = 0.9f;
    q->quad[1].rhw = 0.5f;
    renderer_->AddPrim(q, c.flags);
    // List numbers start at 1. Looking at every list, not just the expected one, also catches a
    // primitive that is filed twice.
    for (int n = 1; n <= CRenderer::kListCount; ++n) {
      EXPECT_EQ(renderer_->List(static_cast<L>(n)).Size(), n == static_cast<int>(c.list) ? 1u : 0u)
          << "flags " << std::hex << c.flags << " list " << std::dec << n;
    }
  }
  // The list numbers are the lists' places in the renderer.
  EXPECT_EQ(&renderer_->List(L::Opaque), &renderer_->List(static_cast<L>(1)));
  // The loop above covers every list only if the last list's number equals the count.
  EXPECT_EQ(static_cast<int>(L::MultiTexture), CRenderer::kListCount);
  renderer_->ClearLists();
  RenderPrimQuad* q = renderer_->NewQuad();
  // The two values differ so that the sort keys can be told apart: the overlay takes (0.9 + 0.5) /
  // 2 = 0.7, the sprite list takes 0.9.
  q->quad[0].rhw = 0.9f;
  q->quad[1].rhw = 0.5f;
  renderer_->AddPrim(q, 0x201);
  EXPECT_FLOAT_EQ(renderer_->List(L::Overlay).keyed[0].first, 0.7f);  // mean of the first two
  renderer_->AddPrim(q, 0x1);
  EXPECT_FLOAT_EQ(renderer_->List(L::Sprites).keyed[0].first, 0.9f);  // the first
}

TEST_F(RendererBaseTest, SizeValuesAndDepth) {
  renderer_->SetBaseSpriteZoom(0.25f);
  renderer_->SetSize(800, 600);
  EXPECT_EQ(renderer_->HalfWidth(), 400);
  EXPECT_EQ(renderer_->HalfHeight(), 300);
  // The scales are relative to 640 x 480: 800 / 640 and 600 / 480 are both 1.25. The base zoom is
  // divided by that scale, 0.25 / 1.25 = 0.2.
  EXPECT_FLOAT_EQ(renderer_->GetXScale(), 1.25f);
  EXPECT_FLOAT_EQ(renderer_->GetYScale(), 1.25f);
  EXPECT_FLOAT_EQ(renderer_->SpriteScreenScale(), 1.046875f);
  EXPECT_FLOAT_EQ(renderer_->SpriteZoomX(), 0.2f);
  // The darkening quad follows the size.
  EXPECT_EQ(renderer_->FullScreenQuad().quad[3].x, 800.0f);
  EXPECT_EQ(renderer_->FullScreenQuad().quad[3].y, 600.0f);
  float t1 = static_cast<float>(std::tan(static_cast<double>(0.13089966773986816f)));
  // The focal length is half the height over the tangent of the angle, here 300 / 0.13165 or about
  // 2279.
  EXPECT_FLOAT_EQ(renderer_->VerticalFocal(), 300.0f / t1);
  // The argument is 1/w, so 0.1 is a distance of 10 and maps to depth 0, while 1/1500 maps to
  // depth 1.
  EXPECT_NEAR(ProjectDepth(0.1f), 0.0f, 1e-6f);
  EXPECT_NEAR(ProjectDepth(1.0f / 1500.0f), 1.0f, 1e-5f);
  RendererFog fog;
  // The factor sits in the top byte: 0xFF is clear and 0 is full fog, reached at distance 3000.
  EXPECT_EQ(ComputeVertexFog(0.1f, fog), 0xFF000000u);
  EXPECT_EQ(ComputeVertexFog(1.0f / 3000.0f, fog), 0u);
  // Depths and fog ranges that are no number, or endless, give a factor all
  // the same (the sanitizer build stopped on the conversion of a NaN).
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(ComputeVertexFog(nan, fog), 0xFF000000u);
  // The sign of zero matters: 1 / 0 is plus infinity, beyond the far end and fully fogged, while 1
  // / -0 is minus infinity and stays clear.
  EXPECT_EQ(ComputeVertexFog(0.0f, fog), 0u);
  EXPECT_EQ(ComputeVertexFog(-0.0f, fog), 0xFF000000u);
  EXPECT_EQ(ComputeVertexFog(inf, fog), 0xFF000000u);
  RendererFog broken;
  // A range broken at either end leaves the vertex clear instead of hiding it in fog.
  broken.start = nan;
  broken.end = 1.0f;
  EXPECT_EQ(ComputeVertexFog(0.1f, broken), 0xFF000000u);
  broken.start = 0.0f;
  broken.end = inf;
  EXPECT_EQ(ComputeVertexFog(0.1f, broken), 0xFF000000u);
}

TEST_F(RendererBaseTest, TexturedQuadsOfTheTexture) {
  SizedTexture texture(128, 64, 100, 50);
  // DrawImage is given no renderer, so the texture needs its maker before it can draw.
  texture.SetMaker(&renderer_.Objects().system);
  texture.DrawImage(10, 20, 30, 40, 0x80FFFFFFu);
  RenderPrimQuad* q = LastOverlayQuad();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->texture, &texture);
  // Coordinates are shifted by half a texel. The 30 x 40 piece runs from 0.5 / 128 to 30.5 / 128
  // across, and its lower right corner, vertex 3, lands at 10 + 30 and 20 + 40.
  EXPECT_FLOAT_EQ(q->quad[0].u, 0.5f / 128);
  EXPECT_FLOAT_EQ(q->quad[3].u, 30.5f / 128);
  EXPECT_FLOAT_EQ(q->quad[3].v, 40.5f / 64);
  EXPECT_EQ(q->quad[3].x, 40.0f);
  EXPECT_EQ(q->quad[3].y, 60.0f);
  EXPECT_EQ(q->quad[0].z, std::bit_cast<float>(0x3727C5ACu));
  EXPECT_EQ(q->quad[0].rhw, std::bit_cast<float>(0x3F7FFF58u));
  for (auto& v : q->quad) {
    EXPECT_EQ(v.diffuse, 0x80FFFFFFu);
    EXPECT_EQ(v.specular, 0xFFFFFFFFu);
  }
  // This one stretches the whole image: the coordinates end at the image's 100 x 50, not at the
  // 200 x 100 drawn or the 128 x 64 of the texture.
  texture.DrawImage2(0, 0, 200, 100);
  q = LastOverlayQuad();
  EXPECT_FLOAT_EQ(q->quad[3].u, 100.5f / 128);
  EXPECT_FLOAT_EQ(q->quad[3].v, 50.5f / 64);
  for (auto& v : q->quad) EXPECT_EQ(v.diffuse, 0xFFFFFFFFu);
  texture.DrawImageColored(0, 0, 200, 100, 0xFF00FF00u);
  q = LastOverlayQuad();
  for (auto& v : q->quad) EXPECT_EQ(v.diffuse, 0xFF00FF00u);
}

TEST_F(RendererBaseTest, ScreenRectanglesAndLines) {
  DrawSolidRect(renderer_.get(), 0, 0, 10, 10, 0x00FFFFFFu);  // alpha 0: nothing
  DrawTexturedRect(renderer_.get(), 0, 0, 10, 10, 0x00FFFFFFu, nullptr);
  EXPECT_EQ(renderer_->List(RenderList::Overlay).Size(), 0u);
  DrawSolidRect(renderer_.get(), 5, 6, 10, 20, 0xFF112233u);
  RenderPrimQuad* q = LastOverlayQuad();
  ASSERT_NE(q, nullptr);
  // The arguments are a corner and a size, not two corners: 5 + 10 = 15 and 6 + 20 = 26.
  EXPECT_EQ(q->quad[3].x, 15.0f);
  EXPECT_EQ(q->quad[3].y, 26.0f);
  EXPECT_EQ(q->quad[0].z, std::bit_cast<float>(0x358637BDu));
  EXPECT_EQ(q->quad[0].rhw, std::bit_cast<float>(0x3F7FFFEFu));
  DrawSolidRectBlended(renderer_.get(), 0, 0, 4, 4, 0x80000000u);
  ASSERT_EQ(renderer_->List(RenderList::BlendKindsOnTop).Size(), 1u);
  auto* blended = static_cast<RenderPrimQuad*>(renderer_->List(RenderList::BlendKindsOnTop).keyed[0].second);
  // In Direct3D's numbering 5 is source alpha and 6 is inverse source alpha.
  EXPECT_EQ(blended->srcBlend, 5);
  EXPECT_EQ(blended->destBlend, 6);
  EXPECT_FLOAT_EQ(blended->quad[0].rhw, 0.000001f);

  SizedTexture texture(128, 64, 100, 50);
  DrawTextureImage(renderer_.get(), 0, 0, 100, 50, 0xFFFFFFFFu, &texture);
  q = LastOverlayQuad();
  EXPECT_FLOAT_EQ(q->quad[0].u, 0.5f / 128);
  EXPECT_FLOAT_EQ(q->quad[3].u, 100.5f / 128);
  EXPECT_FLOAT_EQ(q->quad[0].v, 0.5f / 64);
  EXPECT_FLOAT_EQ(q->quad[3].v, 50.5f / 64);
  // Coordinates given by the caller are used as they are, without the half texel. Vertex 1 is the
  // upper right corner and vertex 2 the lower left.
  DrawTexturedRectUV(renderer_.get(), 0, 0, 8, 8, 0xFFFFFFFFu, 0.1f, 0.2f, 0.3f, 0.4f, &texture);
  q = LastOverlayQuad();
  EXPECT_FLOAT_EQ(q->quad[1].u, 0.3f);
  EXPECT_FLOAT_EQ(q->quad[2].v, 0.4f);

  // The earlier quads are still queued, so the size is compared with this count and not with 0. A
  // line of length 0 has no direction to widen it across.
  size_t before = renderer_->List(RenderList::Overlay).Size();
  DrawThickLine(renderer_.get(), 3, 3, 3, 3, 2, nullptr, 0xFFFFFFFFu);  // length 0
  EXPECT_EQ(renderer_->List(RenderList::Overlay).Size(), before);
  DrawThickLine(renderer_.get(), 0, 10, 20, 10, 2, nullptr, 0xFFFFFFFFu);
  q = LastOverlayQuad();
  // Vertices 0 and 1 lie on opposite sides of the line, unlike in the rectangles, where they share
  // the top edge.
  EXPECT_NEAR(q->quad[0].y, 8.0f, 1e-4f);  // the band reaches two pixels to either side
  EXPECT_NEAR(q->quad[1].y, 12.0f, 1e-4f);
  EXPECT_EQ(q->quad[0].z, 0.8f);
  EXPECT_EQ(q->srcBlend, 2);
  EXPECT_EQ(q->destBlend, 4);
}

TEST(SpriteDecodeTest, RunsCrossRowsAndDataEndsSafely) {
  uint32_t palette[256] = {};
  palette[1] = 0x8001;
  palette[2] = 0x12345;  // the low 16 bits are taken
  // 3 x 2: 1, run of 3 (across the row end), 2, 1.
  const uint8_t data[] = {1, 0, 3, 2, 1};
  SpriteRleImage image{3, 2, data, sizeof(data)};
  uint16_t out[6];
  // The filler differs from transparent 0, so a pixel that was never written shows up.
  std::fill(std::begin(out), std::end(out), 0xFFFF);
  // The row pitch is 6 bytes, three 16-bit pixels. The result counts the data bytes read, not the
  // pixels: 5 bytes fill 6 pixels here.
  EXPECT_EQ(DecodeSpriteRle(image, palette, reinterpret_cast<uint8_t*>(out), 6), 5u);
  EXPECT_EQ(out[0], 0x8001);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[3], 0);
  EXPECT_EQ(out[4], 0x2345);
  EXPECT_EQ(out[5], 0x8001);
  // Cut data: the rest is transparent; a run count of 0 is one pixel.
  const uint8_t cut[] = {1, 0, 0, 1};
  SpriteRleImage short_{3, 2, cut, sizeof(cut)};
  std::fill(std::begin(out), std::end(out), 0xFFFF);
  // The bytes give pixel 0, one transparent pixel for the pair 0, 0, then pixel 2. The data ends
  // there and pixels 3 to 5 are cleared.
  EXPECT_EQ(DecodeSpriteRle(short_, palette, reinterpret_cast<uint8_t*>(out), 6), 4u);
  EXPECT_EQ(out[0], 0x8001);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 0x8001);
  EXPECT_EQ(out[3], 0);
  EXPECT_EQ(out[5], 0);
}

}  // namespace

// The render objects' frame-end hook runs when a renderer clears its lists, and
// a renderer handed none runs nothing.
TEST_F(RendererBaseTest, TheFrameEndHookRunsWhenTheListsAreCleared) {
  FrameEndHook hook;
  int runs = 0;
  // Set tells whether a function was there before: false now, true when the empty one replaces it
  // below.
  EXPECT_FALSE(hook.Set([&] { ++runs; }));
  renderer_->ClearLists();
  EXPECT_EQ(runs, 0);
  renderer_->SetFrameEnd(&hook);
  renderer_->ClearLists();
  renderer_->ClearLists();
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(hook.Set({}));
  renderer_->ClearLists();
  EXPECT_EQ(runs, 2);
  // The renderer belongs to the fixture and outlives the local hook, so it must let go of the
  // pointer here.
  renderer_->SetFrameEnd(nullptr);
}
