// The Direct3D 9 back end's surfaces and textures: the pixel conversions and
// their colour key, shrinking of large images, sprite cells cut at their
// rectangle, refused copies, render-target wrapping and the surface copies
// onto the back buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "3dlib/dx9/DeviceDX9.h"
#include "3dlib/RenderSystem.h"
#include "3dlib/dx9/Texture9DX9.h"
#include "RendererFixtures.h"
#include "RendererTestEnv.h"

namespace {

TEST(Texture9ConversionTest, SixteenBitFormatsAndTheirColourKey) {
  struct Case {
    uint32_t argb;
    bool black;
    uint16_t a1r5g5b5;
    uint16_t a4r4g4b4;
  } cases[] = {
      {0xFFFF00FFu, false, 0x0000, 0x0000},  // magenta is transparent
      {0xFFF800F8u, false, 0x0000, 0x0000},  // reduces to magenta
      {0x80000000u, false, 0x8000, 0x8000},
      {0x80000000u, true, 0x0000, 0x0000},   // black is transparent when asked
      {0xFF000000u, false, 0x8000, 0xF000},
      {0xFF000000u, true, 0x0000, 0x0000},
      {0x7FFFFFFFu, false, 0x7FFF, 0x7FFF},  // alpha below 0x80 clears the 1-bit alpha
      {0xFFFFFFFFu, true, 0xFFFF, 0xFFFF},
      {0xFF123456u, false, 0x8000 | (0x12 >> 3) << 10 | (0x34 >> 3) << 5 | (0x56 >> 3), 0xF135},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArgbTo1555Keyed(c.argb, c.black), c.a1r5g5b5) << std::hex << c.argb;
    EXPECT_EQ(ArgbTo4444Keyed(c.argb, c.black), c.a4r4g4b4) << std::hex << c.argb;
  }
  EXPECT_EQ(ArgbTo565(0xFFFF00FFu), 0xF81F);  // no key in 5-6-5
  EXPECT_EQ(ArgbTo565(0xFF123456u), (0x12 >> 3) << 11 | (0x34 >> 2) << 5 | (0x56 >> 3));
  for (int kind = 0; kind <= 4; ++kind) EXPECT_EQ(TextureKindOfFormat(FormatOfTextureKind(kind)), kind);
  EXPECT_EQ(FormatOfTextureKind(5), 0u);
  EXPECT_EQ(TextureKindOfFormat(gfx9::kFmtX8R8G8B8), -1);
}

class Texture9Test : public rtest::Gl9Test {
 protected:
  void SetUp() override {
    Gl9Test::SetUp();
    if (IsSkipped()) return;
    device_ = static_cast<CRenderSystemDX9*>(render_.system.Backend())->Device();
  }
  static uint32_t Texel(CTexture& t, int x, int y) {
    SurfaceLock lock = t.Lock();
    EXPECT_EQ(lock.locked, 1);
    if (!lock.locked) return 0xDEADBEEF;
    uint32_t v = 0;
    std::memcpy(&v, lock.bits + y * lock.pitch + x * (lock.bitsPerPixel / 8), lock.bitsPerPixel / 8);
    t.Unlock();
    return v;
  }
  DeviceDX9* device_ = nullptr;
};

TEST_F(Texture9Test, ImagesLargerThanTheTextureAreSampledDown) {
  CTextureDX9 t(device_, 256, 256, kTexKind8888, false, false);
  EXPECT_EQ(t.textureWidth, 256u);
  std::vector<uint32_t> pixels(300 * 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) pixels[y * 300 + x] = 0xFF000000u | uint32_t(x) << 8 | uint32_t(y);
  t.CopyFromMemory(0, 0, 300, 200, pixels.data(), false, 0);
  EXPECT_EQ(t.imageWidth, 150u);
  EXPECT_EQ(t.imageHeight, 200u);
  EXPECT_EQ(t.GetWidth(), 150u);
  EXPECT_EQ(Texel(t, 0, 0), pixels[0]);
  EXPECT_EQ(Texel(t, 149, 10), pixels[10 * 300 + 298]);  // every second column
  EXPECT_EQ(Texel(t, 7, 199), pixels[199 * 300 + 14]);    // rows one to one
  EXPECT_EQ(Texel(t, 150, 10), 0u);                        // beyond the image: the creation fill
  EXPECT_EQ(Texel(t, 10, 200), 0u);
}

TEST_F(Texture9Test, SizesOfTexturesAndSurfaces) {
  CTextureDX9 t(device_, 100, 30, kTexKind1555, false, false);
  EXPECT_EQ(t.textureWidth, 128u);
  EXPECT_EQ(t.textureHeight, 32u);
  EXPECT_EQ(t.GetWidth(), 100u);
  EXPECT_EQ(t.GetHeight(), 30u);
  CSurfaceDX9 s(device_, 30, 17);
  EXPECT_EQ(s.GetWidth(), 32u);
  EXPECT_EQ(s.GetHeight(), 20u);
  ASSERT_NE(s.Surface(), nullptr);
  // A render target made elsewhere keeps its own size.
  gfx9::Texture* target = nullptr;
  ASSERT_EQ(device_->Device()->CreateTexture(512, 256, 1, gfx9::kUsageRenderTarget, gfx9::kFmtA8R8G8B8,
                                             gfx9::kPoolDefault, &target),
            kOk);
  CTextureDX9 wrapped(device_, target);
  EXPECT_EQ(wrapped.GetWidth(), 512u);
  EXPECT_EQ(wrapped.GetHeight(), 256u);
  EXPECT_EQ(wrapped.kind, kTexKind8888);
  EXPECT_TRUE(wrapped.IsRenderTarget());
  // The image-less texture of flat-colour primitives.
  CTextureDX9 shared(device_);
  EXPECT_EQ(shared.Texture9(), nullptr);
  EXPECT_EQ(shared.GetWidth(), 1u);
  EXPECT_EQ(shared.kind, 0);
}

TEST_F(Texture9Test, SpriteCellsAreClearedAndCutAtTheirRectangle) {
  CTextureDX9 t(device_, 128, 128, kTexKind1555, false, false);
  t.ColorFill(nullptr, 0xFFFF0000u);
  ASSERT_EQ(Texel(t, 40, 40), 0xFC00u);
  // 48 x 48 pixels of index 1 with a transparent run, into a 32 x 32 cell at (32, 32).
  std::vector<uint8_t> indices(48 * 48, 1);
  for (int x = 0; x < 4; ++x) indices[x] = 0;
  std::vector<uint8_t> coded = rtest::CodeIndices(indices);
  SpriteRleImage image{48, 48, coded.data(), coded.size()};
  uint32_t palette[256] = {};
  palette[1] = 0x83E0;  // green
  t.CopyRect(32, 32, 32, 32, image, palette);
  EXPECT_EQ(Texel(t, 32, 32), 0u);  // the transparent run
  EXPECT_EQ(Texel(t, 36, 32), 0x83E0u);
  EXPECT_EQ(Texel(t, 63, 63), 0x83E0u);
  EXPECT_EQ(Texel(t, 64, 40), 0xFC00u);  // right of the cell: untouched
  EXPECT_EQ(Texel(t, 40, 64), 0xFC00u);  // below the cell: untouched
  EXPECT_EQ(Texel(t, 31, 40), 0xFC00u);
  // A cell at the texture's edge cannot be locked beyond it: nothing is written.
  t.CopyRect(112, 112, 32, 32, image, palette);
  EXPECT_EQ(Texel(t, 120, 120), 0xFC00u);
}

TEST_F(Texture9Test, CopiesWithoutADefinedResultAreRefused) {
  // Palette sprites into a 32-bit texture.
  CTextureDX9 t32(device_, 32, 32, kTexKind8888, false, false);
  t32.ColorFill(nullptr, 0xFF112233u);
  std::vector<uint8_t> coded = rtest::CodeIndices(std::vector<uint8_t>(16 * 16, 1));
  SpriteRleImage image{16, 16, coded.data(), coded.size()};
  uint32_t palette[256] = {};
  palette[1] = 0xFFFF;
  t32.CopyRect(0, 0, 16, 16, image, palette);
  EXPECT_EQ(Texel(t32, 5, 5), 0xFF112233u);
  // 32-bit pixels into the 1-5-5-5 format without alpha (kind 3).
  CTextureDX9 x555(device_, 16, 16, kTexKindX555, false, false);
  std::vector<uint32_t> white(16 * 16, 0xFFFFFFFFu);
  x555.CopyFromMemory(0, 0, 16, 16, white.data(), false, 0);
  EXPECT_EQ(Texel(x555, 3, 3), 0u);
  // A copy between textures whose source rectangle leaves the source.
  CTextureDX9 a(device_, 16, 16, kTexKind8888, false, false), b(device_, 16, 16, kTexKind8888, false, false);
  EXPECT_FALSE(b.CopyFromTexture(&a, 8, 8, 16, 16, 0, 0, 16, 16));
  EXPECT_FALSE(b.CopyFromTexture(&b, 0, 0, 4, 4, 8, 8, 4, 4));
}

TEST_F(Texture9Test, TextureCopiesAndFilledOnceTextures) {
  CTextureDX9 a(device_, 16, 16, kTexKind8888, false, false);
  std::vector<uint32_t> pixels(16 * 16);
  for (int i = 0; i < 256; ++i) pixels[i] = 0xFF000000u | uint32_t(i);
  a.CopyFromMemory(0, 0, 16, 16, pixels.data(), false, 0);
  CTextureDX9 b(device_, 16, 16, kTexKind1555, false, false);
  ASSERT_TRUE(b.CopyFromTexture(&a, 0, 0, 8, 8, 8, 8, 8, 8));
  EXPECT_EQ(Texel(b, 8, 8), ArgbTo1555(pixels[0]));
  EXPECT_EQ(Texel(b, 15, 9), ArgbTo1555(pixels[1 * 16 + 7]));
  EXPECT_EQ(Texel(b, 0, 0), 0u);
  // A texture filled through a copy in system memory.
  CTextureDX9 s(device_, 16, 16, kTexKind4444, false, true);
  EXPECT_TRUE(s.StaticUpload());
  std::vector<uint32_t> grey(16 * 16, 0xFF808080u);
  grey[0] = 0xFFFF00FFu;
  s.CopyFromMemory(0, 0, 16, 16, grey.data(), false, 0);
  EXPECT_EQ(Texel(s, 1, 1), 0xF888u);
  EXPECT_EQ(Texel(s, 0, 0), 0u);
}

TEST_F(Texture9Test, SurfacesCopyTheirTopLeftOntoTheBackBuffer) {
  CSurfaceDX9 s(device_, 16, 16);
  std::vector<uint32_t> pixels(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) pixels[y * 16 + x] = x < 8 ? 0xFFFF0000u : 0xFF00FF00u;
  pixels[0] = 0xFFFF00FFu;  // magenta becomes 0 in every format
  s.CopyFromMemory(0, 0, 16, 16, pixels.data(), false, 0);
  renderer_->SetClearColor(0xFF000080u);
  renderer_->ClearBackground();
  // At x = -8 the copy is cut at the left edge and shows the surface's left part.
  s.DrawImage(-8, 100, 16, 16, 0);
  EXPECT_EQ(Pixel(0, 101), 0xFFFF0000u);
  EXPECT_EQ(Pixel(7, 101), 0xFFFF0000u);
  EXPECT_EQ(Pixel(8, 101), 0xFF000080u);
  EXPECT_EQ(Pixel(0, 100), 0xFF000000u);  // the magenta pixel
  // Stretched over a rectangle.
  s.DrawImage2(100, 100, 32, 32);
  EXPECT_EQ(Pixel(104, 120), 0xFFFF0000u);
  EXPECT_EQ(Pixel(126, 120), 0xFF00FF00u);
}

}  // namespace
