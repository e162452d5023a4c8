// The texture cache over image files in a game folder made by the test: one
// object per name, the placeholder of a missing image, the reduction factor,
// the purge by age with pins, releases and the reload in place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "3dlib/DisplaySettings.h"
#include "3dlib/Surface.h"
#include "3dlib/TextureCache.h"
#include "RendererTestEnv.h"
#include "TempDir.h"
#include "RendererFixtures.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "resource/ResMgr.h"

namespace {

class TextureCacheTest : public rtest::Gl9Test {
 protected:
  void SetUp() override {
    Gl9Test::SetUp();
    if (IsSkipped()) return;
    render_.display.textureReduction = 1;
  }
  void TearDown() override {
    cache_.Clear();
    render_.display.textureReduction = 1;
    resources_.UnloadAll();
    Gl9Test::TearDown();
  }
  // A 24-bit BMP under "data\texture\".
  void WriteImage(const std::string& name, int w, int h, uint32_t rgb) {
    dir_.WriteFile("data/texture/" + name, rtest::MakeBmp24(w, h, rgb));
  }
  static uint32_t Texel(CTexture* t, int x, int y) {
    SurfaceLock lock = t->Lock();
    EXPECT_EQ(lock.locked, 1);
    if (!lock.locked) return 0xDEADBEEF;
    uint32_t v = 0;
    std::memcpy(&v, lock.bits + y * lock.pitch + x * (lock.bitsPerPixel / 8), lock.bitsPerPixel / 8);
    t->Unlock();
    return v;
  }

  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::FakeClock clock_;
  platform::ScopedClock scopedClock_{&clock_};
  platform::RecordingMessageBoxSink boxes_;
  TextureCache cache_{render_.system, &resources_};
};

TEST_F(TextureCacheTest, OneTexturePerNameAndAPlaceholderForMissingImages) {
  WriteImage("effect/ring_blue.bmp", 20, 10, 0x0000FF);
  CTexture* a = cache_.GetTexture("effect\\ring_blue.bmp");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, cache_.SharedTexture());
  EXPECT_EQ(cache_.GetTexture("effect\\ring_blue.bmp"), a);
  EXPECT_STREQ(a->name, "effect\\ring_blue.bmp");
  EXPECT_EQ(a->GetWidth(), 20u);
  EXPECT_EQ(a->kind, kTexKind1555);  // no alpha channel
  EXPECT_EQ(Texel(a, 3, 3), 0x801Fu);
  // The key is the name as written: the folder in capitals is another texture of the same file.
  CTexture* b = cache_.GetTexture("EFFECT\\ring_blue.bmp");
  EXPECT_NE(b, a);
  EXPECT_EQ(b->GetWidth(), 20u);
  // A missing image: a cached one-pixel transparent placeholder.
  CTexture* missing = cache_.GetTexture("effect\\none.bmp");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetWidth(), 1u);
  EXPECT_EQ(missing->keepSize, 0);
  EXPECT_EQ(Texel(missing, 0, 0), 0u);
  EXPECT_EQ(cache_.GetTexture("effect\\none.bmp"), missing);
  EXPECT_EQ(cache_.Count(), 3u);
}

TEST_F(TextureCacheTest, ReductionFactorShrinksAllButFullSizeTextures) {
  WriteImage("big.bmp", 128, 64, 0xFF0000);
  render_.display.textureReduction = 2;
  CTexture* t = cache_.GetTexture("big.bmp");
  EXPECT_EQ(t->textureWidth, 64u);
  EXPECT_EQ(t->textureHeight, 32u);
  EXPECT_EQ(t->GetWidth(), 64u);
  EXPECT_EQ(t->GetHeight(), 32u);
  EXPECT_EQ(t->keepSize, 0);
  CTexture* full = cache_.Load("big.bmp", false, true, true, false);
  EXPECT_EQ(full->textureWidth, 128u);
  EXPECT_EQ(full->keepSize, 1);
  delete full;
  // With a factor of 4 the placeholder asks for 0 x 0: no device texture, still an object.
  render_.display.textureReduction = 4;
  CTexture* missing = cache_.GetTexture("gone.bmp");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->textureWidth, 0u);
  EXPECT_EQ(cache_.GetTexture("gone.bmp"), missing);
}

TEST_F(TextureCacheTest, PurgeDropsTexturesIdleForFifteenSecondsUnlessPinned) {
  for (const char* name : {"old.bmp", "recent.bmp", "pinned.bmp"}) WriteImage(name, 4, 4, 0x00FF00);
  CTexture* old = cache_.GetTexture("old.bmp");
  CTexture* pinned = cache_.GetTexture("pinned.bmp");
  pinned->Pin();
  clock_.Advance(2000);
  CTexture* recent = cache_.GetTexture("recent.bmp");
  clock_.Advance(14000);  // old and pinned: 16 s; recent: 14 s
  cache_.Purge();
  EXPECT_EQ(cache_.Find("old.bmp"), nullptr);
  EXPECT_EQ(cache_.Find("recent.bmp"), recent);
  EXPECT_EQ(cache_.Find("pinned.bmp"), pinned);
  (void)old;
  // Releasing: never the shared texture or a pinned one.
  cache_.Release(cache_.SharedTexture());
  cache_.Release(pinned);
  EXPECT_EQ(cache_.Find("pinned.bmp"), pinned);
  EXPECT_EQ(pinned->Unpin(), 0);
  cache_.Release(pinned);
  EXPECT_EQ(cache_.Find("pinned.bmp"), nullptr);
  // A texture the cache does not hold under its name is left alone.
  CTexture* stranger = cache_.CreateEmptyTexture(4, 4, 0);
  stranger->SetName("recent.bmp");
  cache_.Release(stranger);
  EXPECT_EQ(cache_.Find("recent.bmp"), recent);
  delete stranger;
}

TEST_F(TextureCacheTest, ReloadRebuildsInPlaceWithoutTheBlackKey) {
  WriteImage("black.bmp", 8, 8, 0x000000);
  CTexture* t = cache_.GetTexture("black.bmp", true);
  EXPECT_EQ(Texel(t, 2, 2), 0u);  // black is transparent
  render_.display.textureReduction = 2;
  cache_.ReloadAll();
  EXPECT_EQ(cache_.Find("black.bmp"), t);
  EXPECT_EQ(t->textureWidth, 4u);
  EXPECT_EQ(Texel(t, 2, 2), 0x8000u);  // opaque black after the reload
  // The placeholder has no image to reload and stays as it is.
  CTexture* missing = cache_.GetTexture("none.bmp");
  cache_.ReloadAll();
  EXPECT_EQ(cache_.Find("none.bmp"), missing);
}

TEST_F(TextureCacheTest, LongNamesAreFoundUnderTheirCutKey) {
  std::string name(300, 'a');
  name += ".bmp";
  CTexture* t = cache_.GetTexture(name.c_str());
  EXPECT_EQ(std::strlen(t->name), 255u);
  EXPECT_EQ(cache_.GetTexture(name.c_str()), t);
  EXPECT_EQ(cache_.Count(), 1u);
}

TEST_F(TextureCacheTest, VideoNamesGetFrameTextures) {
  CTexture* none = cache_.GetTexture("video\\intro.bik");
  EXPECT_EQ(none->GetWidth(), 1u);  // no video to open: the placeholder
  cache_.SetVideoOpener([](const char* name, uint32_t* w, uint32_t* h) {
    if (std::string(name) != "video\\clip.bik") return false;
    *w = 320;
    *h = 240;
    return true;
  });
  CTexture* frame = cache_.GetTexture("video\\clip.bik");
  EXPECT_EQ(frame->kind, kTexKind8888);
  EXPECT_EQ(frame->textureWidth, 512u);
  EXPECT_EQ(frame->GetWidth(), 320u);
}

}  // namespace
