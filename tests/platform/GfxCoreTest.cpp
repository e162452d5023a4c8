// The OpenGL core on Mesa's software renderer: clears, pixel-exact textured
// quads, texture formats, colour key, alpha test, blending, texture stages,
// render targets, copies and the state discipline (no OpenGL call for a state
// that does not change).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/gfx/GfxCore.h"
#include "platform/gfx/GlHostWindow.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL2/SDL.h>

using namespace platform;
using namespace platform::gfx;

namespace {

struct TlVertex {
  float x, y, z, rhw;
  uint32_t diffuse, specular;
  float u, v;
};
constexpr uint32_t kTlFvf = kFvfXyzRhw | kFvfDiffuse | kFvfSpecular | (1u << kFvfTexCountShift);

struct TlVertex2 {
  float x, y, z, rhw;
  uint32_t diffuse, specular;
  float u0, v0, u1, v1;
};
constexpr uint32_t kTl2Fvf = kFvfXyzRhw | kFvfDiffuse | kFvfSpecular | (2u << kFvfTexCountShift);

class GfxCoreTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    window_ = GlHostWindow::Create(160, 120, false, &error).release();
    ASSERT_NE(window_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    std::string error;
    core_ = Core::Create(window_->Handle(), &error);
    ASSERT_NE(core_, nullptr) << error;
    ASSERT_EQ(core_->BackBufferWidth(), 160);
  }

  // A quad with texture coordinates mapping texels one to one (texel centres
  // under pixel centres), in strip order.
  void Quad1to1(TlVertex q[4], float x, float y, float w, float h, float texW, float texH, uint32_t color) {
    float u0 = 0.5f / texW, v0 = 0.5f / texH, u1 = (w + 0.5f) / texW, v1 = (h + 0.5f) / texH;
    q[0] = {x, y, 0.00001f, 0.99999f, color, 0xFFFFFFFF, u0, v0};
    q[1] = {x + w, y, 0.00001f, 0.99999f, color, 0xFFFFFFFF, u1, v0};
    q[2] = {x, y + h, 0.00001f, 0.99999f, color, 0xFFFFFFFF, u0, v1};
    q[3] = {x + w, y + h, 0.00001f, 0.99999f, color, 0xFFFFFFFF, u1, v1};
  }
  void DrawQuad(const TlVertex q[4]) {
    core_->SetVertexFormat(kTlFvf);
    ASSERT_TRUE(core_->DrawPrimitive(kPrimTriangleStrip, 2, q, sizeof(TlVertex)));
  }
  uint32_t Pixel(int x, int y) {
    Image image;
    EXPECT_TRUE(core_->ReadTarget({x, y, x + 1, y + 1}, image));
    return image.ReadArgb(0, 0);
  }
  std::unique_ptr<Texture> MakeTexture(int w, int h, Format f, const std::vector<uint32_t>& texels, int texW = 0,
                                       int texH = 0) {
    auto t = core_->CreateTexture(texW ? texW : w, texH ? texH : h, f, 1, false);
    EXPECT_NE(t, nullptr);
    int32_t pitch = 0;
    Rect r{0, 0, w, h};
    uint8_t* p = t->Lock(0, &r, &pitch);
    EXPECT_NE(p, nullptr);
    int bpp = BytesPerPixel(f);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint32_t v = texels[static_cast<size_t>(y) * w + x];
        std::memcpy(p + y * pitch + x * bpp, &v, bpp);
      }
    }
    EXPECT_TRUE(t->Unlock(0));
    return t;
  }
  void NoDepth() { core_->SetRenderState(kRsZEnable, 0); }

  static GlHostWindow* window_;
  std::unique_ptr<Core> core_;
};

GlHostWindow* GfxCoreTest::window_ = nullptr;

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    int da = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (da > tolerance || da < -tolerance) return false;
  }
  return true;
}

TEST_F(GfxCoreTest, DefaultsAnswerAsAFreshDevice) {
  EXPECT_EQ(core_->GetRenderState(kRsCullMode), kCullCcw);
  EXPECT_EQ(core_->GetRenderState(kRsSrcBlend), kBlendOne);
  EXPECT_EQ(core_->GetRenderState(kRsDestBlend), kBlendZero);
  EXPECT_EQ(core_->GetRenderState(kRsAlphaFunc), kCmpAlways);
  EXPECT_EQ(core_->GetRenderState(kRsTextureFactor), 0xFFFFFFFFu);
  EXPECT_EQ(core_->GetRenderState(kRsFogEnd), std::bit_cast<uint32_t>(1.0f));
  EXPECT_EQ(core_->GetStageState(0, kTssColorOp), kTopModulate);
  EXPECT_EQ(core_->GetStageState(1, kTssColorOp), kTopDisable);
  EXPECT_EQ(core_->GetStageState(0, kTssAlphaOp), kTopSelectArg1);
  EXPECT_EQ(core_->GetStageState(1, kTssTexCoordIndex), 1u);
  EXPECT_EQ(core_->GetSamplerState(0, kSampAddressU), kAddrWrap);
  EXPECT_EQ(core_->GetSamplerState(0, kSampMinFilter), kFilterPoint);
  EXPECT_FALSE(core_->SetRenderState(kRenderStateCount, 1));
  EXPECT_FALSE(core_->SetStageState(kStageCount, kTssColorOp, 1));
}

TEST_F(GfxCoreTest, ClearReadsBackAndHonoursRectangles) {
  ASSERT_TRUE(core_->Clear(kClearTarget | kClearZBuffer, 0xFF336699, 1.0f, 0));
  Image image;
  ASSERT_TRUE(core_->ReadBackBuffer(image));
  ASSERT_EQ(image.width, 160);
  for (int y = 0; y < image.height; y += 7) {
    for (int x = 0; x < image.width; x += 5) ASSERT_EQ(image.ReadArgb(x, y), 0xFF336699u);
  }
  Rect r{10, 20, 30, 25};
  ASSERT_TRUE(core_->Clear(kClearTarget, 0xFFFF0000, 1.0f, 0, &r, 1));
  EXPECT_EQ(Pixel(10, 20), 0xFFFF0000u);
  EXPECT_EQ(Pixel(29, 24), 0xFFFF0000u);
  EXPECT_EQ(Pixel(30, 24), 0xFF336699u);
  EXPECT_EQ(Pixel(29, 25), 0xFF336699u);
  EXPECT_EQ(Pixel(9, 20), 0xFF336699u);
}

TEST_F(GfxCoreTest, TexturedImageDrawnOneToOneReadsBackIdentical) {
  // A 100 x 60 image inside a 128 x 64 texture, drawn unscaled with linear and
  // with point filtering.
  std::vector<uint32_t> texels(100 * 60);
  uint32_t seed = 12345;
  for (auto& t : texels) {
    seed = seed * 1103515245u + 12345u;
    t = 0xFF000000u | (seed >> 8);
  }
  auto tex = MakeTexture(100, 60, kFmtA8R8G8B8, texels, 128, 64);
  NoDepth();
  for (uint32_t filter : {kFilterLinear, kFilterPoint}) {
    core_->SetSamplerState(0, kSampMinFilter, filter);
    core_->SetSamplerState(0, kSampMagFilter, filter);
    core_->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    core_->SetTexture(0, tex.get());
    TlVertex q[4];
    Quad1to1(q, 17, 23, 100, 60, 128, 64, 0xFFFFFFFF);
    DrawQuad(q);
    Image image;
    ASSERT_TRUE(core_->ReadBackBuffer(image));
    int wrong = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 100; ++x) wrong += image.ReadArgb(17 + x, 23 + y) != texels[y * 100 + x];
    }
    EXPECT_EQ(wrong, 0) << "filter " << filter;
    // Exactly the quad's pixels are covered.
    EXPECT_EQ(image.ReadArgb(16, 23), 0xFF000000u);
    EXPECT_EQ(image.ReadArgb(117, 23), 0xFF000000u);
    EXPECT_EQ(image.ReadArgb(17, 22), 0xFF000000u);
    EXPECT_EQ(image.ReadArgb(17, 83), 0xFF000000u);
  }
}

TEST_F(GfxCoreTest, SixteenBitFormatsWidenAsExpected) {
  struct Case {
    Format format;
    uint32_t texel;
    uint32_t expected;  // drawn over black with alpha blending off
  } cases[] = {
      {kFmtA1R5G5B5, 0xFC00, 0xFFFF0000},  // red with the alpha bit
      {kFmtA1R5G5B5, 0x03E0, 0xFF00FF00},  // alpha bit clear still writes the colour
      {kFmtA4R4G4B4, 0xF0F0, 0xFF00FF00},
      {kFmtA4R4G4B4, 0x8421, 0xFF442211},
      {kFmtR5G6B5, 0xF800, 0xFFFF0000},
      {kFmtR5G6B5, 0x07E0, 0xFF00FF00},
      {kFmtR5G6B5, 0x8410, 0xFF848284},
      {kFmtX1R5G5B5, 0x001F, 0xFF0000FF},
  };
  NoDepth();
  for (const Case& c : cases) {
    auto tex = MakeTexture(4, 4, c.format, std::vector<uint32_t>(16, c.texel));
    core_->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    core_->SetTexture(0, tex.get());
    TlVertex q[4];
    Quad1to1(q, 0, 0, 4, 4, 4, 4, 0xFFFFFFFF);
    DrawQuad(q);
    EXPECT_EQ(Pixel(1, 1), c.expected) << "format " << c.format << " texel " << std::hex << c.texel;
    core_->SetTexture(0, nullptr);
  }
}

TEST_F(GfxCoreTest, AlphaTestAtTheReferenceValue) {
  // Texels with alpha 206, 207 and 208; the test passes alpha >= 207.
  auto tex = MakeTexture(3, 1, kFmtA8R8G8B8, {0xCEFF0000u, 0xCFFF0000u, 0xD0FF0000u}, 4, 1);
  NoDepth();
  core_->SetRenderState(kRsAlphaTestEnable, 1);
  core_->SetRenderState(kRsAlphaFunc, kCmpGreaterEqual);
  core_->SetRenderState(kRsAlphaRef, 207);
  core_->SetSamplerState(0, kSampMinFilter, kFilterPoint);
  core_->SetSamplerState(0, kSampMagFilter, kFilterPoint);
  core_->Clear(kClearTarget, 0xFF0000FF, 1.0f, 0);
  core_->SetTexture(0, tex.get());
  TlVertex q[4];
  Quad1to1(q, 0, 0, 3, 1, 4, 1, 0xFFFFFFFF);
  DrawQuad(q);
  EXPECT_EQ(Pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(Pixel(1, 0), 0xFFFF0000u);
  EXPECT_EQ(Pixel(2, 0), 0xFFFF0000u);
}

TEST_F(GfxCoreTest, ColourKeyedTexelsAreSkippedOnlyWhileKeyingIsOn) {
  // R5G6B5 magenta is the key.
  auto tex = MakeTexture(2, 1, kFmtR5G6B5, {0xF81F, 0x07E0});
  tex->SetColorKey(true, 0xF81F, 0xF81F);
  NoDepth();
  TlVertex q[4];
  Quad1to1(q, 0, 0, 2, 1, 2, 1, 0xFFFFFFFF);
  core_->SetTexture(0, tex.get());
  core_->SetRenderState(kRsColorKeyEnable, 1);
  core_->Clear(kClearTarget, 0xFF101010, 1.0f, 0);
  DrawQuad(q);
  EXPECT_EQ(Pixel(0, 0), 0xFF101010u);
  EXPECT_EQ(Pixel(1, 0), 0xFF00FF00u);
  core_->SetRenderState(kRsColorKeyEnable, 0);
  DrawQuad(q);
  EXPECT_EQ(Pixel(0, 0), 0xFFFF00FFu);
}

TEST_F(GfxCoreTest, BlendKinds) {
  struct Case {
    uint32_t src, dest, op;
    uint32_t color;
    uint32_t background;
    uint32_t expected;
  } cases[] = {
      {kBlendSrcAlpha, kBlendInvSrcAlpha, kBlendOpAdd, 0x80FF0000, 0xFF0000FF, 0xFF80007F},
      {kBlendOne, kBlendOne, kBlendOpAdd, 0xFF204060, 0xFF102030, 0xFF306090},
      {kBlendZero, kBlendSrcColor, kBlendOpAdd, 0xFF808080, 0xFFFF8040, 0xFF804020},
      {kBlendOne, kBlendInvSrcColor, kBlendOpAdd, 0xFF000000, 0xFF6080A0, 0xFF6080A0},
      {kBlendOne, kBlendOne, kBlendOpRevSubtract, 0xFF102030, 0xFF405060, 0xFF303030},
      {kBlendBothSrcAlpha, kBlendZero, kBlendOpAdd, 0x40FFFFFF, 0xFF000000, 0xFF404040},
  };
  NoDepth();
  core_->SetRenderState(kRsAlphaBlendEnable, 1);
  core_->SetStageState(0, kTssColorOp, kTopSelectArg2);  // diffuse only
  core_->SetStageState(0, kTssAlphaOp, kTopSelectArg2);
  core_->SetStageState(0, kTssAlphaArg2, kTaDiffuse);
  for (const Case& c : cases) {
    core_->Clear(kClearTarget, c.background, 1.0f, 0);
    core_->SetRenderState(kRsSrcBlend, c.src);
    core_->SetRenderState(kRsDestBlend, c.dest);
    core_->SetRenderState(kRsBlendOp, c.op);
    TlVertex q[4];
    Quad1to1(q, 0, 0, 8, 8, 8, 8, c.color);
    DrawQuad(q);
    uint32_t got = Pixel(3, 3);
    EXPECT_TRUE(Near(got, c.expected, 1)) << std::hex << got << " expected " << c.expected;
  }
}

TEST_F(GfxCoreTest, TwoStageCombinations) {
  auto tex0 = MakeTexture(1, 1, kFmtA8R8G8B8, {0xFF808080u});
  auto tex1 = MakeTexture(1, 1, kFmtA8R8G8B8, {0x80204060u});
  NoDepth();
  core_->SetTexture(0, tex0.get());
  core_->SetTexture(1, tex1.get());
  TlVertex2 q[4];
  for (int i = 0; i < 4; ++i) {
    q[i] = {float(i & 1) * 4, float(i >> 1) * 4, 0.0f, 1.0f, 0xFF40C0FFu, 0xFF000000u, 0.5f, 0.5f, 0.5f, 0.5f};
  }
  core_->SetVertexFormat(kTl2Fvf);
  struct Case {
    uint32_t op1, arg1, arg2;
    uint32_t expected;
  } cases[] = {
      // Stage 0 modulates texture and diffuse: (0x20, 0x60, 0x80).
      {kTopDisable, kTaTexture, kTaCurrent, 0xFF206080},
      {kTopAdd, kTaTexture, kTaCurrent, 0xFF40A0E0},
      {kTopModulateAlphaAddColor, kTaTexture, kTaCurrent, 0xFF3070A0},
      {kTopSelectArg1, kTaTexture | kTaComplement, kTaCurrent, 0xFFDFBF9F},
      {kTopSelectArg1, kTaTexture | kTaAlphaReplicate, kTaCurrent, 0xFF808080},
      {kTopSubtract, kTaCurrent, kTaTexture, 0xFF002020},
  };
  for (const Case& c : cases) {
    core_->SetStageState(1, kTssColorOp, c.op1);
    core_->SetStageState(1, kTssColorArg1, c.arg1);
    core_->SetStageState(1, kTssColorArg2, c.arg2);
    core_->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    ASSERT_TRUE(core_->DrawPrimitive(kPrimTriangleStrip, 2, q, sizeof(TlVertex2)));
    uint32_t got = Pixel(2, 2);
    EXPECT_TRUE(Near(got, c.expected, 2)) << "op " << c.op1 << ": " << std::hex << got << " expected " << c.expected;
  }
}

TEST_F(GfxCoreTest, UnchangedStatesIssueNoOpenGlCallAndKeepOneBatch) {
  auto tex = MakeTexture(1, 1, kFmtA8R8G8B8, {0xFFFFFFFFu});
  NoDepth();
  core_->SetTexture(0, tex.get());
  TlVertex q[4];
  Quad1to1(q, 0, 0, 4, 4, 1, 1, 0xFFFFFFFF);
  DrawQuad(q);
  core_->Flush();
  core_->ResetStats();
  for (int i = 0; i < 10; ++i) {
    core_->SetRenderState(kRsZEnable, 0);
    core_->SetRenderState(kRsCullMode, kCullCcw);
    core_->SetSamplerState(0, kSampMinFilter, kFilterPoint);
    core_->SetTexture(0, tex.get());
    DrawQuad(q);
  }
  EXPECT_EQ(core_->Stats().glCalls, 0u);
  core_->Flush();
  EXPECT_EQ(core_->Stats().drawCalls, 1u);
  // A real change starts a new batch.
  core_->ResetStats();
  DrawQuad(q);
  core_->SetRenderState(kRsAlphaBlendEnable, 1);
  DrawQuad(q);
  core_->Flush();
  EXPECT_EQ(core_->Stats().drawCalls, 2u);
}

TEST_F(GfxCoreTest, StripWindingAndCulling) {
  NoDepth();
  core_->SetStageState(0, kTssColorOp, kTopSelectArg2);
  TlVertex q[4];
  Quad1to1(q, 0, 0, 8, 8, 8, 8, 0xFFFFFFFF);
  core_->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
  DrawQuad(q);  // clockwise on screen: kept with the default counter-clockwise culling
  EXPECT_EQ(Pixel(2, 2), 0xFFFFFFFFu);
  std::swap(q[1], q[2]);  // now counter-clockwise
  core_->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
  DrawQuad(q);
  EXPECT_EQ(Pixel(2, 2), 0xFF000000u);
  core_->SetRenderState(kRsCullMode, kCullNone);
  DrawQuad(q);
  EXPECT_EQ(Pixel(2, 2), 0xFFFFFFFFu);
}

TEST_F(GfxCoreTest, DepthTestUsesTheVertexDepth) {
  core_->SetStageState(0, kTssColorOp, kTopSelectArg2);
  core_->Clear(kClearTarget | kClearZBuffer, 0xFF000000, 1.0f, 0);
  TlVertex near[4], far[4];
  Quad1to1(near, 0, 0, 8, 8, 8, 8, 0xFFFF0000);
  Quad1to1(far, 0, 0, 8, 8, 8, 8, 0xFF00FF00);
  for (auto& v : far) v.z = 0.9f;
  DrawQuad(near);
  DrawQuad(far);
  EXPECT_EQ(Pixel(2, 2), 0xFFFF0000u);
}

// A target's depth buffer is made when first needed: a whole clear made before
// that still holds, a partial one makes it there and then.
TEST_F(GfxCoreTest, DepthClearsMadeBeforeTheFirstDepthTestHold) {
  auto rt = core_->CreateTexture(16, 16, kFmtA8R8G8B8, 1, true);
  ASSERT_NE(rt, nullptr);
  ASSERT_TRUE(core_->SetRenderTarget(rt.get()));
  core_->SetStageState(0, kTssColorOp, kTopSelectArg2);
  core_->Clear(kClearTarget | kClearZBuffer, 0xFF000000, 0.5f, 0);
  const Rect left{0, 0, 8, 16};
  core_->Clear(kClearZBuffer, 0, 0.0f, 0, &left, 1);
  TlVertex q[4];
  Quad1to1(q, 0, 0, 16, 16, 16, 16, 0xFF00FF00);
  for (auto& v : q) v.z = 0.6f;
  DrawQuad(q);  // behind the whole clear's 0.5
  Quad1to1(q, 0, 0, 16, 16, 16, 16, 0xFFFF0000);
  for (auto& v : q) v.z = 0.4f;
  DrawQuad(q);  // in front of it, behind the part cleared to 0
  const Image& copy = rt->LevelImage(0);
  EXPECT_EQ(copy.ReadArgb(12, 2), 0xFFFF0000u);
  EXPECT_EQ(copy.ReadArgb(2, 2), 0xFF000000u);
  ASSERT_TRUE(core_->SetRenderTarget(nullptr));
}

// A frame of many quads outgrows the first vertex and index rings many times
// over; every quad still lands where it was drawn.
TEST_F(GfxCoreTest, ManyQuadsOutgrowTheFirstRings) {
  NoDepth();
  core_->SetStageState(0, kTssColorOp, kTopSelectArg2);
  core_->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
  auto colour = [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8; };
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      TlVertex q[4];
      Quad1to1(q, static_cast<float>(x), static_cast<float>(y), 1, 1, 1, 1, colour(x, y));
      DrawQuad(q);
    }
  }
  for (const auto& [x, y] : {std::pair{0, 0}, {159, 0}, {80, 60}, {7, 119}, {159, 119}}) {
    EXPECT_EQ(Pixel(x, y), colour(x, y)) << x << "," << y;
  }
}

TEST_F(GfxCoreTest, LockedRectangleIsSentBeforeTheNextDraw) {
  auto tex = MakeTexture(4, 4, kFmtA8R8G8B8, std::vector<uint32_t>(16, 0xFF0000FFu));
  NoDepth();
  core_->SetTexture(0, tex.get());
  TlVertex q[4];
  Quad1to1(q, 0, 0, 4, 4, 4, 4, 0xFFFFFFFF);
  DrawQuad(q);
  // Changed after the draw was asked for: the first draw keeps the old texel.
  Rect r{1, 1, 2, 2};
  int32_t pitch = 0;
  uint8_t* p = tex->Lock(0, &r, &pitch);
  ASSERT_NE(p, nullptr);
  uint32_t green = 0xFF00FF00u;
  std::memcpy(p, &green, 4);
  ASSERT_TRUE(tex->Unlock(0));
  EXPECT_EQ(Pixel(1, 1), 0xFF0000FFu);
  Quad1to1(q, 10, 0, 4, 4, 4, 4, 0xFFFFFFFF);
  DrawQuad(q);
  EXPECT_EQ(Pixel(11, 1), 0xFF00FF00u);
  EXPECT_EQ(Pixel(12, 1), 0xFF0000FFu);
  // A rectangle outside the level cannot be locked; a level cannot be locked twice.
  Rect outside{2, 2, 5, 3};
  EXPECT_EQ(tex->Lock(0, &outside, &pitch), nullptr);
  ASSERT_NE(tex->Lock(0, nullptr, &pitch), nullptr);
  EXPECT_EQ(tex->Lock(0, nullptr, &pitch), nullptr);
  EXPECT_TRUE(tex->Unlock(0));
}

TEST_F(GfxCoreTest, RenderTargetsNestAndReadBack) {
  auto rt = core_->CreateTexture(16, 16, kFmtA8R8G8B8, 1, true);
  ASSERT_NE(rt, nullptr);
  NoDepth();
  core_->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
  ASSERT_TRUE(core_->SetRenderTarget(rt.get()));
  EXPECT_EQ(core_->GetViewport().width, 16);
  core_->Clear(kClearTarget, 0xFF00FF00, 1.0f, 0);
  core_->SetStageState(0, kTssColorOp, kTopSelectArg2);
  TlVertex q[4];
  Quad1to1(q, 0, 0, 8, 4, 16, 16, 0xFFFF0000);
  DrawQuad(q);
  // The copy of the target follows what was drawn into it (top row first).
  const Image& copy = rt->LevelImage(0);
  EXPECT_EQ(copy.ReadArgb(0, 0), 0xFFFF0000u);
  EXPECT_EQ(copy.ReadArgb(0, 8), 0xFF00FF00u);
  ASSERT_TRUE(core_->SetRenderTarget(nullptr));
  core_->SetStageState(0, kTssColorOp, kTopModulate);
  core_->SetTexture(0, rt.get());
  Quad1to1(q, 20, 20, 16, 16, 16, 16, 0xFFFFFFFF);
  DrawQuad(q);
  EXPECT_EQ(Pixel(20, 20), 0xFFFF0000u);
  EXPECT_EQ(Pixel(27, 23), 0xFFFF0000u);
  EXPECT_EQ(Pixel(20, 24), 0xFF00FF00u);
  EXPECT_EQ(Pixel(28, 20), 0xFF00FF00u);
}

TEST_F(GfxCoreTest, BlitsCopyStretchAndSkipTheKey) {
  Image image(4, 2, kFmtR5G6B5);
  uint16_t texels[8] = {0xF800, 0xF81F, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0xF81F, 0x07E0};
  std::memcpy(image.bytes.data(), texels, sizeof(texels));
  core_->Clear(kClearTarget, 0xFF404040, 1.0f, 0);
  uint32_t key = 0xF81F;
  ASSERT_TRUE(core_->BlitImage(image, {0, 0, 4, 2}, {5, 5, 9, 7}, false, &key, &key));
  EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
  EXPECT_EQ(Pixel(6, 5), 0xFF404040u);  // keyed
  EXPECT_EQ(Pixel(8, 5), 0xFF0000FFu);
  EXPECT_EQ(Pixel(4, 5), 0xFF404040u);
  ASSERT_TRUE(core_->BlitImage(image, {0, 0, 1, 1}, {0, 0, 20, 10}, false));
  EXPECT_EQ(Pixel(19, 9), 0xFFFF0000u);
  EXPECT_EQ(Pixel(20, 9), 0xFF404040u);
  // Save and restore of the back buffer.
  Image saved;
  ASSERT_TRUE(core_->ReadBackBuffer(saved));
  core_->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
  ASSERT_TRUE(core_->WriteBackBuffer(saved));
  EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
  EXPECT_EQ(Pixel(100, 100), 0xFF404040u);
  ASSERT_TRUE(core_->Present());
}

// A copy of the same size between targets of one format takes every texel as
// it is (alpha too), top row first, whatever the scissor state, with texels
// written through a lock; drawing afterwards goes on into the current target.
TEST_F(GfxCoreTest, SameSizeCopiesBetweenTargetsKeepEveryTexel) {
  auto src = core_->CreateTexture(16, 8, kFmtA8R8G8B8, 1, true);
  auto dst = core_->CreateTexture(32, 16, kFmtA8R8G8B8, 1, true);
  ASSERT_TRUE(src && dst);
  NoDepth();
  ASSERT_TRUE(core_->SetRenderTarget(src.get()));
  core_->Clear(kClearTarget, 0x80102030u, 1.0f, 0);
  const Rect topRow{0, 0, 16, 1};
  core_->Clear(kClearTarget, 0xFFFF0000u, 1.0f, 0, &topRow, 1);
  int32_t pitch = 0;
  Rect texel{3, 5, 4, 6};
  uint8_t* p = src->Lock(0, &texel, &pitch);
  ASSERT_NE(p, nullptr);
  const uint32_t written = 0x4000FF00u;
  std::memcpy(p, &written, 4);
  ASSERT_TRUE(src->Unlock(0));

  ASSERT_TRUE(core_->SetRenderTarget(dst.get()));
  core_->Clear(kClearTarget, 0xFF0000FFu, 1.0f, 0);
  // A draw clipped to one pixel leaves the scissor test on.
  core_->SetScissorRect({0, 0, 1, 1});
  core_->SetRenderState(kRsScissorTestEnable, 1);
  core_->SetStageState(0, kTssColorOp, kTopSelectArg2);
  TlVertex q[4];
  Quad1to1(q, 0, 0, 4, 4, 16, 16, 0xFF0000FFu);
  DrawQuad(q);
  ASSERT_TRUE(core_->BlitTexture(*src, {0, 0, 16, 8}, {10, 4, 26, 12}, false));
  EXPECT_EQ(Pixel(10, 4), 0xFFFF0000u);
  EXPECT_EQ(Pixel(25, 4), 0xFFFF0000u);
  EXPECT_EQ(Pixel(10, 5), 0x80102030u);
  EXPECT_EQ(Pixel(13, 9), written);
  EXPECT_EQ(Pixel(25, 11), 0x80102030u);
  EXPECT_EQ(Pixel(9, 4), 0xFF0000FFu);
  EXPECT_EQ(Pixel(26, 11), 0xFF0000FFu);
  EXPECT_EQ(Pixel(10, 12), 0xFF0000FFu);

  // A part of the source, then a draw: into the target, not the source.
  ASSERT_TRUE(core_->BlitTexture(*src, {2, 5, 6, 6}, {0, 0, 4, 1}, false));
  core_->SetRenderState(kRsScissorTestEnable, 0);
  Quad1to1(q, 0, 14, 2, 2, 16, 16, 0xFFFFFF00u);
  DrawQuad(q);
  EXPECT_EQ(Pixel(1, 0), written);
  EXPECT_EQ(Pixel(0, 0), 0x80102030u);
  EXPECT_EQ(Pixel(1, 15), 0xFFFFFF00u);
  EXPECT_EQ(src->LevelImage(0).ReadArgb(1, 7), 0x80102030u);
}

// The window shows the back buffer as it is, its top row at the top: read
// from the window's own framebuffer (bottom row first in OpenGL).
TEST_F(GfxCoreTest, PresentShowsTheBackBufferTopRowAtTheTop) {
  core_->Clear(kClearTarget, 0xFF000000u, 1.0f, 0);
  const Rect top{0, 0, 160, 2}, bottomLeft{0, 118, 1, 120};
  core_->Clear(kClearTarget, 0xFFFF0000u, 1.0f, 0, &top, 1);
  core_->Clear(kClearTarget, 0xFF0000FFu, 1.0f, 0, &bottomLeft, 1);
  ASSERT_TRUE(core_->Present());
  std::vector<uint8_t> window(160 * 120 * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, 160, 120, GL_BGRA, GL_UNSIGNED_BYTE, window.data());
  auto at = [&](int x, int glY) {
    uint32_t v;
    std::memcpy(&v, &window[(static_cast<size_t>(glY) * 160 + x) * 4], 4);
    return v | 0xFF000000u;
  };
  EXPECT_EQ(at(80, 119), 0xFFFF0000u);  // the top row
  EXPECT_EQ(at(80, 117), 0xFF000000u);
  EXPECT_EQ(at(0, 0), 0xFF0000FFu);     // the bottom-left corner
  EXPECT_EQ(at(1, 0), 0xFF000000u);
  EXPECT_EQ(at(159, 60), 0xFF000000u);
  // Drawing goes on into the back buffer afterwards.
  core_->Clear(kClearTarget, 0xFF00FF00u, 1.0f, 0);
  EXPECT_EQ(Pixel(3, 3), 0xFF00FF00u);
}

// A frame of one colour everywhere (a new back buffer, or one cleared whole
// since its last change) is shown by clearing the window with that colour: no
// program and no draw; any other frame is copied into the window as before.
TEST_F(GfxCoreTest, AFrameOfOneColourIsShownByClearingTheWindow) {
  auto windowAt = [](int x, int y) {
    uint32_t v = 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(x, 119 - y, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &v);
    return v | 0xFF000000u;
  };
  const Rect corner{0, 0, 10, 10};
  struct Case {
    const char* name;
    int clears;          // 0: none, 1: whole, 2: whole then the corner
    bool quad;           // a quad drawn after the clears
    uint32_t centre, at; // the window's centre and its pixel (2, 2)
    uint64_t draws;      // made by the present: the batch it sends and the copy
  };
  const Case cases[] = {
      {"a new back buffer", 0, false, 0xFF000000u, 0xFF000000u, 0},
      {"cleared whole", 1, false, 0xFF336699u, 0xFF336699u, 0},
      {"cleared whole, then a part", 2, false, 0xFF336699u, 0xFFFF0000u, 1},
      {"cleared whole, then drawn on", 1, true, 0xFF336699u, 0xFF00FF00u, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    core_.reset();
    core_ = Core::Create(window_->Handle(), &error);
    ASSERT_NE(core_, nullptr) << error;
    if (c.clears >= 1) {
      ASSERT_TRUE(core_->Clear(kClearTarget, 0xFF336699u, 1.0f, 0));
    }
    if (c.clears >= 2) {
      ASSERT_TRUE(core_->Clear(kClearTarget, 0xFFFF0000u, 1.0f, 0, &corner, 1));
    }
    if (c.quad) {
      core_->SetStageState(0, kTssColorOp, kTopSelectArg2);
      TlVertex q[4];
      Quad1to1(q, 0, 0, 4, 4, 4, 4, 0xFF00FF00);
      DrawQuad(q);
    }
    const CoreStats before = core_->Stats();
    ASSERT_TRUE(core_->Present());
    EXPECT_EQ(core_->Stats().drawCalls - before.drawCalls, c.draws);
    if (c.draws == 0) {
      EXPECT_EQ(core_->Stats().programsBuilt - before.programsBuilt, 0u);
    }
    EXPECT_EQ(core_->Stats().pixelsShown - before.pixelsShown, 160u * 120u);
    EXPECT_EQ(windowAt(80, 60), c.centre);
    EXPECT_EQ(windowAt(2, 2), c.at);
  }
}

// A render target shown straight in the window gives the picture a copy into
// the back buffer and a present give, texel for texel, and leaves the back
// buffer alone; the back buffer, made on first use, starts black with its
// depth at 1.
TEST_F(GfxCoreTest, PresentTextureShowsTheTexelsAsACopyAndPresentDo) {
  auto readWindow = [] {
    std::vector<uint8_t> window(160 * 120 * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, 160, 120, GL_BGRA, GL_UNSIGNED_BYTE, window.data());
    return window;
  };
  EXPECT_EQ(Pixel(5, 5), 0xFF000000u);
  core_->SetStageState(0, kTssColorOp, kTopSelectArg2);
  TlVertex q[4];
  Quad1to1(q, 0, 0, 4, 4, 4, 4, 0xFF00FF00);
  for (auto& v : q) v.z = 0.999f;
  DrawQuad(q);
  EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);  // depth 1 lets it through
  core_->Clear(kClearTarget, 0xFF0000FFu, 1.0f, 0);

  // Every texel different, every channel value used.
  Image pattern;
  pattern.Reset(160, 120, kFmtX8R8G8B8);
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      const uint32_t v = 0xFF000000u | static_cast<uint32_t>((x * 7 + y * 13) & 0xFF) << 16 |
                         static_cast<uint32_t>((x * 3 + y * 101) & 0xFF) << 8 | static_cast<uint32_t>((x + y) * 37 & 0xFF);
      std::memcpy(pattern.Row(y) + x * 4, &v, 4);
    }
  }
  auto target = core_->CreateTexture(160, 120, kFmtX8R8G8B8, 1, true);
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(core_->SetRenderTarget(target.get()));
  ASSERT_TRUE(core_->BlitImage(pattern, {0, 0, 160, 120}, {0, 0, 160, 120}, false));
  ASSERT_TRUE(core_->SetRenderTarget(nullptr));

  ASSERT_TRUE(core_->PresentTexture(*target));
  std::vector<uint8_t> direct = readWindow();
  EXPECT_EQ(Pixel(80, 60), 0xFF0000FFu);  // the back buffer kept its own picture
  int wrong = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      uint32_t shown;
      std::memcpy(&shown, &direct[(static_cast<size_t>(119 - y) * 160 + x) * 4], 4);
      wrong += (shown | 0xFF000000u) != pattern.ReadArgb(x, y);
    }
  }
  EXPECT_EQ(wrong, 0);
  ASSERT_TRUE(core_->BlitTexture(*target, {0, 0, 160, 120}, {0, 0, 160, 120}, false));
  ASSERT_TRUE(core_->Present());
  EXPECT_EQ(readWindow(), direct);

  auto small = core_->CreateTexture(80, 60, kFmtX8R8G8B8, 1, true);
  auto plain = core_->CreateTexture(160, 120, kFmtX8R8G8B8, 1, false);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(core_->PresentTexture(*small));
  EXPECT_FALSE(core_->PresentTexture(*plain));
}

TEST_F(GfxCoreTest, BadSizesAndForeignThreadsFailCleanly) {
  EXPECT_EQ(core_->CreateTexture(0, 4, kFmtA8R8G8B8, 1, false), nullptr);
  EXPECT_EQ(core_->CreateTexture(4, 4, kFmtUnknown, 1, false), nullptr);
  EXPECT_EQ(core_->CreateTexture(core_->MaxTextureSize() + 1, 4, kFmtA8R8G8B8, 1, false), nullptr);
  EXPECT_EQ(core_->CreateTexture(4, 4, kFmtA8R8G8B8, 4, false), nullptr);
  auto chain = core_->CreateTexture(8, 2, kFmtA8R8G8B8, 0, false);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->Levels(), 4u);
  EXPECT_EQ(chain->Width(3), 1);
  EXPECT_EQ(chain->Height(3), 1);
  bool setResult = true, drawResult = true;
  std::thread other([&] {
    setResult = core_->SetRenderState(kRsZEnable, 0);
    TlVertex q[4] = {};
    drawResult = core_->DrawPrimitive(kPrimTriangleStrip, 2, q, sizeof(TlVertex));
  });
  other.join();
  EXPECT_FALSE(setResult);
  EXPECT_FALSE(drawResult);
  EXPECT_EQ(core_->GetRenderState(kRsZEnable), 1u);
}

TEST_F(GfxCoreTest, MipChainsAreBoxFiltered) {
  auto tex = core_->CreateTexture(2, 2, kFmtA8R8G8B8, 0, false);
  ASSERT_NE(tex, nullptr);
  int32_t pitch = 0;
  uint8_t* p = tex->Lock(0, nullptr, &pitch);
  uint32_t texels[4] = {0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu};
  std::memcpy(p, texels, 8);
  std::memcpy(p + pitch, texels + 2, 8);
  tex->Unlock(0);
  tex->GenerateMips();
  EXPECT_EQ(tex->LevelImage(1).ReadArgb(0, 0), 0xFF808080u);
}

// Textures of the page size are layers of shared array textures: draws that
// only switch between layers of one page stay one OpenGL draw, each quad shows
// its own layer (wrapping inside it), texels changed between draws arrive in
// order, copies from a layer work, and pages go when their last layer does.
TEST_F(GfxCoreTest, PageLayersDrawInOneBatchEachWithItsOwnTexels) {
  const int side = Core::kPageSide;
  auto solid = [&](uint32_t colour) {
    return MakeTexture(side, side, kFmtA8R8G8B8, std::vector<uint32_t>(size_t(side) * side, colour));
  };
  auto red = solid(0xFFFF0000u), green = solid(0xFF00FF00u), blue = solid(0xFF0000FFu);
  ASSERT_TRUE(red->IsPaged() && green->IsPaged() && blue->IsPaged());
  EXPECT_FALSE(core_->CreateTexture(64, 64, kFmtA8R8G8B8, 1, false)->IsPaged());
  EXPECT_FALSE(core_->CreateTexture(side, side, kFmtA8R8G8B8, 1, true)->IsPaged());
  // Left half white, right half black, to see wrapping.
  std::vector<uint32_t> halves(size_t(side) * side);
  for (size_t i = 0; i < halves.size(); ++i) halves[i] = (i % side) < size_t(side / 2) ? 0xFFFFFFFFu : 0xFF000000u;
  auto split = MakeTexture(side, side, kFmtA8R8G8B8, halves);
  NoDepth();
  core_->SetSamplerState(0, kSampMinFilter, kFilterPoint);
  core_->SetSamplerState(0, kSampMagFilter, kFilterPoint);
  core_->SetSamplerState(0, kSampAddressU, kAddrClamp);
  core_->Clear(kClearTarget, 0xFF404040, 1.0f, 0);
  core_->Flush();
  core_->ResetStats();
  TlVertex q[4];
  Texture* order[] = {red.get(), green.get(), blue.get(), red.get()};
  for (int i = 0; i < 4; ++i) {
    core_->SetTexture(0, order[i]);
    Quad1to1(q, float(i * 10), 0, 8, 8, float(side), float(side), 0xFFFFFFFF);
    DrawQuad(q);
  }
  // Twice across the split texture: white, black, white, black.
  core_->SetSamplerState(0, kSampAddressU, kAddrWrap);
  core_->SetTexture(0, split.get());
  Quad1to1(q, 0, 20, 16, 4, 8, float(side), 0xFFFFFFFF);
  DrawQuad(q);
  core_->Flush();
  EXPECT_EQ(core_->Stats().drawCalls, 2u);  // the wrap address is a state change
  EXPECT_EQ(Pixel(2, 2), 0xFFFF0000u);
  EXPECT_EQ(Pixel(12, 2), 0xFF00FF00u);
  EXPECT_EQ(Pixel(22, 2), 0xFF0000FFu);
  EXPECT_EQ(Pixel(32, 2), 0xFFFF0000u);
  EXPECT_EQ(Pixel(1, 21), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(5, 21), 0xFF000000u);
  EXPECT_EQ(Pixel(9, 21), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(13, 21), 0xFF000000u);

  // A layer changed while other layers are in the batch, then drawn: the new
  // texels. Changed again after it was drawn: the first quad keeps the old ones.
  core_->SetSamplerState(0, kSampAddressU, kAddrClamp);
  core_->SetTexture(0, red.get());
  Quad1to1(q, 0, 40, 8, 8, float(side), float(side), 0xFFFFFFFF);
  DrawQuad(q);
  auto paint = [&](Texture& t, uint32_t colour) {
    int32_t pitch = 0;
    uint8_t* p = t.Lock(0, nullptr, &pitch);
    ASSERT_NE(p, nullptr);
    std::memcpy(p, &colour, 4);
    ASSERT_TRUE(t.Unlock(0));
  };
  paint(*green, 0xFFFFFF00u);
  core_->SetTexture(0, green.get());
  Quad1to1(q, 10, 40, 8, 8, float(side), float(side), 0xFFFFFFFF);
  DrawQuad(q);
  paint(*green, 0xFF00FFFFu);
  Quad1to1(q, 20, 40, 8, 8, float(side), float(side), 0xFFFFFFFF);
  DrawQuad(q);
  EXPECT_EQ(Pixel(10, 40), 0xFFFFFF00u);
  EXPECT_EQ(Pixel(20, 40), 0xFF00FFFFu);
  EXPECT_EQ(Pixel(21, 40), 0xFF00FF00u);

  // Copies from a layer.
  ASSERT_TRUE(core_->BlitTexture(*blue, {0, 0, 4, 4}, {50, 50, 54, 54}, false));
  EXPECT_EQ(Pixel(51, 51), 0xFF0000FFu);

  // The first page of a kind holds kFirstPageLayers (the four textures above
  // fill it), the pages after it kPageLayers; the last layer going takes a
  // page with it.
  static_assert(Core::kFirstPageLayers == 4);
  core_->ResetStats();
  std::vector<std::unique_ptr<Texture>> more;
  for (uint32_t i = 0; i < Core::kPageLayers; ++i) more.push_back(core_->CreateTexture(side, side, kFmtA8R8G8B8, 1, false));
  EXPECT_EQ(core_->Stats().pages, 1u);
  more.push_back(core_->CreateTexture(side, side, kFmtA8R8G8B8, 1, false));
  EXPECT_EQ(core_->Stats().pages, 2u);
  more.clear();
  red.reset();
  green.reset();
  blue.reset();
  split.reset();
  auto again = core_->CreateTexture(side, side, kFmtA8R8G8B8, 1, false);
  EXPECT_EQ(core_->Stats().pages, 3u);
  EXPECT_EQ(again->LevelImage(0).ReadArgb(5, 5), 0u);  // a reused layer starts transparent black
}

// A drawn picture copied into a texture without the CPU copies: the texels
// arrive where asked, a write waiting in the destination's copy outside the
// rectangle survives, the copy is read back when next asked for, and what the
// copy cannot do as the CPU path would is refused with nothing changed.
TEST_F(GfxCoreTest, TexelsCopiedOnTheGpuArriveAndAreReadBackWhenAskedFor) {
  auto target = core_->CreateTexture(16, 16, kFmtA8R8G8B8, 1, true);
  ASSERT_TRUE(core_->SetRenderTarget(target.get()));
  core_->Clear(kClearTarget, 0x80112233, 1.0f, 0);
  ASSERT_TRUE(core_->SetRenderTarget(nullptr));

  auto plain = MakeTexture(8, 8, kFmtA8R8G8B8, std::vector<uint32_t>(64, 0xFF0000FFu));  // a pending write
  ASSERT_TRUE(core_->CopyTexels(*target, {2, 2, 6, 6}, *plain, 1, 1));
  const Image& copied = plain->LevelImage(0);
  EXPECT_EQ(copied.ReadArgb(1, 1), 0x80112233u);
  EXPECT_EQ(copied.ReadArgb(4, 4), 0x80112233u);
  EXPECT_EQ(copied.ReadArgb(0, 0), 0xFF0000FFu);
  EXPECT_EQ(copied.ReadArgb(5, 5), 0xFF0000FFu);

  // A texture that never had a CPU copy gets one from OpenGL, not a new one.
  auto fresh = core_->CreateTexture(8, 8, kFmtA8R8G8B8, 1, false);
  ASSERT_FALSE(fresh->HasCpuCopy());
  ASSERT_TRUE(core_->CopyTexels(*target, {0, 0, 8, 8}, *fresh, 0, 0));
  int32_t pitch = 0;
  const uint8_t* p = fresh->Lock(0, nullptr, &pitch, true);
  ASSERT_NE(p, nullptr);
  uint32_t texel = 0;
  std::memcpy(&texel, p + 7 * pitch + 7 * 4, 4);
  EXPECT_EQ(texel, 0x80112233u);
  fresh->Unlock(0);

  struct Refused {
    const char* what;
    std::unique_ptr<Texture> destination;
    Rect src;
    int32_t x, y;
  };
  auto keyed = core_->CreateTexture(8, 8, kFmtA8R8G8B8, 1, false);
  keyed->SetColorKey(true, 0, 0);
  Refused cases[] = {
      {"another format", core_->CreateTexture(8, 8, kFmtR5G6B5, 1, false), {0, 0, 4, 4}, 0, 0},
      {"a colour key", std::move(keyed), {0, 0, 4, 4}, 0, 0},
      {"a page layer", core_->CreateTexture(Core::kPageSide, Core::kPageSide, kFmtA8R8G8B8, 1, false), {0, 0, 4, 4},
       0, 0},
      {"past the destination", core_->CreateTexture(8, 8, kFmtA8R8G8B8, 1, false), {0, 0, 4, 4}, 6, 0},
      {"past the source", core_->CreateTexture(8, 8, kFmtA8R8G8B8, 1, false), {14, 0, 18, 4}, 0, 0},
  };
  for (Refused& c : cases) {
    ASSERT_NE(c.destination, nullptr) << c.what;
    const uint32_t before = c.destination->LevelImage(0).ReadArgb(0, 0);
    EXPECT_FALSE(core_->CopyTexels(*target, c.src, *c.destination, c.x, c.y)) << c.what;
    EXPECT_EQ(c.destination->LevelImage(0).ReadArgb(0, 0), before) << c.what;
  }
  EXPECT_FALSE(core_->CopyTexels(*target, {0, 0, 4, 4}, *target, 8, 8)) << "onto itself";
}

// The CPU copies of a texture are made when it is first locked or read; until
// then the texture is what a new one is.
TEST_F(GfxCoreTest, CpuCopiesAreMadeForTexturesThatAreLockedOrRead) {
  auto plain = core_->CreateTexture(8, 8, kFmtA8R8G8B8, 1, false);
  auto opaque = core_->CreateTexture(8, 8, kFmtX8R8G8B8, 1, false);
  auto target = core_->CreateTexture(8, 8, kFmtA8R8G8B8, 1, true);
  NoDepth();
  core_->SetTexture(0, plain.get());
  TlVertex q[4];
  Quad1to1(q, 0, 0, 8, 8, 8, 8, 0xFFFFFFFF);
  DrawQuad(q);
  ASSERT_TRUE(core_->SetRenderTarget(target.get()));
  core_->Clear(kClearTarget, 0xFF00FF00u, 1.0f, 0);
  ASSERT_TRUE(core_->SetRenderTarget(nullptr));
  core_->Flush();
  EXPECT_FALSE(plain->HasCpuCopy());
  EXPECT_FALSE(opaque->HasCpuCopy());
  EXPECT_FALSE(target->HasCpuCopy());
  EXPECT_EQ(opaque->LevelImage(0).ReadArgb(3, 3), 0xFF000000u);
  EXPECT_EQ(target->LevelImage(0).ReadArgb(3, 3), 0xFF00FF00u);
  int32_t pitch = 0;
  ASSERT_NE(plain->Lock(0, nullptr, &pitch), nullptr);
  EXPECT_TRUE(plain->HasCpuCopy());
  EXPECT_EQ(plain->LevelImage(0).ReadArgb(7, 7), 0u);
  plain->Unlock(0);
}


// The texels of a new texture that nothing wrote read as a new texture's do,
// transparent black (opaque black for X8R8G8B8 and the formats without alpha),
// wherever OpenGL first meets them: drawn before any lock, drawn after a part
// was written, in the levels below a written one, in a page layer another
// texture gave back; with the driver's clears and with the texels sent from
// memory. Where the driver clears, only what was written is sent; a texture
// written whole is sent once.
TEST_F(GfxCoreTest, UnwrittenTexelsReadAsANewTexturesDo) {
  const int page = Core::kPageSide;
  auto target = core_->CreateTexture(page, page, kFmtA8R8G8B8, 1, true);
  ASSERT_NE(target, nullptr);
  NoDepth();
  const uint32_t marker = 0x5A5A5A5Au;  // the target before the draw
  // Draws side x side texels of level 0 one to one (or, minified, level 1 of a
  // chain) into the target with blending off and reads what arrived.
  auto drawn = [&](Texture& t, int side, bool minified) {
    core_->SetSamplerState(0, kSampMipFilter, minified ? kFilterPoint : kFilterNone);
    EXPECT_TRUE(core_->SetRenderTarget(target.get()));
    core_->Clear(kClearTarget, marker, 1.0f, 0);
    core_->SetTexture(0, &t);
    TlVertex q[4];
    if (minified) {
      Quad1to1(q, 0, 0, float(side / 2), float(side / 2), float(side / 2), float(side / 2), 0xFFFFFFFF);
    } else {
      Quad1to1(q, 0, 0, float(side), float(side), float(side), float(side), 0xFFFFFFFF);
    }
    DrawQuad(q);
    core_->SetTexture(0, nullptr);
    EXPECT_TRUE(core_->SetRenderTarget(nullptr));
    return target->LevelImage(0);
  };
  const Rect part{1, 1, 3, 3};
  auto write = [&](Texture& t, uint32_t level, const Rect& r, uint32_t argb) {
    int32_t pitch = 0;
    uint8_t* p = t.Lock(level, &r, &pitch);
    ASSERT_NE(p, nullptr);
    const int bpp = BytesPerPixel(t.GetFormat());
    const uint32_t texel = ArgbToTexel(t.GetFormat(), argb);
    for (int y = 0; y < r.Height(); ++y)
      for (int x = 0; x < r.Width(); ++x) std::memcpy(p + y * pitch + x * bpp, &texel, bpp);
    ASSERT_TRUE(t.Unlock(level));
  };
  // How many texels of the drawn square differ from what they should hold.
  auto wrong = [&](const Image& image, int side, const Rect& written, uint32_t colour, uint32_t start) {
    int count = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const bool in = x >= written.left && x < written.right && y >= written.top && y < written.bottom;
        count += image.ReadArgb(x, y) != (in ? colour : start);
      }
    return count;
  };
  struct Kind {
    Format format;
    uint32_t start;
  } kinds[] = {{kFmtA8R8G8B8, 0x00000000u}, {kFmtX8R8G8B8, 0xFF000000u}, {kFmtR5G6B5, 0xFF000000u},
               {kFmtA1R5G5B5, 0x00000000u}, {kFmtA4R4G4B4, 0x00000000u}};
  enum Written { kNothing, kPart, kWhole };
  const uint32_t colour = 0xFF336699u;
  for (bool clears : {true, false}) {
    core_->UseDriverClears(clears);
    for (const Kind& k : kinds) {
      const uint32_t shown = TexelToArgb(k.format, ArgbToTexel(k.format, colour));
      for (int side : {8, page}) {
        for (Written w : {kNothing, kPart, kWhole}) {
          auto t = core_->CreateTexture(side, side, k.format, 1, false);
          ASSERT_NE(t, nullptr);
          ASSERT_EQ(t->IsPaged(), side == page);
          const Rect whole{0, 0, side, side};
          const Rect written = w == kNothing ? Rect{} : w == kPart ? part : whole;
          if (w != kNothing) write(*t, 0, written, colour);
          core_->ResetStats();
          const Image& image = drawn(*t, side, false);
          const std::string what = std::string(clears ? "cleared" : "sent") + " format " +
                                   std::to_string(k.format) + " side " + std::to_string(side) + " written " +
                                   std::to_string(int(w));
          EXPECT_EQ(wrong(image, side, written, shown, k.start), 0) << what;
          const uint64_t all = uint64_t(side) * side;
          const uint64_t sent = !clears || w == kWhole ? all : w == kPart ? 4 : 0;
          EXPECT_EQ(core_->Stats().texelsSent, sent) << what;
        }
      }
    }
    // A chain whose first level alone was written: the second reads as new;
    // one whose second level alone was written: the first does.
    for (uint32_t writtenLevel : {0u, 1u}) {
      auto chain = core_->CreateTexture(8, 8, kFmtA8R8G8B8, 2, false);
      ASSERT_NE(chain, nullptr);
      write(*chain, writtenLevel, Rect{0, 0, chain->Width(writtenLevel), chain->Height(writtenLevel)}, colour);
      const Image& image = drawn(*chain, 8, writtenLevel == 0);
      const int side = writtenLevel == 0 ? 4 : 8;
      EXPECT_EQ(wrong(image, side, Rect{}, colour, 0u), 0) << (clears ? "cleared" : "sent") << " level "
                                                           << writtenLevel;
    }
    // A page layer given back holds the last texture's texels until the
    // next one that takes it is first drawn (another layer keeps the page).
    auto holder = core_->CreateTexture(page, page, kFmtA8R8G8B8, 1, false);
    auto first = core_->CreateTexture(page, page, kFmtA8R8G8B8, 1, false);
    write(*first, 0, Rect{0, 0, page, page}, colour);
    drawn(*first, page, false);
    first.reset();
    auto second = core_->CreateTexture(page, page, kFmtA8R8G8B8, 1, false);
    write(*second, 0, part, 0xFF00FF00u);
    EXPECT_EQ(wrong(drawn(*second, page, false), page, part, 0xFF00FF00u, 0u), 0) << (clears ? "cleared" : "sent");
  }
  core_->UseDriverClears(true);
}

// A written rectangle larger than one band of the upload arrives whole, each
// texel where it was written, the rest as a new texture starts.
TEST_F(GfxCoreTest, ALargeWrittenRectangleArrivesWhole) {
  const int w = 1024, h = 320;
  auto texture = core_->CreateTexture(w, 512, kFmtA8R8G8B8, 1, false);
  auto target = core_->CreateTexture(w, h, kFmtA8R8G8B8, 1, true);
  ASSERT_NE(texture, nullptr);
  ASSERT_NE(target, nullptr);
  const Rect written{3, 5, 1021, 301};
  auto colour = [](int x, int y) { return 0xFF000000u | uint32_t(x * 7 + y * 13) * 2654435761u >> 8; };
  int32_t pitch = 0;
  uint8_t* p = texture->Lock(0, &written, &pitch);
  ASSERT_NE(p, nullptr);
  for (int y = written.top; y < written.bottom; ++y)
    for (int x = written.left; x < written.right; ++x) {
      const uint32_t c = colour(x, y);
      std::memcpy(p + (y - written.top) * pitch + (x - written.left) * 4, &c, 4);
    }
  ASSERT_TRUE(texture->Unlock(0));
  NoDepth();
  ASSERT_TRUE(core_->SetRenderTarget(target.get()));
  core_->Clear(kClearTarget, 0x5A5A5A5Au, 1.0f, 0);
  core_->SetTexture(0, texture.get());
  core_->ResetStats();
  TlVertex q[4];
  Quad1to1(q, 0, 0, float(w), float(h), float(w), 512.0f, 0xFFFFFFFF);
  DrawQuad(q);
  ASSERT_TRUE(core_->SetRenderTarget(nullptr));
  EXPECT_EQ(core_->Stats().texelsSent, uint64_t(written.Width()) * written.Height());
  const Image& image = target->LevelImage(0);
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool in = x >= written.left && x < written.right && y >= written.top && y < written.bottom;
      wrong += image.ReadArgb(x, y) != (in ? colour(x, y) : 0u);
    }
  EXPECT_EQ(wrong, 0);
}

// Kept frames: a frame drawn again over the last one's pixels, inside the
// rectangle of what changed, must give the picture a whole draw gives, in the
// back buffer and in a render target shown straight in the window.
class GfxKeptFramesTest : public GfxCoreTest {
 protected:
  struct Scene {
    float movingX = 40;
    uint32_t movingColour = 0xFFFFFFFFu;
    uint32_t texel = 0xFF0000FFu;
    uint32_t cornerColour = 0xFF00FFFFu;  // a quad far from the others
    bool extraQuad = false;
  };
  void Paint(Texture& texture, uint32_t texel) {
    int32_t pitch = 0;
    uint8_t* p = texture.Lock(0, nullptr, &pitch);
    ASSERT_NE(p, nullptr);
    for (int y = 0; y < texture.Height(); ++y) {
      for (int x = 0; x < texture.Width(); ++x) std::memcpy(p + y * pitch + x * 4, &texel, 4);
    }
    ASSERT_TRUE(texture.Unlock(0));
  }
  void Draw(const Scene& scene, Texture& texture) {
    core_->Clear(kClearTarget | kClearZBuffer, 0xFF102030u, 1.0f, 0);
    NoDepth();
    core_->SetRenderState(kRsAlphaBlendEnable, 0);
    core_->SetTexture(0, &texture);
    TlVertex q[4];
    Quad1to1(q, 4, 4, 16, 16, 16, 16, 0xFFFFFFFFu);
    DrawQuad(q);
    Quad1to1(q, scene.movingX, 30, 16, 16, 16, 16, scene.movingColour);
    DrawQuad(q);
    core_->SetTexture(0, nullptr);
    Quad1to1(q, 136, 96, 16, 16, 1, 1, scene.cornerColour);
    DrawQuad(q);
    // A translucent band across both.
    core_->SetTexture(0, nullptr);
    core_->SetRenderState(kRsAlphaBlendEnable, 1);
    core_->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    core_->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    Quad1to1(q, 0, 10, 160, 30, 1, 1, 0x80FFFF00u);
    DrawQuad(q);
    core_->SetRenderState(kRsAlphaBlendEnable, 0);
    if (scene.extraQuad) {
      Quad1to1(q, 100, 80, 8, 8, 1, 1, 0xFF00FF00u);
      DrawQuad(q);
    }
  }
  Image Whole() {
    Image image;
    EXPECT_TRUE(core_->ReadTarget({0, 0, 160, 120}, image));
    return image;
  }
  bool Show(Texture* target) { return target ? core_->PresentTexture(*target) : core_->Present(); }
  // The same colours in every pixel (alpha aside).
  static bool SameColours(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        if ((a.ReadArgb(x, y) ^ b.ReadArgb(x, y)) & 0xFFFFFFu) return false;
      }
    }
    return true;
  }
};

TEST_F(GfxKeptFramesTest, FramesAreDrawnAgainOnlyWhereTheyChangeAndLookAsIfDrawnWhole) {
  enum class Expect { kKept, kPart, kWhole };
  struct Case {
    const char* name;
    Scene second;
    Expect expect;
    uint64_t maxPixels = 160 * 120 / 2;  // drawn again at most, for a part
  };
  // Two changes far apart are drawn again each in its own rectangle (20 x 20,
  // the quad's pixels and a margin), not the 116 x 86 around both; the moving
  // quad's batch holds the first quad too, which is left as it is.
  const Case cases[] = {
      {"the same frame", {}, Expect::kKept},
      {"a quad moves", {.movingX = 60}, Expect::kPart},
      {"a quad's colour", {.movingColour = 0xFF808080u}, Expect::kPart},
      {"the texture's texels", {.texel = 0xFF00FF00u}, Expect::kPart},
      {"two quads far apart", {.movingColour = 0xFF808080u, .cornerColour = 0xFFFF00FFu}, Expect::kPart, 2 * 20 * 20},
      {"one draw more", {.extraQuad = true}, Expect::kWhole},
  };
  auto texture = core_->CreateTexture(16, 16, kFmtA8R8G8B8, 1, false);
  auto renderTarget = core_->CreateTexture(160, 120, kFmtX8R8G8B8, 1, true);
  ASSERT_TRUE(texture && renderTarget);
  for (Texture* target : {static_cast<Texture*>(nullptr), renderTarget.get()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (target ? " (render target)" : " (back buffer)"));
      // The picture drawn whole.
      core_->SetKeepFrames(false);
      ASSERT_TRUE(core_->SetRenderTarget(target));
      Paint(*texture, c.second.texel);
      Draw(c.second, *texture);
      const Image whole = Whole();
      ASSERT_TRUE(Show(target));
      // The first frame, then the second over it.
      core_->SetKeepFrames(true);
      Paint(*texture, Scene{}.texel);
      Draw(Scene{}, *texture);
      ASSERT_TRUE(Show(target));
      const CoreStats before = core_->Stats();
      if (c.second.texel != Scene{}.texel) Paint(*texture, c.second.texel);
      Draw(c.second, *texture);
      ASSERT_TRUE(Show(target));
      const CoreStats after = core_->Stats();
      EXPECT_EQ(after.framesKept - before.framesKept, c.expect == Expect::kKept ? 1u : 0u);
      EXPECT_EQ(after.framesRedrawn - before.framesRedrawn, c.expect == Expect::kPart ? 1u : 0u);
      if (c.expect == Expect::kKept) {
        EXPECT_EQ(after.drawCalls, before.drawCalls);
      } else if (c.expect == Expect::kPart) {
        EXPECT_LE(after.pixelsRedrawn - before.pixelsRedrawn, c.maxPixels);
      }
      const Image kept = Whole();
      ASSERT_EQ(kept.bytes.size(), whole.bytes.size());
      EXPECT_TRUE(kept.bytes == whole.bytes);
      // The window (an off-screen surface, which keeps its pixels) got only
      // what changed, and shows the whole picture.
      if (c.expect == Expect::kPart) {
        EXPECT_LE(after.pixelsShown - before.pixelsShown, c.maxPixels);
      } else if (c.expect == Expect::kKept) {
        EXPECT_EQ(after.pixelsShown, before.pixelsShown);
      }
      Image shown;
      ASSERT_TRUE(core_->ReadWindow(shown));
      EXPECT_TRUE(SameColours(shown, whole));
    }
  }
  core_->SetRenderTarget(nullptr);
}

TEST_F(GfxKeptFramesTest, ReadsAndChangesDuringAFrameSeeWhatADirectDrawSees) {
  core_->SetKeepFrames(true);
  auto texture = MakeTexture(4, 4, kFmtA8R8G8B8, std::vector<uint32_t>(16, 0xFF0000FFu));
  core_->Clear(kClearTarget, 0xFF000000u, 1.0f, 0);
  NoDepth();
  core_->SetTexture(0, texture.get());
  TlVertex q[4];
  Quad1to1(q, 0, 0, 4, 4, 4, 4, 0xFFFFFFFFu);
  DrawQuad(q);
  // Texels changed after a draw used them: that draw keeps the old ones.
  Paint(*texture, 0xFF00FF00u);
  Quad1to1(q, 10, 0, 4, 4, 4, 4, 0xFFFFFFFFu);
  DrawQuad(q);
  // Read before the present.
  EXPECT_EQ(Pixel(1, 1), 0xFF0000FFu);
  EXPECT_EQ(Pixel(11, 1), 0xFF00FF00u);
  // A texture destroyed after a draw used it.
  auto gone = MakeTexture(4, 4, kFmtA8R8G8B8, std::vector<uint32_t>(16, 0xFFFF0000u));
  core_->SetTexture(0, gone.get());
  Quad1to1(q, 20, 0, 4, 4, 4, 4, 0xFFFFFFFFu);
  DrawQuad(q);
  core_->SetTexture(0, nullptr);
  gone.reset();
  ASSERT_TRUE(core_->Present());
  EXPECT_EQ(Pixel(21, 1), 0xFFFF0000u);
  // After a size change nothing of the kept frame is left to compare with.
  ASSERT_TRUE(core_->ResizeBackBuffer(160, 120));
  const uint64_t kept = core_->Stats().framesKept;
  core_->Clear(kClearTarget, 0xFF000000u, 1.0f, 0);
  ASSERT_TRUE(core_->Present());
  EXPECT_EQ(core_->Stats().framesKept, kept);
  EXPECT_EQ(Pixel(21, 1), 0xFF000000u);
}

// A draw that a later opaque rectangle of the frame covers whole is not sent,
// and the frame looks as drawn whole: a login screen's fade (a black quad
// drawn under its wallpaper), a wallpaper whose texture is taller than its
// picture and is sampled between texels (its corners on pixel centres, as
// the interface draws it). Where the rectangle lets anything under it show,
// or does not reach over the draw, the draw is sent. A draw that changes no
// pixel (a clear tape blended or dropped by the alpha test) is not sent
// either; one that shows anywhere is.
TEST_F(GfxKeptFramesTest, DrawsCoveredOrChangingNothingAreNotSentAndTheFrameLooksTheSame) {
  struct Case {
    const char* name;
    uint64_t hidden;     // draws not sent as covered
    uint64_t blank = 1;  // draws not sent as changing nothing
    Format format = kFmtA1R5G5B5;
    float left = 0, top = 0, right = 160, bottom = 120;  // the wallpaper's box
    float rows = 120;               // texture rows its height spans (128 in the texture, 120 written)
    uint32_t diffuse = 0xFFFFFFFFu;  // the wallpaper's vertex colour
    bool blend = true;              // source alpha over the target
    uint32_t destBlend = kBlendInvSrcAlpha;
    uint32_t alphaFunc = kCmpGreaterEqual;  // the wallpaper's alpha test, against 128
    bool clearTexels = false;       // two by two texels of the picture transparent
    bool keyed = false;             // those texels keyed instead, keying on
    bool scissor = false;           // the scissor rectangle 0, 0 .. 80, 120 on for the wallpaper
    bool fadeOnTop = false;         // the fade after the wallpaper
    bool depthUnder = false;        // the quad under it writes depth, which the band over it tests
    // A tape of 2 x 2 texels stretched over the wallpaper (clear all over
    // unless asked), drawn with these blend factors and alpha reference.
    std::vector<uint32_t> tape = std::vector<uint32_t>(4, 0x0FFFu);
    bool tapeBlend = true;
    uint32_t tapeSrcBlend = kBlendSrcAlpha, tapeDestBlend = kBlendInvSrcAlpha;
    uint32_t tapeAlphaRef = 0;
  };
  const Case cases[] = {
      {.name = "an opaque wallpaper over the fade and a quad", .hidden = 2},
      {.name = "without blending", .hidden = 2, .blend = false},
      {.name = "X8R8G8B8 texels", .hidden = 2, .format = kFmtX8R8G8B8},
      {.name = "A8R8G8B8 texels", .hidden = 2, .format = kFmtA8R8G8B8},
      {.name = "transparent texels", .hidden = 0, .clearTexels = true},
      {.name = "sampling the unwritten row under the picture", .hidden = 0, .rows = 121},
      {.name = "a translucent vertex colour", .hidden = 0, .diffuse = 0xFEFFFFFFu},
      {.name = "added to the target", .hidden = 0, .destBlend = kBlendOne},
      {.name = "an alpha test that opaque texels fail", .hidden = 0, .alphaFunc = kCmpLess},
      {.name = "keyed texels", .hidden = 0, .format = kFmtX8R8G8B8, .keyed = true},
      // The quad lies at 20..36 x 30..46, the fade over everything.
      {.name = "a wallpaper over the quad only", .hidden = 1, .left = 16, .top = 24, .right = 144, .bottom = 96},
      {.name = "a wallpaper beside the quad's edge", .hidden = 0, .left = 24, .top = 24, .right = 144, .bottom = 96},
      {.name = "a wallpaper cut by the scissor", .hidden = 1, .scissor = true},
      {.name = "a fade over the wallpaper", .hidden = 1, .fadeOnTop = true},
      {.name = "a quad writing depth under it", .hidden = 1, .depthUnder = true},
      {.name = "a tape with a texel that shows", .hidden = 2, .blank = 0, .tape = {0x0FFFu, 0x0FFFu, 0x8F00u, 0x0FFFu}},
      {.name = "a clear tape added to the target", .hidden = 2, .blank = 0, .tapeSrcBlend = kBlendOne,
       .tapeDestBlend = kBlendOne},
      {.name = "a clear tape written without blending", .hidden = 2, .blank = 0, .tapeBlend = false},
      {.name = "a clear tape the alpha test drops", .hidden = 2, .blank = 1, .tapeBlend = false, .tapeAlphaRef = 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The picture: 160 x 120 texels of 160 x 128, all opaque unless asked.
    std::vector<uint32_t> picture(160 * 120);
    for (size_t i = 0; i < picture.size(); ++i) {
      const uint32_t r = static_cast<uint32_t>(i * 37 % 251), g = static_cast<uint32_t>(i * 11 % 241);
      picture[i] = 0xFF000000u | r << 16 | g << 8 | static_cast<uint32_t>(i % 199);
    }
    const uint32_t key = 0x00123456u;
    if (c.clearTexels || c.keyed) {
      for (size_t at : {60 * 160 + 80, 60 * 160 + 81, 61 * 160 + 80, 61 * 160 + 81})
        picture[at] = c.keyed ? 0xFF000000u | key : key;
    }
    std::vector<uint32_t> texels(picture.size());
    for (size_t i = 0; i < picture.size(); ++i) texels[i] = ArgbToTexel(c.format, picture[i]);
    auto wallpaper = MakeTexture(160, 120, c.format, texels, 160, 128);
    auto little = MakeTexture(2, 2, kFmtA4R4G4B4, {0xF00Fu, 0x80F0u, 0xFF00u, 0x8888u});
    auto tape = MakeTexture(2, 2, kFmtA4R4G4B4, c.tape);
    ASSERT_TRUE(wallpaper && little && tape);
    if (c.keyed) wallpaper->SetColorKey(true, ArgbToTexel(c.format, key), ArgbToTexel(c.format, key));
    auto draw = [&] {
      core_->Clear(kClearTarget | kClearZBuffer, 0xFF405060u, 1.0f, 0);
      NoDepth();
      core_->SetRenderState(kRsAlphaTestEnable, 1);
      core_->SetRenderState(kRsAlphaFunc, kCmpGreaterEqual);
      core_->SetRenderState(kRsAlphaRef, 0);
      core_->SetRenderState(kRsAlphaBlendEnable, 1);
      core_->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
      core_->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
      core_->SetRenderState(kRsColorKeyEnable, c.keyed ? 1 : 0);
      core_->SetStageState(0, kTssAlphaOp, kTopModulate);
      for (uint32_t type : {kSampMagFilter, kSampMinFilter}) core_->SetSamplerState(0, type, kFilterLinear);
      core_->SetSamplerState(0, kSampAddressU, kAddrClamp);
      core_->SetSamplerState(0, kSampAddressV, kAddrClamp);
      auto fade = [&] {
        core_->SetTexture(0, nullptr);
        TlVertex q[4];
        Quad1to1(q, 0, 0, 160, 120, 1, 1, 0xE0000000u);
        DrawQuad(q);
      };
      // A stretched picture of 2 x 2 texels, then the fade.
      if (c.depthUnder) {
        core_->SetRenderState(kRsZEnable, 1);
        core_->SetRenderState(kRsZWriteEnable, 1);
      }
      core_->SetTexture(0, little.get());
      TlVertex q[4] = {{20, 30, 0.5f, 0.0999f, 0xFFFFFFFFu, 0xFF000000u, 0, 0},
                       {36, 30, 0.5f, 0.0999f, 0xFFFFFFFFu, 0xFF000000u, 1, 0},
                       {20, 46, 0.5f, 0.0999f, 0xFFFFFFFFu, 0xFF000000u, 0, 1},
                       {36, 46, 0.5f, 0.0999f, 0xFFFFFFFFu, 0xFF000000u, 1, 1}};
      DrawQuad(q);
      NoDepth();
      if (!c.fadeOnTop) fade();
      // The wallpaper: its corners on pixel centres, its texture's rows as asked.
      core_->SetRenderState(kRsAlphaBlendEnable, c.blend ? 1 : 0);
      core_->SetRenderState(kRsDestBlend, c.destBlend);
      if (c.scissor) {
        core_->SetScissorRect({0, 0, 80, 120});
        core_->SetRenderState(kRsScissorTestEnable, 1);
      }
      core_->SetTexture(0, wallpaper.get());
      core_->SetRenderState(kRsAlphaFunc, c.alphaFunc);
      core_->SetRenderState(kRsAlphaRef, 128);
      const float u0 = c.left / 160.0f, u1 = c.right / 160.0f;
      const float v0 = c.top / 120.0f * c.rows / 128.0f, v1 = c.bottom / 120.0f * c.rows / 128.0f;
      TlVertex w[4] = {{c.left, c.top, 0.001f, 0.0999f, c.diffuse, 0xFF000000u, u0, v0},
                       {c.right, c.top, 0.001f, 0.0999f, c.diffuse, 0xFF000000u, u1, v0},
                       {c.left, c.bottom, 0.001f, 0.0999f, c.diffuse, 0xFF000000u, u0, v1},
                       {c.right, c.bottom, 0.001f, 0.0999f, c.diffuse, 0xFF000000u, u1, v1}};
      DrawQuad(w);
      core_->SetRenderState(kRsAlphaFunc, kCmpGreaterEqual);
      core_->SetRenderState(kRsAlphaRef, 0);
      core_->SetRenderState(kRsScissorTestEnable, 0);
      core_->SetRenderState(kRsAlphaBlendEnable, 1);
      core_->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
      if (c.fadeOnTop) fade();
      // The tape across the bottom.
      core_->SetTexture(0, tape.get());
      core_->SetRenderState(kRsAlphaBlendEnable, c.tapeBlend ? 1 : 0);
      core_->SetRenderState(kRsSrcBlend, c.tapeSrcBlend);
      core_->SetRenderState(kRsDestBlend, c.tapeDestBlend);
      core_->SetRenderState(kRsAlphaRef, c.tapeAlphaRef);
      TlVertex t[4] = {{0, 90, 0.001f, 0.0999f, 0xFFFFFFFFu, 0xFF000000u, 0, 0},
                       {160, 90, 0.001f, 0.0999f, 0xFFFFFFFFu, 0xFF000000u, 1, 0},
                       {0, 120, 0.001f, 0.0999f, 0xFFFFFFFFu, 0xFF000000u, 0, 1},
                       {160, 120, 0.001f, 0.0999f, 0xFFFFFFFFu, 0xFF000000u, 1, 1}};
      DrawQuad(t);
      core_->SetRenderState(kRsAlphaBlendEnable, 1);
      core_->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
      core_->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
      core_->SetRenderState(kRsAlphaRef, 0);
      // A translucent band over it, behind the quad's depth.
      core_->SetTexture(0, nullptr);
      TlVertex band[4];
      Quad1to1(band, 0, 36, 160, 30, 1, 1, 0x80FFFF00u);
      for (TlVertex& corner : band) corner.z = 0.9f;
      if (c.depthUnder) core_->SetRenderState(kRsZEnable, 1);
      core_->SetRenderState(kRsZWriteEnable, 0);
      DrawQuad(band);
      NoDepth();
      core_->SetRenderState(kRsAlphaTestEnable, 0);
      core_->SetRenderState(kRsColorKeyEnable, 0);
    };
    core_->SetKeepFrames(false);
    draw();
    const Image whole = Whole();
    ASSERT_TRUE(core_->Present());
    core_->SetKeepFrames(true);
    core_->ForgetKeptFrame();
    const CoreStats before = core_->Stats();
    draw();
    ASSERT_TRUE(core_->Present());
    EXPECT_EQ(core_->Stats().drawsHidden - before.drawsHidden, c.hidden);
    EXPECT_EQ(core_->Stats().drawsBlank - before.drawsBlank, c.blank);
    const Image kept = Whole();
    ASSERT_EQ(kept.bytes.size(), whole.bytes.size());
    int different = 0;
    for (int y = 0; y < whole.height; ++y) {
      for (int x = 0; x < whole.width; ++x) different += whole.ReadArgb(x, y) != kept.ReadArgb(x, y);
    }
    EXPECT_EQ(different, 0);
    core_->SetKeepFrames(false);
  }
}

// Layers of one page share a batch (the window surfaces of the interface are
// such layers, drawn one after another): texels changed in any layer of the
// batch, not only in the one the batch began with, are drawn again in the next
// frame, and a layer changed after a draw used it leaves that draw as it was.
TEST_F(GfxKeptFramesTest, TexelsChangedInAnyLayerOfABatchAreDrawnAgain) {
  const int side = Core::kPageSide;
  auto first = MakeTexture(side, side, kFmtA8R8G8B8, std::vector<uint32_t>(size_t(side) * side, 0xFFFF0000u));
  auto second = MakeTexture(side, side, kFmtA8R8G8B8, std::vector<uint32_t>(size_t(side) * side, 0xFF00FF00u));
  ASSERT_TRUE(first->IsPaged() && second->IsPaged());
  auto draw = [&] {
    core_->Clear(kClearTarget | kClearZBuffer, 0xFF102030u, 1.0f, 0);
    NoDepth();
    core_->SetRenderState(kRsAlphaBlendEnable, 0);
    TlVertex q[4];
    core_->SetTexture(0, first.get());
    Quad1to1(q, 4, 4, 16, 16, float(side), float(side), 0xFFFFFFFFu);
    DrawQuad(q);
    core_->SetTexture(0, second.get());
    Quad1to1(q, 40, 4, 16, 16, float(side), float(side), 0xFFFFFFFFu);
    DrawQuad(q);
    core_->SetTexture(0, nullptr);
  };
  core_->SetKeepFrames(true);
  draw();
  ASSERT_TRUE(core_->Present());
  draw();
  ASSERT_TRUE(core_->Present());
  Paint(*second, 0xFF0000FFu);
  const CoreStats before = core_->Stats();
  draw();
  ASSERT_TRUE(core_->Present());
  EXPECT_EQ(core_->Stats().framesKept, before.framesKept);
  EXPECT_EQ(Pixel(45, 9), 0xFF0000FFu);
  EXPECT_EQ(Pixel(9, 9), 0xFFFF0000u);
  Image shown;
  ASSERT_TRUE(core_->ReadWindow(shown));
  EXPECT_EQ(shown.ReadArgb(45, 9) & 0xFFFFFFu, 0x0000FFu);

  // Changed after its draw and drawn again in the frame: the first draw keeps
  // the texels it had (the reads above sent the frame: one more is recorded).
  draw();
  ASSERT_TRUE(core_->Present());
  Paint(*second, 0xFF00FF00u);
  draw();
  Paint(*second, 0xFFFFFF00u);
  core_->SetTexture(0, second.get());
  TlVertex q[4];
  Quad1to1(q, 80, 4, 16, 16, float(side), float(side), 0xFFFFFFFFu);
  DrawQuad(q);
  core_->SetTexture(0, nullptr);
  ASSERT_TRUE(core_->Present());
  EXPECT_EQ(Pixel(45, 9), 0xFF00FF00u);
  EXPECT_EQ(Pixel(85, 9), 0xFFFFFF00u);
}

TEST_F(GfxKeptFramesTest, APresentCopiesWhatChangedSinceTheFrameTheWindowsBufferHolds) {
  // Three frames: the first shown whole, the second changes one quad, the
  // third another (20 x 20 each); the window's buffer at the third is as old
  // as the case says.
  struct Case {
    int age;
    uint64_t copied;
  };
  const Case cases[] = {
      {0, 160 * 120},          // not known: all of it
      {1, 400},                // the last frame: the third's change
      {2, 800},                // the one before: the second's change too
      {3, 160 * 120},          // the first, shown whole
      {9, 160 * 120},          // older than the changes kept
  };
  auto texture = core_->CreateTexture(16, 16, kFmtA8R8G8B8, 1, false);
  ASSERT_TRUE(texture);
  Paint(*texture, Scene{}.texel);
  for (const Case& c : cases) {
    SCOPED_TRACE("age " + std::to_string(c.age));
    int age = 1;
    core_->SetWindowBufferAgeSource([&age] { return age; });
    core_->SetKeepFrames(true);
    Draw(Scene{}, *texture);
    ASSERT_TRUE(core_->Present());
    Draw({.movingColour = 0xFF808080u}, *texture);
    ASSERT_TRUE(core_->Present());
    age = c.age;
    const uint64_t before = core_->Stats().pixelsShown;
    Draw({.movingColour = 0xFF808080u, .cornerColour = 0xFFFF00FFu}, *texture);
    ASSERT_TRUE(core_->Present());
    EXPECT_EQ(core_->Stats().pixelsShown - before, c.copied);
  }
  core_->SetWindowBufferAgeSource({});
}

TEST_F(GfxKeptFramesTest, WindowEventsThatLoseTheShownPictureShowTheNextFrameWhole) {
  struct Case {
    const char* name;
    uint8_t event;
    bool otherWindow;
    bool whole;
  };
  const Case cases[] = {
      {"exposed", SDL_WINDOWEVENT_EXPOSED, false, true},
      {"shown", SDL_WINDOWEVENT_SHOWN, false, true},
      {"restored", SDL_WINDOWEVENT_RESTORED, false, true},
      {"maximised", SDL_WINDOWEVENT_MAXIMIZED, false, true},
      {"resized", SDL_WINDOWEVENT_RESIZED, false, true},
      {"size changed", SDL_WINDOWEVENT_SIZE_CHANGED, false, true},
      {"moved", SDL_WINDOWEVENT_MOVED, false, true},
      {"focus gained", SDL_WINDOWEVENT_FOCUS_GAINED, false, false},
      {"another window exposed", SDL_WINDOWEVENT_EXPOSED, true, false},
  };
  auto texture = core_->CreateTexture(16, 16, kFmtA8R8G8B8, 1, false);
  ASSERT_TRUE(texture);
  Paint(*texture, Scene{}.texel);
  core_->SetKeepFrames(true);
  Draw(Scene{}, *texture);
  ASSERT_TRUE(core_->Present());
  const uint32_t windowId = SDL_GetWindowID(static_cast<SDL_Window*>(window_->Handle()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.windowID = c.otherWindow ? windowId + 1000 : windowId;
    ev.window.event = c.event;
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    const CoreStats before = core_->Stats();
    Draw(Scene{}, *texture);
    ASSERT_TRUE(core_->Present());
    const CoreStats after = core_->Stats();
    EXPECT_EQ(after.framesKept - before.framesKept, c.whole ? 0u : 1u);
    EXPECT_EQ(after.framesRedrawn, before.framesRedrawn);
    // The frame after it is the same again and kept.
    Draw(Scene{}, *texture);
    ASSERT_TRUE(core_->Present());
    EXPECT_EQ(core_->Stats().framesKept - after.framesKept, 1u);
  }
}

}  // namespace

namespace {

// World-space quads and the same quads made pre-transformed as the renderer
// makes them on the CPU (the projection, colour levels and vertex fog written
// out here on their own).
struct WorldScene {
  WorldView view;
  std::vector<WorldVertex> vertices;  // four to a quad, in strip order

  // A camera at the eye looking at the target (y up on the screen is -y).
  void LookAt(const float eye[3], const float target[3], float focal, float centreX, float centreY) {
    float f[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    auto unit = [](float v[3]) {
      const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      for (int k = 0; k < 3; ++k) v[k] /= l;
    };
    unit(f);
    const float up[3] = {0, -1, 0};
    float r[3] = {up[1] * f[2] - up[2] * f[1], up[2] * f[0] - up[0] * f[2], up[0] * f[1] - up[1] * f[0]};
    unit(r);
    const float u[3] = {f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0]};
    const float* axes[3] = {r, u, f};
    for (int c = 0; c < 3; ++c) {
      for (int k = 0; k < 3; ++k) view.view[3 * k + c] = axes[c][k];
      view.view[9 + c] = -(axes[c][0] * eye[0] + axes[c][1] * eye[1] + axes[c][2] * eye[2]);
    }
    view.focalX = view.focalY = focal;
    view.centreX = centreX;
    view.centreY = centreY;
  }
  TlVertex2 Project(const WorldVertex& p) const {
    const float* m = view.view;
    const float w = m[2] * p.x + m[5] * p.y + m[8] * p.z + m[11];
    const float r = 1.0f / w;
    TlVertex2 v{};
    v.x = (m[0] * p.x + m[3] * p.y + m[6] * p.z + m[9]) * r * view.focalX + view.centreX;
    v.y = (m[1] * p.x + m[4] * p.y + m[7] * p.z + m[10]) * r * view.focalY + view.centreY;
    v.z = (1.0f / r - 10.0f) * 1.0067114f * r;
    v.rhw = r;
    uint32_t colour = 0xFF000000u;
    for (int k = 0; k < 3; ++k) {
      const float scaled = static_cast<float>(p.diffuse >> (16 - 8 * k) & 0xFF) * view.levels[k];
      colour |= static_cast<uint32_t>(std::clamp(static_cast<int>(scaled), 0, 255)) << (16 - 8 * k);
    }
    v.diffuse = colour;
    v.specular = 0xFF000000u;
    if (view.vertexFog) {
      float d = (1.0f / r - 10.0f) / 1490.0f;
      if (view.fogEnd - view.fogStart != 0.0f) d = (d - view.fogStart) / (view.fogEnd - view.fogStart);
      d = std::clamp(d, 0.0f, 1.0f);
      v.specular = static_cast<uint32_t>(static_cast<int32_t>((1.0f - d) * 255.0f)) << 24;
    }
    v.u0 = p.u0, v.v0 = p.v0, v.u1 = p.u1, v.v1 = p.v1;
    return v;
  }
  // Quad q of the vertices, its triangles wound as the mesh winds them.
  void DrawOnCpu(Core& core, uint32_t first, uint32_t count) const {
    std::vector<TlVertex2> projected;
    std::vector<uint16_t> indices;
    for (uint32_t q = 0; q < count; ++q) {
      for (int k = 0; k < 4; ++k) projected.push_back(Project(vertices[4 * (first + q) + k]));
      for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(4 * q + k));
    }
    core.SetVertexFormat(kTl2Fvf);
    ASSERT_TRUE(core.DrawIndexedPrimitive(kPrimTriangleList, static_cast<uint32_t>(projected.size()), 2 * count,
                                          indices.data(), projected.data(), sizeof(TlVertex2)));
  }
};

// Pixels whose colour differs from the other picture's by more than the tolerance.
int DifferingPixels(const Image& a, const Image& b, int tolerance) {
  int differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) differing += !Near(a.ReadArgb(x, y) | 0xFF000000u, b.ReadArgb(x, y) | 0xFF000000u, tolerance);
  return differing;
}

// A rough, textured, coloured and fogged patch of ground with a pre-transformed
// sprite standing in it, drawn once with the ground from world-space vertices
// and once with it projected on the CPU: the pictures agree but for a few
// pixels on edges, the line where the sprite enters the ground among them.
TEST_F(GfxCoreTest, AWorldMeshLooksAsItsQuadsProjectedOnTheCpuDo) {
  WorldScene scene;
  const float eye[3] = {8, -55, -75}, target[3] = {0, 0, 0};
  scene.LookAt(eye, target, 150.0f, 80.0f, 60.0f);
  scene.view.levels[0] = 0.75f, scene.view.levels[1] = 1.0f, scene.view.levels[2] = 1.3f;
  scene.view.vertexFog = 1;
  scene.view.fogStart = 0.02f, scene.view.fogEnd = 0.09f;
  auto height = [](int c, int r) { return static_cast<float>(((c * 7 + r * 3) % 5) - 2) * 1.5f; };
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      for (int k = 0; k < 4; ++k) {
        const int cc = c + (k & 1), rr = r + (k >> 1);
        WorldVertex v;
        v.x = static_cast<float>(cc - 4) * 10.0f;
        v.z = static_cast<float>(rr - 4) * 10.0f;
        v.y = height(cc, rr);
        v.diffuse = 0xFF000000u | static_cast<uint32_t>(40 + 25 * cc) << 16 | static_cast<uint32_t>(200 - 12 * rr) << 8 |
                    static_cast<uint32_t>(120 + 15 * (cc ^ rr));
        v.u0 = static_cast<float>(k & 1), v.v0 = static_cast<float>(k >> 1);
        v.u1 = 0.25f + 0.5f * static_cast<float>(cc) / 8.0f, v.v1 = 0.25f + 0.5f * static_cast<float>(rr) / 8.0f;
        scene.vertices.push_back(v);
      }
    }
  }
  auto mesh = core_->CreateWorldMesh(scene.vertices.data(), static_cast<uint32_t>(scene.vertices.size()));
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->QuadCount(), 64u);
  auto tiles = MakeTexture(2, 2, kFmtA8R8G8B8, {0xFFFFFFFFu, 0xFFC0A080u, 0xFF80A0C0u, 0xFFFFFFFFu});
  auto light = MakeTexture(2, 2, kFmtA8R8G8B8, {0xFF406080u, 0xFF204060u, 0xFF6080A0u, 0xFF102030u});
  auto sprite = MakeTexture(1, 1, kFmtA8R8G8B8, {0xFFFF00FFu});
  // The sprite: a quad standing upright through the ground's middle, facing the eye.
  WorldScene upright = scene;
  upright.vertices.clear();
  for (int k = 0; k < 4; ++k) {
    WorldVertex v;
    v.x = (k & 1) ? 12.0f : -12.0f;
    v.y = (k >> 1) ? 6.0f : -20.0f;
    v.z = (k >> 1) ? 4.0f : -2.0f;
    upright.vertices.push_back(v);
  }
  TlVertex spriteQuad[4];
  for (int k = 0; k < 4; ++k) {
    const TlVertex2 p = upright.Project(upright.vertices[static_cast<size_t>(k)]);
    spriteQuad[k] = {p.x, p.y, p.z, p.rhw, 0xFFFFFFFFu, 0xFF000000u, 0.5f, 0.5f};
  }

  auto draw = [&](bool world) {
    core_->Clear(kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
    core_->SetRenderState(kRsFogEnable, 1);
    core_->SetRenderState(kRsFogColor, 0xFF3060C0u);
    for (uint32_t s = 0; s < 2; ++s) {
      core_->SetSamplerState(s, kSampMagFilter, kFilterLinear);
      core_->SetSamplerState(s, kSampMinFilter, kFilterLinear);
    }
    core_->SetTexture(0, tiles.get());
    core_->SetTexture(1, light.get());
    core_->SetStageState(1, kTssColorOp, kTopModulate2x);
    core_->SetStageState(1, kTssColorArg1, kTaTexture);
    core_->SetStageState(1, kTssColorArg2, kTaCurrent);
    core_->SetStageState(1, kTssTexCoordIndex, 1);
    core_->SetRenderState(kRsCullMode, kCullNone);  // winding is the other test's
    if (world) {
      const QuadRange all{0, 64};
      ASSERT_TRUE(core_->DrawWorldQuads(*mesh, scene.view, &all, 1));
    } else {
      scene.DrawOnCpu(*core_, 0, 64);
    }
    core_->SetRenderState(kRsFogEnable, 0);
    core_->SetTexture(1, nullptr);
    core_->SetStageState(1, kTssColorOp, kTopDisable);
    core_->SetTexture(0, sprite.get());
    DrawQuad(spriteQuad);
    core_->SetRenderState(kRsCullMode, kCullCcw);
  };
  draw(false);
  Image cpu;
  ASSERT_TRUE(core_->ReadTarget({0, 0, 160, 120}, cpu));
  draw(true);
  Image gpu;
  ASSERT_TRUE(core_->ReadTarget({0, 0, 160, 120}, gpu));
  int ground = 0, magenta = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x) {
      const uint32_t p = cpu.ReadArgb(x, y) & 0xFFFFFFu;
      ground += p != 0 && p != 0xFF00FFu;
      magenta += p == 0xFF00FFu;
    }
  ASSERT_GT(ground, 160 * 120 / 4);  // the ground fills much of the picture
  ASSERT_GT(magenta, 200);           // and the sprite stands out of it
  EXPECT_LE(DifferingPixels(cpu, gpu, 3), 16);
}

// A patch of water over a dark ground, its vertices at the level with their
// wave's steps, drawn from the mesh by the water program and drawn again moved
// by the wave and projected on the CPU, at phases half a wave apart: each
// pair of pictures agrees but for a few pixels on edges, and the waves have
// moved between the phases, their translucent colour blended over the ground.
TEST_F(GfxCoreTest, WaterFromAMeshLooksAsItsQuadsMovedOnTheCpuDo) {
  WorldScene scene;
  const float eye[3] = {5, -60, -70}, target[3] = {0, 0, 0};
  scene.LookAt(eye, target, 150.0f, 80.0f, 60.0f);
  scene.view.vertexFog = 1;
  scene.view.fogStart = 0.02f, scene.view.fogEnd = 0.2f;
  const int dk[4] = {-1, 0, 0, 1};
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      for (int k = 0; k < 4; ++k) {
        WorldVertex v;
        v.x = static_cast<float>(c + (k & 1) - 4) * 10.0f;
        v.z = static_cast<float>(r + (k >> 1) - 4) * 10.0f;
        v.y = 1.0f;
        v.u0 = static_cast<float>(c % 4) * 0.25f + ((k & 1) ? 0.25f : 0.0f);
        v.v0 = static_cast<float>(r % 4) * 0.25f + ((k & 2) ? 0.25f : 0.0f);
        v.u1 = static_cast<float>(c + r + dk[k]);
        scene.vertices.push_back(v);
      }
  auto mesh = core_->CreateWorldMesh(scene.vertices.data(), static_cast<uint32_t>(scene.vertices.size()));
  ASSERT_NE(mesh, nullptr);
  auto water = MakeTexture(2, 2, kFmtA8R8G8B8, {0xFF3070C0u, 0xFF4090E0u, 0xFF2060B0u, 0xFF5090D0u});
  TlVertex ground[4];
  Quad1to1(ground, 0, 0, 160, 120, 1, 1, 0xFF402010u);
  for (TlVertex& v : ground) v.z = 0.999f;
  auto draw = [&](const WaterWave& wave, bool fromMesh) {
    core_->Clear(kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
    core_->SetStageState(0, kTssColorOp, kTopSelectArg2);
    DrawQuad(ground);
    core_->SetStageState(0, kTssColorOp, kTopModulate);
    core_->SetStageState(0, kTssAlphaOp, kTopModulate);
    core_->SetStageState(0, kTssAlphaArg1, kTaTexture);
    core_->SetStageState(0, kTssAlphaArg2, kTaDiffuse);
    core_->SetRenderState(kRsAlphaBlendEnable, 1);
    core_->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    core_->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    core_->SetRenderState(kRsZWriteEnable, 0);
    core_->SetRenderState(kRsFogEnable, 1);
    core_->SetRenderState(kRsFogColor, 0xFF808080u);
    core_->SetRenderState(kRsCullMode, kCullNone);
    core_->SetTexture(0, water.get());
    if (fromMesh) {
      const QuadRange all{0, 64};
      ASSERT_TRUE(core_->DrawWaterQuads(*mesh, scene.view, wave, &all, 1));
    } else {
      WorldScene moved = scene;
      for (WorldVertex& v : moved.vertices) {
        const int degrees = static_cast<int>(v.u1 * wave.pitch + wave.phase);
        v.y += std::sin(static_cast<float>(degrees % 360) * 3.14159265f / 180.0f) * wave.height;
      }
      std::vector<TlVertex2> projected;
      std::vector<uint16_t> indices;
      for (uint32_t q = 0; q < 64; ++q) {
        for (int k = 0; k < 4; ++k) {
          TlVertex2 p = moved.Project(moved.vertices[4 * q + k]);
          p.diffuse = wave.colour;
          projected.push_back(p);
        }
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(4 * q + k));
      }
      core_->SetVertexFormat(kTl2Fvf);
      ASSERT_TRUE(core_->DrawIndexedPrimitive(kPrimTriangleList, static_cast<uint32_t>(projected.size()), 128,
                                              indices.data(), projected.data(), sizeof(TlVertex2)));
    }
    core_->SetRenderState(kRsFogEnable, 0);
    core_->SetRenderState(kRsAlphaBlendEnable, 0);
    core_->SetRenderState(kRsZWriteEnable, 1);
    core_->SetRenderState(kRsCullMode, kCullCcw);
    core_->SetTexture(0, nullptr);
  };
  Image pictures[2];
  for (int i = 0; i < 2; ++i) {
    const WaterWave wave{4.0f, 50.0f, i == 0 ? 10.0f : 100.0f, 0x90FFFFFFu};
    draw(wave, false);
    Image cpu;
    ASSERT_TRUE(core_->ReadTarget({0, 0, 160, 120}, cpu));
    draw(wave, true);
    ASSERT_TRUE(core_->ReadTarget({0, 0, 160, 120}, pictures[i]));
    int blended = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 160; ++x) blended += (pictures[i].ReadArgb(x, y) & 0xFFu) > 0x40u;  // bluer than the ground
    EXPECT_GT(blended, 160 * 120 / 5) << "phase " << wave.phase;
    EXPECT_LE(DifferingPixels(cpu, pictures[i], 3), 24) << "phase " << wave.phase;
  }
  EXPECT_GT(DifferingPixels(pictures[0], pictures[1], 3), 200);  // the waves moved
}

// A draw takes only the quads of its ranges; bad meshes, ranges and threads are refused.
TEST_F(GfxCoreTest, WorldDrawsTakeTheirRangesAndRefuseWhatIsWrong) {
  WorldScene scene;  // the view: x and y as they are, at depth 100 (screen = centre + 1.5 x)
  scene.view.view[11] = 100.0f;
  scene.view.focalX = scene.view.focalY = 150.0f;
  scene.view.centreX = 80.0f, scene.view.centreY = 60.0f;
  for (int q = 0; q < 3; ++q)
    for (int k = 0; k < 4; ++k) {
      WorldVertex v;
      v.x = static_cast<float>(q * 20 - 30 + ((k & 1) ? 20 : 0));
      v.y = (k >> 1) ? 10.0f : -10.0f;
      v.diffuse = 0xFF00FF00u;
      scene.vertices.push_back(v);
    }
  EXPECT_EQ(core_->CreateWorldMesh(scene.vertices.data(), 6), nullptr);
  EXPECT_EQ(core_->CreateWorldMesh(scene.vertices.data(), 0), nullptr);
  auto mesh = core_->CreateWorldMesh(scene.vertices.data(), 12);
  ASSERT_NE(mesh, nullptr);
  NoDepth();
  core_->SetStageState(0, kTssColorOp, kTopSelectArg2);
  core_->Clear(kClearTarget, 0xFF000000u, 1.0f, 0);
  const QuadRange middle{1, 1};
  ASSERT_TRUE(core_->DrawWorldQuads(*mesh, scene.view, &middle, 1));
  EXPECT_EQ(Pixel(80, 60), 0xFF00FF00u);  // the middle quad: x -10..10
  EXPECT_EQ(Pixel(50, 60), 0xFF000000u);  // the first: x -30..-10
  EXPECT_EQ(Pixel(110, 60), 0xFF000000u);
  // A pre-transformed draw after it takes its own program and buffers again.
  TlVertex q[4];
  Quad1to1(q, 0, 0, 4, 4, 1, 1, 0xFFFF0000u);
  DrawQuad(q);
  EXPECT_EQ(Pixel(1, 1), 0xFFFF0000u);
  EXPECT_TRUE(core_->DrawWorldQuads(*mesh, scene.view, nullptr, 0));
  for (QuadRange bad : {QuadRange{3, 1}, QuadRange{2, 2}, QuadRange{0, 0xFFFFFFFFu}, QuadRange{0xFFFFFFFFu, 2}})
    EXPECT_FALSE(core_->DrawWorldQuads(*mesh, scene.view, &bad, 1)) << bad.first << " " << bad.count;
  bool drawn = true, made = true;
  std::thread other([&] {
    drawn = core_->DrawWorldQuads(*mesh, scene.view, &middle, 1);
    made = core_->CreateWorldMesh(scene.vertices.data(), 12) != nullptr;
  });
  other.join();
  EXPECT_FALSE(drawn);
  EXPECT_FALSE(made);
}

// Kept frames record world draws: an unchanged one keeps the frame, a moved
// view draws it anew, and a mesh let go before the present sends its frame.
TEST_F(GfxKeptFramesTest, WorldDrawsAreKeptLikeTheOthers) {
  WorldScene scene;
  scene.view.view[11] = 100.0f;
  scene.view.focalX = scene.view.focalY = 150.0f;
  scene.view.centreX = 80.0f, scene.view.centreY = 60.0f;
  for (int k = 0; k < 4; ++k) {
    WorldVertex v;
    v.x = (k & 1) ? 10.0f : -10.0f;
    v.y = (k >> 1) ? 10.0f : -10.0f;
    v.diffuse = 0xFFFFFF00u;
    scene.vertices.push_back(v);
  }
  auto mesh = core_->CreateWorldMesh(scene.vertices.data(), 4);
  ASSERT_NE(mesh, nullptr);
  const QuadRange all{0, 1};
  auto draw = [&](const WorldView& view) {
    core_->Clear(kClearTarget | kClearZBuffer, 0xFF102030u, 1.0f, 0);
    NoDepth();
    core_->SetStageState(0, kTssColorOp, kTopSelectArg2);
    ASSERT_TRUE(core_->DrawWorldQuads(*mesh, view, &all, 1));
  };
  WorldView moved = scene.view;
  moved.view[9] = 20.0f;  // 30 pixels to the right
  core_->SetKeepFrames(false);
  draw(moved);
  const Image movedWhole = Whole();
  ASSERT_TRUE(Show(nullptr));
  core_->SetKeepFrames(true);
  draw(scene.view);
  ASSERT_TRUE(Show(nullptr));
  CoreStats before = core_->Stats();
  draw(scene.view);
  ASSERT_TRUE(Show(nullptr));
  EXPECT_EQ(core_->Stats().framesKept - before.framesKept, 1u);
  EXPECT_EQ(core_->Stats().drawCalls, before.drawCalls);
  before = core_->Stats();
  draw(moved);
  ASSERT_TRUE(Show(nullptr));
  EXPECT_EQ(core_->Stats().framesKept, before.framesKept);
  EXPECT_TRUE(Whole().bytes == movedWhole.bytes);
  draw(scene.view);
  mesh.reset();
  ASSERT_TRUE(Show(nullptr));
  EXPECT_EQ(Pixel(80, 60) & 0xFFFFFFu, 0xFFFF00u);
  EXPECT_EQ(Pixel(110, 60) & 0xFFFFFFu, 0x102030u);
}

// Kept frames record water draws with their waves: the same wave keeps the
// frame, a wave at another phase draws it anew (as the frame drawn whole does),
// and a draw of the same quads as plain world quads is another draw.
TEST_F(GfxKeptFramesTest, WaterDrawsAreKeptWithTheirWaves) {
  WorldScene scene;
  scene.view.view[11] = 100.0f;
  scene.view.focalX = scene.view.focalY = 150.0f;
  scene.view.centreX = 80.0f, scene.view.centreY = 60.0f;
  for (int q = 0; q < 4; ++q)
    for (int k = 0; k < 4; ++k) {
      WorldVertex v;
      v.x = static_cast<float>(q * 10 - 20 + ((k & 1) ? 10 : 0));
      v.y = (k >> 1) ? 10.0f : -10.0f;
      v.diffuse = 0xFF00FF00u;
      v.u1 = static_cast<float>(q + ((k & 1) ? 1 : 0));  // the wave's step
      scene.vertices.push_back(v);
    }
  auto mesh = core_->CreateWorldMesh(scene.vertices.data(), 16);
  ASSERT_NE(mesh, nullptr);
  const QuadRange all{0, 4};
  auto draw = [&](const WaterWave* wave) {
    core_->Clear(kClearTarget | kClearZBuffer, 0xFF102030u, 1.0f, 0);
    NoDepth();
    core_->SetStageState(0, kTssColorOp, kTopSelectArg2);
    if (wave) {
      ASSERT_TRUE(core_->DrawWaterQuads(*mesh, scene.view, *wave, &all, 1));
    } else {
      ASSERT_TRUE(core_->DrawWorldQuads(*mesh, scene.view, &all, 1));
    }
  };
  const WaterWave still{6.0f, 40.0f, 0.0f, 0xFF0000FFu}, moved{6.0f, 40.0f, 90.0f, 0xFF0000FFu};
  core_->SetKeepFrames(false);
  draw(&moved);
  const Image movedWhole = Whole();
  ASSERT_TRUE(Show(nullptr));
  core_->SetKeepFrames(true);
  draw(&still);
  ASSERT_TRUE(Show(nullptr));
  CoreStats before = core_->Stats();
  draw(&still);
  ASSERT_TRUE(Show(nullptr));
  EXPECT_EQ(core_->Stats().framesKept - before.framesKept, 1u);
  before = core_->Stats();
  draw(&moved);
  ASSERT_TRUE(Show(nullptr));
  EXPECT_EQ(core_->Stats().framesKept, before.framesKept);
  EXPECT_TRUE(Whole().bytes == movedWhole.bytes);
  EXPECT_EQ(Pixel(80, 60) & 0xFFFFFFu, 0x0000FFu);  // the water's colour, not the vertices'
  before = core_->Stats();
  draw(nullptr);
  ASSERT_TRUE(Show(nullptr));
  EXPECT_EQ(core_->Stats().framesKept, before.framesKept);
  EXPECT_EQ(Pixel(80, 60) & 0xFFFFFFu, 0x00FF00u);
}

}  // namespace
