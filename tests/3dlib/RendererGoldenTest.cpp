// Whole frames on the software renderer, compared with golden images made once
// and looked at: an alpha-tested opaque texture, palette sprites from the atlas
// (one mirrored), two quads in fog at different depths, a blended 2D overlay
// and the frame's darkening quad. Both back ends draw the same picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CursorDraw.h"
#include "3dlib/RendererHooks.h"
#include "3dlib/ScreenDraw.h"
#include "3dlib/Surface.h"
#include "3dlib/TextureCache.h"
#include "RendererFixtures.h"
#include "RendererTestEnv.h"
#include "TextPng.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"

namespace {

constexpr int kCropWidth = 160;
constexpr int kCropHeight = 120;

// Queues the test scene on the renderer.
class Scene {
 public:
  explicit Scene(CRenderer& renderer) : renderer_(renderer) {
    // 32 x 32, red with alpha falling from top to bottom (4-bit alpha).
    std::vector<uint32_t> gradient(32 * 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) gradient[y * 32 + x] = uint32_t(255 - y * 8) << 24 | 0xE02020u;
    alphaTexture_.reset(renderer_.Textures()->CreateTexture(
        32, 32, gradient.data(), kTexKind4444, false, true, false, false));
    // A sprite: a 12 x 12 yellow square with a transparent notch and a blue bar.
    rtest::IndexedImage image;
    image.w = 12;
    image.h = 12;
    image.indices.assign(144, 1);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) image.indices[y * 12 + x] = 0;
    for (int y = 0; y < 12; ++y) image.indices[y * 12 + 10] = 2;
    spr_ = rtest::LoadSpr(rtest::MakeSprFile({image}, {}, {0, 0xFFE000, 0x2040FF}));
    act_ = rtest::LoadAct(rtest::MakeActFile({{{rtest::ClipSpec{-6, -6, 0, 0, 1.0f, 1.0f, 0}}},
                                              {{rtest::ClipSpec{-6, -6, 0, 1, 1.0f, 1.0f, 0}}}}));
  }

  bool Ready() const { return alphaTexture_ && spr_ && act_; }

  void Queue() {
    // Opaque list: only texels with alpha of 207 and more pass.
    RenderPrimQuad* q = renderer_.NewQuad();
    q->texture = alphaTexture_.get();
    Corners(q, 8, 8, 72, 72, 0.5f, 0.5f, 0xFFFFFFFFu);
    float u = float(alphaTexture_->imageWidth) / float(alphaTexture_->textureWidth);
    q->quad[1].u = q->quad[3].u = u;
    q->quad[2].v = q->quad[3].v = u;
    renderer_.AddPrim(q, 0);
    // Sprites from the atlas, the second mirrored, zoomed twice.
    FuncDrawActMotion(&renderer_, 100, 30, act_.get(), spr_.get(), 0, 0, 2.0f, 0, 0xFFFFFFFFu, 0x1);
    FuncDrawActMotion(&renderer_, 140, 30, act_.get(), spr_.get(), 1, 0, 2.0f, 0, 0xFFFFFFFFu, 0x1);
    // Two white quads in grey fog: near (depth 20) and far (depth 1300).
    for (int i = 0; i < 2; ++i) {
      RenderPrimQuad* f = renderer_.NewQuad();
      float rhw = i == 0 ? 1.0f / 20.0f : 1.0f / 1300.0f;
      Corners(f, 90 + i * 36, 70, 120 + i * 36, 110, ProjectDepth(rhw), rhw, 0xFFFFFFFFu);
      f->texture = nullptr;
      renderer_.AddPrim(f, 0x1);
    }
    // A blended 2D rectangle over the left of the scene.
    DrawSolidRectBlended(&renderer_, 0, 90, 60, 20, 0x800000FFu);
  }

  static void Corners(RenderPrimQuad* q, float l, float t, float r, float b, float z, float rhw, uint32_t colour) {
    const float xs[4] = {l, r, l, r}, ys[4] = {t, t, b, b};
    for (int i = 0; i < 4; ++i) {
      TLVertex& v = q->quad[i];
      v.x = xs[i];
      v.y = ys[i];
      v.z = z;
      v.rhw = rhw;
      v.diffuse = colour;
      v.u = (i & 1) ? 1.0f : 0.0f;
      v.v = (i & 2) ? 1.0f : 0.0f;
    }
  }

 private:
  CRenderer& renderer_;
  std::unique_ptr<CTexture> alphaTexture_;
  std::unique_ptr<CSprRes> spr_;
  std::unique_ptr<CActRes> act_;
};

void DrawAndCompare(CRenderer& renderer, const std::vector<uint32_t>& pixels, const std::string& goldenName) {
  texttest::Image actual{kCropWidth, kCropHeight, pixels};
  const std::string golden = std::string(TIRNAVEL_3DLIB_TEST_DATA) + "/" + goldenName;
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(texttest::WritePng(golden, actual));
  }
  auto expected = texttest::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  int different = texttest::CountDifferentPixels(actual, *expected, 12);
  if (different != 0) texttest::WritePng(goldenName + ".actual.png", actual);
  EXPECT_GE(different, 0);
  EXPECT_LE(different, kCropWidth * kCropHeight / 100) << "see " << goldenName << ".actual.png";
  (void)renderer;
}

void RenderScene(CRenderer& renderer) {
  renderer.Fog().color = 0xFF808080u;
  renderer.Fog().start = 0.0f;
  renderer.Fog().end = 1.0f;
  renderer.SetFog(1);
  renderer.SetClearColor(0xFF203040u);
  renderer.ClearBackground();
}

class RendererGolden9Test : public rtest::Gl9Test {};
class RendererGolden7Test : public rtest::Gl7Test {};

TEST_F(RendererGolden9Test, AFrameWithSpritesAlphaTestAndFog) {
  Scene scene(*renderer_);
  ASSERT_TRUE(scene.Ready());
  RenderScene(*renderer_);
  scene.Queue();
  ASSERT_TRUE(renderer_->BeginScene());
  std::vector<uint32_t> pixels = ReadRect(0, 0, kCropWidth, kCropHeight);
  // Spot checks besides the picture: alpha test, fog and the transparent notch.
  EXPECT_EQ(Pixel(40, 10), 0xFFEE2222u);  // top rows: opaque red
  EXPECT_EQ(Pixel(40, 70), 0xFF203040u);                // bottom rows fail the alpha test
  uint32_t nearFog = Pixel(105, 80), farFog = Pixel(141, 80);
  EXPECT_GT(nearFog & 0xFF, 0xF0u);
  EXPECT_LT(farFog & 0xFF, 0xA0u);
  EXPECT_GT(farFog & 0xFF, 0x80u);
  EXPECT_EQ(Pixel(90, 20), 0xFF203040u);                // the notch of the first sprite
  uint32_t yellow = Pixel(100, 35);
  EXPECT_EQ(yellow >> 16 & 0xFF, 0xFFu);                // its yellow
  EXPECT_EQ(yellow & 0xFF, 0u);
  DrawAndCompare(*renderer_, pixels, "renderer_frame.png");
  renderer_->SetFog(0);
}

TEST_F(RendererGolden9Test, TheDarkeningQuadCoversTheFrameUnderTheOverlay) {
  render_.queries = {[] { return true; }, {}, {}, {}};
  renderer_->SetClearColor(0xFFFFFFFFu);
  renderer_->ClearBackground();
  DrawSolidRect(renderer_, 10, 10, 10, 10, 0xFF00FF00u);
  ASSERT_TRUE(renderer_->BeginScene());
  render_.queries = {};
  // White under black at alpha 170: 255 x 85 / 255.
  uint32_t p = Pixel(100, 100);
  EXPECT_NEAR(int(p & 0xFF), 85, 2);
  EXPECT_EQ(Pixel(15, 15), 0xFF00FF00u);  // the 2D list is drawn after it
}

TEST_F(RendererGolden7Test, TheDirectDrawBackEndDrawsTheSameFrame) {
  Scene scene(*renderer_);
  ASSERT_TRUE(scene.Ready());
  RenderScene(*renderer_);
  scene.Queue();
  ASSERT_TRUE(renderer_->BeginScene());
  std::vector<uint32_t> pixels = ReadRect(0, 0, kCropWidth, kCropHeight);
  EXPECT_EQ(Pixel(40, 70), 0xFF203040u);
  DrawAndCompare(*renderer_, pixels, "renderer_frame.png");
  renderer_->SetFog(0);
}

}  // namespace
