// The resources' texture sink over real textures (uploads asked for on another
// thread wait for the render thread) and the drawing contexts' bridge over the
// render system's textures, surfaces and atlas.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/text/DC.h"
#include "3dlib/text/DCCanvas.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/RendererDcBridge.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/Surface.h"
#include "3dlib/text/Text.h"
#include "3dlib/dx9/Texture9DX9.h"
#include "RendererFixtures.h"
#include "RendererTestEnv.h"
#include "TempDir.h"
#include "platform/MessageBox.h"
#include "resource/ActRes.h"
#include "resource/ModelTexture.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"

namespace {

class RendererUploadsTest : public rtest::Gl9Test {};

TEST_F(RendererUploadsTest, TexturesAskedForOnAnotherThreadAreUploadedOnTheRenderThread) {
  RenderTextureSink& sink = install_->Sink();
  std::vector<uint32_t> pixels(8 * 4, 0xFF00FF00u);
  // On the render thread: made at once.
  auto here = resources_.Textures().CreateTexture(8, 4, kTexKind8888, pixels.data());
  CTexture* made = TextureOfResTexture(here.get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetWidth(), 8u);
  // On a loader thread: the pixels wait; the texture is not reachable there.
  std::unique_ptr<ResTexture> loaded;
  CTexture* seenThere = reinterpret_cast<CTexture*>(1);
  std::thread loader([&] {
    loaded = resources_.Textures().CreateTexture(8, 4, kTexKind4444, pixels.data());
    seenThere = TextureOfResTexture(loaded.get());
  });
  loader.join();
  EXPECT_EQ(seenThere, nullptr);
  EXPECT_EQ(loaded->GetWidth(), 8);
  EXPECT_EQ(sink.PendingCount(), 1u);
  // The next rendered frame uploads it.
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(sink.PendingCount(), 0u);
  CTexture* uploaded = TextureOfResTexture(loaded.get());
  ASSERT_NE(uploaded, nullptr);
  EXPECT_EQ(uploaded->kind, kTexKind4444);
  SurfaceLock lock = uploaded->Lock();
  ASSERT_EQ(lock.locked, 1);
  uint16_t texel;
  std::memcpy(&texel, lock.bits, 2);
  uploaded->Unlock();
  EXPECT_EQ(texel, 0xF0F0);
  // Released on another thread: deleted on the render thread later.
  std::thread releaser([&] { loaded.reset(); });
  releaser.join();
  EXPECT_EQ(sink.PendingCount(), 1u);
  sink.RunFrameUploads();
  EXPECT_EQ(sink.PendingCount(), 0u);
  // Asked for and released on a loader thread before any upload: nothing is made.
  std::thread shortLived([&] { resources_.Textures().CreateTexture(4, 4, kTexKind8888, pixels.data()).reset(); });
  shortLived.join();
  EXPECT_EQ(sink.PendingCount(), 0u);
}

TEST_F(RendererUploadsTest, SpritesReadOnALoaderThreadDrawOnTheMainThread) {
  rtest::RgbaImage rgba{2, 2, {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u}};
  std::unique_ptr<CSprRes> spr;
  std::thread loader([&] { spr = rtest::LoadSpr(rtest::MakeSprFile({}, {rgba}, {}), &resources_); });
  loader.join();
  ASSERT_NE(spr, nullptr);
  // Drawing it before the frame uploads it at once.
  CTexture* texture = TextureOfResTexture(spr->GetImage(1, 0)->texture.get());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetWidth(), 2u);
}

TEST_F(RendererUploadsTest, ModelTexturesOfTheLoaderThreadAreMadeAtTheNextFrame) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  platform::RecordingMessageBoxSink boxes;
  dir.WriteFile("data/texture/wall.bmp", rtest::MakeBmp24(16, 8, 0x808080));
  ModelTextureStore& store = render_.modelTextures;
  store.BindToCurrentThread();
  ModelTexture* texture = nullptr;
  std::thread loader([&] { texture = store.GetTexture("wall.bmp", 0, 0, 0, 0); });
  loader.join();
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(texture->IsPending());
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_FALSE(texture->IsPending());
  CTexture* made = TextureOfResTexture(texture->GetTexture());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetWidth(), 16u);
  store.Clear();
  resources_.UnloadAll();
}

// A model's texture follows the texture reduction of the display options and
// has its lower levels; after the settings change, the reload makes the same
// texture object again at the new reduction. A video's texture keeps the
// clip's size with one level.
TEST_F(RendererUploadsTest, ModelTexturesFollowTheTextureReductionAndItsReload) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  platform::RecordingMessageBoxSink boxes;
  dir.WriteFile("data/texture/wall.bmp", rtest::MakeBmp24(128, 64, 0x808080));
  DisplaySettings& display = render_.system.Display();
  const DisplaySettings before = display;
  display.textureReduction = 2;
  display.trilinear = 1;
  render_.system.ResetDevice();
  ModelTextureStore& store = render_.modelTextures;
  store.BindToCurrentThread();
  store.SetVideoClips([](const std::string&, int& width, int& height) {
    width = 64, height = 32;
    return true;
  });
  ModelTexture* texture = store.GetTexture("wall.bmp", 0, 0, 1, 0);
  ModelTexture* video = store.GetTexture("clip.bik", 0, 0, 1, 0);
  ASSERT_NE(texture, nullptr);
  CTexture* made = TextureOfResTexture(texture->GetTexture());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->imageWidth, 64u);
  EXPECT_EQ(made->imageHeight, 32u);
  ASSERT_NE(D3dTextureOf(made), nullptr);
  EXPECT_EQ(D3dTextureOf(made)->GetLevelCount(), 7u);  // 64 x 32 down to 1 x 1
  ASSERT_TRUE(video->IsVideo());
  CTexture* frames = TextureOfResTexture(video->GetTexture());
  ASSERT_NE(frames, nullptr);
  EXPECT_EQ(frames->imageWidth, 64u);
  EXPECT_EQ(D3dTextureOf(frames)->GetLevelCount(), 1u);

  display.textureReduction = 1;
  store.ReloadAll();
  EXPECT_EQ(TextureOfResTexture(texture->GetTexture()), made);
  EXPECT_EQ(made->imageWidth, 128u);
  EXPECT_EQ(made->imageHeight, 64u);
  EXPECT_EQ(D3dTextureOf(made)->GetLevelCount(), 8u);
  EXPECT_EQ(frames->imageWidth, 64u);

  store.SetVideoClips({});
  store.Clear();
  resources_.UnloadAll();
  display = before;
  render_.system.ResetDevice();
}

TEST_F(RendererUploadsTest, DrawingContextsUseTheRenderSystemsPictures) {
  DcRenderBridge* bridge = &install_->Bridge();
  // A bitmap drawn through 32-bit textures queues its quads on the 2D list.
  CDCBitmap bitmap(40, 20, bridge);
  bitmap.alphaMode = 1;
  bitmap.Fill(nullptr, 0xFF0000FFu);
  bitmap.Render(5, 6, 40, 20, 0xFFFFFFFF);
  ASSERT_EQ(renderer_->List(RenderList::Overlay).keyed.size(), 1u);
  const RenderPrim* quad = renderer_->List(RenderList::Overlay).keyed[0].second;
  ASSERT_NE(quad->texture, nullptr);
  EXPECT_EQ(quad->texture->kind, kTexKind8888);
  renderer_->ClearLists();
  // A surface with text drawn into it.
  CDCSurface surface(bridge, 64, 16);
  ASSERT_NE(surface.GetSurface(), nullptr);
  EXPECT_EQ(surface.GetSurface()->GetWidth(), 64);
  surface.Fill(nullptr, 0xFF000000u);
  {
    DcScope scope(&surface, render_.system.Fonts());
    scope.SetFont(0, 12, false, false);
    scope.SetTextColor(MakeColorRef(255, 255, 255));
    scope.TextOut(1, 1, "abc", 3);
  }
  DcLock lock;
  ASSERT_TRUE(surface.GetSurface()->Lock(lock));
  int ink = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x) {
      uint32_t p;
      std::memcpy(&p, lock.bits + y * lock.pitch + x * 4, 4);
      ink += (p & 0xFFFFFF) == 0xFFFFFF;
    }
  surface.GetSurface()->Unlock();
  EXPECT_GT(ink, 5);
  // Palette sprites come from the renderer's atlas, in 256ths of the sheet.
  auto spr = rtest::LoadSpr(rtest::MakeSprFile({rtest::SolidImage(8, 8), rtest::SolidImage(8, 8)}, {},
                                               {0, 0xFF0000}));
  ASSERT_NE(spr, nullptr);
  float u = -1, v = -1;
  DcSurface* first = bridge->GetAtlasImage(*spr->GetImage(0, 0), spr->GetPalette(), &u, &v);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetKind(), kDcKind1555);
  DcSurface* second = bridge->GetAtlasImage(*spr->GetImage(0, 1), spr->GetPalette(), &u, &v);
  EXPECT_EQ(second, first);
  EXPECT_FLOAT_EQ(u, 32.0f / 256.0f);
  EXPECT_FLOAT_EQ(v, 0.0f);
  // An act motion drawn into a bitmap reads the atlas cell back.
  auto act = rtest::LoadAct(rtest::MakeActFile({{{rtest::ClipSpec{0, 0, 1}}}}));
  CDCBitmap target(16, 16, bridge);
  target.Fill(nullptr, 0xFF000000u);
  target.DrawActMotion(0, 0, 16, 16, spr.get(), &act->GetMotion(0, 0), 4, 4, 1.0f, nullptr);
  EXPECT_EQ(target.GetPixels()[6 * 16 + 6] & 0xFFFFFF, 0xF80000u);  // red from the sprite (5 bits)
  EXPECT_EQ(target.GetPixels()[1 * 16 + 1] & 0xFFFFFF, 0x000000u);
}

}  // namespace
