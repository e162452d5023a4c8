// The Direct3D-9-shaped interface on OpenGL: adapter identity, texture locks,
// render-to-texture outside the frame's scene, stretch copies, fills, the
// lockable back buffer and its save and restore.
#include <gtest/gtest.h>

#include <cstring>

#include "3dlib/dx9/Device9Api.h"
#include "3dlib/dx9/DeviceDX9.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/RenderPrim.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GlHostWindow.h"

namespace g = platform::gfx;

namespace {

// The window is created once for the suite and shared by its tests, while the device is a plain
// member, so each test starts with a new device on the same window and drops it again in TearDown.
class Device9GlTest : public ::testing::Test {
 protected:
  // release() hands ownership from the smart pointer to the static pointer, so TearDownTestSuite
  // has to delete it. A null result is caught by the first assertion in SetUp.
  static void SetUpTestSuite() { window_ = platform::GlHostWindow::Create(96, 64).release(); }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    ASSERT_EQ(device_.Create(window_->Handle(), 0), kOk);
    d_ = device_.Device();
    // With depth and alpha tests off, a quad's pixels depend only on its position, colour and
    // texture. The vertex format must match TLVertex, which DrawQuad passes as raw memory.
    device_.StateCache().SetRenderState(g::kRsZEnable, 0);
    device_.StateCache().SetRenderState(g::kRsAlphaTestEnable, 0);
    device_.StateCache().SetFVF(kTLVertexFvf);
  }
  void TearDown() override { EXPECT_EQ(device_.Release(), kOk); }

  // Each call reads the back buffer into the device's copy again and so overwrites what the copy
  // held. The top byte is forced to FF, which leaves the back buffer's own alpha out of the
  // comparisons.
  uint32_t BackPixel(int x, int y) {
    EXPECT_TRUE(device_.ReadBackBuffer());
    gfx9::LockedRect locked;
    EXPECT_EQ(device_.BackBufferCopy()->LockRect(&locked, nullptr, gfx9::kLockReadOnly), kOk);
    uint32_t v;
    // Rows are pitch bytes apart, which may be more than width * 4, and a pixel takes four bytes.
    std::memcpy(&v, static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4, 4);
    device_.BackBufferCopy()->UnlockRect();
    return v | 0xFF000000u;
  }
  // Corners are given in pixels, in strip order: top left, top right, bottom left, bottom right.
  // The default u1 and v1 of 1 spread the whole texture over the quad.
  void DrawQuad(float x, float y, float w, float h, uint32_t color, float u1 = 1, float v1 = 1) {
    TLVertex q[4] = {{x, y, 0.5f, 1, color, 0xFF000000u, 0, 0},
                     {x + w, y, 0.5f, 1, color, 0xFF000000u, u1, 0},
                     {x, y + h, 0.5f, 1, color, 0xFF000000u, 0, v1},
                     {x + w, y + h, 0.5f, 1, color, 0xFF000000u, u1, v1}};
    // Four strip vertices make two triangles. A failed ASSERT leaves only this helper, so the
    // calling test still runs on.
    ASSERT_EQ(d_->DrawPrimitiveUP(kPrimTriangleStrip, PrimitiveCount(kPrimTriangleStrip, 4), q, sizeof(TLVertex)),
              kOk);
  }

  static platform::GlHostWindow* window_;
  DeviceDX9 device_;
  gfx9::Device* d_ = nullptr;
};

platform::GlHostWindow* Device9GlTest::window_ = nullptr;

TEST_F(Device9GlTest, OneStableAdapterAndItsCapabilities) {
  gfx9::System* system = nullptr;
  ASSERT_EQ(gfx9::CreateSystem(gfx9::SystemFactory(), gfx9::kSdkVersion, &system), kOk);
  EXPECT_EQ(system->GetAdapterCount(), 1u);
  gfx9::AdapterIdentifier a, b;
  ASSERT_EQ(system->GetAdapterIdentifier(0, 0, &a), kOk);
  ASSERT_EQ(system->GetAdapterIdentifier(0, 0, &b), kOk);
  // Two separate queries must agree, so the identifier cannot be made up afresh on each call.
  EXPECT_EQ(a.deviceIdentifier, b.deviceIdentifier);
  EXPECT_FALSE(a.deviceIdentifier.IsNull());
  // Adapter numbers start at zero, so with a count of one, index 1 is already out of range.
  EXPECT_NE(system->GetAdapterIdentifier(1, 0, &a), kOk);
  EXPECT_EQ(system->CheckDeviceFormat(0, gfx9::kDevTypeHal, gfx9::kFmtX8R8G8B8, gfx9::kUsageAutoGenMipmap,
                                      gfx9::kRtypeTexture, gfx9::kFmtA1R5G5B5),
            kOk);
  system->Release();
  gfx9::System* wrong = nullptr;
  // A version other than kSdkVersion must be refused, so there is no system to release here.
  EXPECT_NE(gfx9::CreateSystem(gfx9::SystemFactory(), 31, &wrong), kOk);
  EXPECT_GE(device_.Caps().maxTextureWidth, 2048u);
  EXPECT_TRUE(device_.CanAutoGenMipmaps(gfx9::kFmtA8R8G8B8));
}

TEST_F(Device9GlTest, RenderToTextureOutsideTheSceneThenDrawIt) {
  gfx9::Texture* target = nullptr;
  ASSERT_EQ(d_->CreateTexture(32, 32, 1, gfx9::kUsageRenderTarget, gfx9::kFmtA8R8G8B8, gfx9::kPoolDefault, &target),
            kOk);
  gfx9::Surface* level = nullptr;
  ASSERT_EQ(target->GetSurfaceLevel(0, &level), kOk);
  gfx9::Surface* back = nullptr;
  // The back buffer surface is kept so that it can be set as the target again after the drawing
  // into the texture.
  ASSERT_EQ(d_->GetRenderTarget(0, &back), kOk);
  // Into the texture, with no frame scene begun.
  ASSERT_EQ(d_->SetRenderTarget(0, level), kOk);
  d_->Clear(0, nullptr, g::kClearTarget, 0xFF00FF00u, 1.0f, 0);
  // Selecting the second argument passes the vertex colour through, so this first quad needs no
  // texture.
  device_.StateCache().SetTextureStageState(0, g::kTssColorOp, g::kTopSelectArg2);
  device_.StateCache().SetTextureStageState(0, g::kTssAlphaOp, g::kTopSelectArg2);
  // Only the left 16 of the 32 columns turn red; the right half keeps the green of the clear.
  DrawQuad(0, 0, 16, 32, 0xFFFF0000u);
  ASSERT_EQ(d_->SetRenderTarget(0, back), kOk);
  // Then the texture onto the back buffer inside a scene.
  ASSERT_TRUE(device_.BeginScene());
  d_->Clear(0, nullptr, g::kClearTarget, 0xFF000000u, 1.0f, 0);
  // Modulating with the white vertex colour of the next quad leaves the texels unchanged.
  device_.StateCache().SetTextureStageState(0, g::kTssColorOp, g::kTopModulate);
  device_.StateCache().SetTextureStageState(0, g::kTssAlphaOp, g::kTopModulate);
  // Point sampling keeps the border between red and green sharp, so neighbouring pixels can be
  // compared exactly.
  device_.StateCache().SetSamplerState(0, g::kSampMinFilter, g::kFilterPoint);
  device_.StateCache().SetSamplerState(0, g::kSampMagFilter, g::kFilterPoint);
  device_.StateCache().SetTexture(0, target);
  DrawQuad(10, 10, 32, 32, 0xFFFFFFFFu);
  device_.EndScene();
  // The 32 by 32 quad starts at x = 10 and shows one texel per pixel: column 15 lands on x = 25
  // and is red, column 16 lands on 26 and is green, and x = 42 is the first column outside.
  EXPECT_EQ(BackPixel(10, 10), 0xFFFF0000u);
  EXPECT_EQ(BackPixel(25, 40), 0xFFFF0000u);
  EXPECT_EQ(BackPixel(26, 40), 0xFF00FF00u);
  EXPECT_EQ(BackPixel(42, 10), 0xFF000000u);
  EXPECT_EQ(device_.Present(), kOk);
  // The texture is taken off stage 0 before its reference is released.
  device_.StateCache().SetTexture(0, nullptr);
  back->Release();
  level->Release();
  target->Release();
}

TEST_F(Device9GlTest, StretchCopiesFillsAndTheLockableBackBuffer) {
  gfx9::Surface* plain = nullptr;
  ASSERT_EQ(d_->CreateOffscreenPlainSurface(2, 2, gfx9::kFmtX8R8G8B8, gfx9::kPoolDefault, &plain), kOk);
  ASSERT_EQ(d_->ColorFill(plain, nullptr, 0xFF0000FFu), kOk);
  // Right and bottom edges are exclusive, so this rectangle is the single pixel (1, 1).
  DevRect one{1, 1, 2, 2};
  ASSERT_EQ(d_->ColorFill(plain, &one, 0xFFFFFF00u), kOk);
  gfx9::Surface* back = nullptr;
  ASSERT_EQ(d_->GetBackBuffer(0, 0, &back), kOk);
  d_->Clear(0, nullptr, g::kClearTarget, 0xFF000000u, 1.0f, 0);
  DevRect dst{0, 0, 20, 20};
  // Each source pixel grows to a 10 by 10 block. (0, 0) therefore shows the blue fill, (19, 19)
  // the yellow pixel, and (20, 20) stays black.
  ASSERT_EQ(d_->StretchRect(plain, nullptr, back, &dst, gfx9::kTexfPoint), kOk);
  EXPECT_EQ(BackPixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(BackPixel(19, 19), 0xFFFFFF00u);
  EXPECT_EQ(BackPixel(20, 20), 0xFF000000u);
  DevRect fillRect{30, 30, 40, 35};
  ASSERT_EQ(d_->ColorFill(back, &fillRect, 0xFFFF00FFu), kOk);
  EXPECT_EQ(BackPixel(30, 30), 0xFFFF00FFu);
  // x = 40 is the exclusive right edge of the fill, so it keeps the clear colour.
  EXPECT_EQ(BackPixel(40, 30), 0xFF000000u);

  // The back buffer is lockable: a written pixel shows after the unlock.
  gfx9::LockedRect locked;
  DevRect at{50, 40, 51, 41};
  ASSERT_EQ(back->LockRect(&locked, &at, 0), kOk);
  uint32_t white = 0xFFFFFFFFu;
  // bits points at the locked rectangle's first pixel, so no offset is added for (50, 40).
  std::memcpy(locked.bits, &white, 4);
  ASSERT_EQ(back->UnlockRect(), kOk);
  EXPECT_EQ(BackPixel(50, 40), 0xFFFFFFFFu);
  // Save, spoil, restore.
  ASSERT_TRUE(device_.ReadBackBuffer());
  // The grey clear ensures that the later matches come from the saved copy. BackPixel must not be
  // called before WriteBackBuffer, as it would replace that copy with grey.
  d_->Clear(0, nullptr, g::kClearTarget, 0xFF808080u, 1.0f, 0);
  ASSERT_TRUE(device_.WriteBackBuffer());
  EXPECT_EQ(BackPixel(50, 40), 0xFFFFFFFFu);
  EXPECT_EQ(BackPixel(0, 0), 0xFF0000FFu);
  back->Release();
  plain->Release();
}

TEST_F(Device9GlTest, TextureLevelsLockAndUpdateFromSystemMemory) {
  gfx9::Texture* staging = nullptr;
  gfx9::Texture* texture = nullptr;
  // A level count of 0 asks for the full chain: 4, 2 and 1 texels wide, hence three levels with
  // level 2 a single texel.
  ASSERT_EQ(d_->CreateTexture(4, 4, 0, 0, gfx9::kFmtA1R5G5B5, gfx9::kPoolSystemMem, &staging), kOk);
  ASSERT_EQ(d_->CreateTexture(4, 4, 0, 0, gfx9::kFmtA1R5G5B5, gfx9::kPoolDefault, &texture), kOk);
  EXPECT_EQ(texture->GetLevelCount(), 3u);
  gfx9::SurfaceDesc desc;
  ASSERT_EQ(texture->GetLevelDesc(2, &desc), kOk);
  EXPECT_EQ(desc.width, 1u);
  gfx9::LockedRect locked;
  ASSERT_EQ(staging->LockRect(0, &locked, nullptr, 0), kOk);
  for (int y = 0; y < 4; ++y) {
    uint16_t* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch);
    for (int x = 0; x < 4; ++x) row[x] = 0xFC00;  // opaque red
  }
  ASSERT_EQ(staging->UnlockRect(0), kOk);
  // Only level 0 was written. Averaging equal texels gives the same value, so level 2 can be
  // compared exactly after the update.
  ASSERT_EQ(staging->GenerateMipSubLevels(), kOk);
  ASSERT_EQ(d_->UpdateTexture(staging, texture), kOk);
  ASSERT_EQ(texture->LockRect(2, &locked, nullptr, gfx9::kLockReadOnly), kOk);
  uint16_t v;
  std::memcpy(&v, locked.bits, 2);
  EXPECT_EQ(v, 0xFC00);
  EXPECT_NE(texture->LockRect(2, &locked, nullptr, 0), kOk);  // already locked
  texture->UnlockRect(2);
  // The rectangle reaches one texel past the 4 by 4 level on both sides and must be refused, not
  // clipped.
  DevRect outside{0, 0, 5, 5};
  EXPECT_NE(texture->LockRect(0, &locked, &outside, 0), kOk);
  gfx9::Texture* empty = nullptr;
  // A zero width must fail and leave the output pointer null.
  EXPECT_NE(d_->CreateTexture(0, 4, 1, 0, gfx9::kFmtA8R8G8B8, gfx9::kPoolDefault, &empty), kOk);
  EXPECT_EQ(empty, nullptr);
  texture->Release();
  staging->Release();
}

}  // namespace
