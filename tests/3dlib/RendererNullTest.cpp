// The null back end: started by the facade and by the shell's seam without a
// window or a GL context, its textures keeping their texels (or only their
// sizes), and the benchmark's frame of 5,000 sprites filed far to near with
// its counts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "3dlib/RenderSystem.h"
#include "3dlib/RenderObjects.h"
#include "3dlib/RenderSystemSeam.h"
#include "3dlib/Renderer.h"
#include "3dlib/ScreenDraw.h"
#include "3dlib/Surface.h"
#include "3dlib/null/RenderSystemNull.h"
#include "3dlib/null/RendererNull.h"
#include "3dlib/null/SurfaceNull.h"
#include "platform/gfx/GfxTypes.h"

namespace g = platform::gfx;

namespace {

TEST(RendererNullTest, TheFacadeStartsItWithoutAWindowAndTheSettingsCannotChooseIt) {
  DisplaySettings display;
  RenderSystem rs(display);
  ASSERT_EQ(rs.InitNull(320, 240), kOk);
  EXPECT_EQ(rs.GetKind(), kRenderKindNull);
  EXPECT_EQ(rs.GetKindName(), "None");
  EXPECT_EQ(rs.InitNull(320, 240), kErrIllegalMethodCall);
  EXPECT_EQ(rs.Init(2, nullptr), kErrIllegalMethodCall);
  for (const RenderSystemKindEntry& kind : RenderSystem::ListKinds()) EXPECT_NE(kind.kind, kRenderKindNull);
  EXPECT_EQ(RenderSystem::KindName(3), "");
  EXPECT_EQ(rs.GetWidth(), 320);
  EXPECT_FALSE(rs.IsFullScreen());

  std::unique_ptr<CRenderer> renderer(rs.CreateRenderer());
  ASSERT_NE(dynamic_cast<CRendererNull*>(renderer.get()), nullptr);
  EXPECT_EQ(renderer->Height(), 240);
  // No picture: no back buffer, no lock, no screenshot.
  EXPECT_EQ(rs.GetBackBufferSurface(), nullptr);
  EXPECT_FALSE(renderer->LockBackBuffer());
  EXPECT_FALSE(renderer->SaveScreenShot("shot.jpg", nullptr));
  CTexture* shared = rs.GetSharedTexture();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(rs.GetSharedTexture(), shared);
  // A window's primitives drawn into a texture are filed, and the texture made.
  RenderPrimQuad quad;
  std::vector<RenderPrim*> list = {&quad};
  CTexture* target = nullptr;
  ASSERT_TRUE(renderer->RenderListToTexture(16, 8, list, target));
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->textureWidth, 16u);
  auto& null = static_cast<CRendererNull&>(*renderer);
  ASSERT_EQ(null.Draws().size(), 1u);
  EXPECT_TRUE(null.Draws()[0].toTexture);
  delete target;

  EXPECT_EQ(rs.Shutdown(), kOk);
  renderer.reset();
  rs.Reset();
  EXPECT_EQ(rs.GetKind(), -1);
  EXPECT_EQ(rs.InitNull(64, 64), kOk);
}

TEST(RendererNullTest, TheSeamStartsItInPlaceOfTheConfiguredBackEnd) {
  RenderObjects objects;
  RenderSystem& rs = objects.system;
  RenderSystemSeam seam(objects);
  EXPECT_TRUE(seam.NeedsOpenGlWindow());
  seam.ChooseNullBackEnd();
  EXPECT_FALSE(seam.NeedsOpenGlWindow());
  ASSERT_EQ(seam.Init(2, nullptr), kOk);
  EXPECT_EQ(rs.GetKind(), kRenderKindNull);
  EXPECT_EQ(seam.GetWidth(), 800);
  EXPECT_EQ(seam.GetHeight(), 600);
  ASSERT_TRUE(seam.CreateRenderer());
  auto* renderer = dynamic_cast<CRendererNull*>(objects.Renderer());
  ASSERT_NE(renderer, nullptr);
  // A mode's frame: a dimming rectangle, the scene, the frame counted.
  seam.DrawSolidRect(0, 0, 800, 600, 0x80000000u);
  EXPECT_TRUE(seam.BeginScene());
  ASSERT_EQ(renderer->Draws().size(), 1u);
  EXPECT_EQ(renderer->Draws()[0].pass, RenderPass::Overlay);
  seam.CountFrame(1);
  EXPECT_EQ(renderer->Counts().frames, 1u);
  EXPECT_EQ(seam.Present(), kOk);
  seam.DestroyRenderer();
  EXPECT_EQ(objects.Renderer(), nullptr);
  EXPECT_EQ(seam.Shutdown(), kOk);
}

TEST(RendererNullTest, TexturesKeepTheirTexelsLikeTheDeviceTextures) {
  CRenderSystemNull system(64, 64);
  // 1-5-5-5 with the colour key: magenta, and black when asked, become transparent.
  std::unique_ptr<CTexture> keyed(system.CreateTexture(4, 2, kTexKind1555, false, false));
  const uint32_t pixels[8] = {0xFFFF0000u, 0xFFFF00FFu, 0xFF000000u, 0xFF00FF00u,
                              0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u};
  keyed->CopyFromMemory(0, 0, 4, 2, pixels, true, 0);
  auto* t = static_cast<CTextureNull*>(keyed.get());
  EXPECT_EQ(t->Texel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(t->Texel(1, 0), 0u);
  EXPECT_EQ(t->Texel(2, 0), 0u);
  EXPECT_EQ(t->Texel(1, 1), 0xFFFFFFFFu);
  SurfaceLock lock = keyed->Lock();
  ASSERT_EQ(lock.locked, 1);
  EXPECT_EQ(lock.bitsPerPixel, 16);
  EXPECT_EQ(lock.pitch, 8);
  keyed->Unlock();
  // A palette sprite decoded into a cleared rectangle (cut at its edges), a fill, a copy.
  std::unique_ptr<CTexture> atlas(system.CreateTexture(8, 8, kTexKind1555, false, false));
  atlas->ColorFill(nullptr, 0xFF00FF00u);
  uint32_t palette[256] = {};
  palette[1] = 0xFC00 | 0x8000;  // red, opaque
  const uint8_t rle[] = {1, 0, 2, 1, 1};  // 3 x 2: red, two transparent, red, red
  atlas->CopyRect(2, 2, 2, 2, SpriteRleImage{3, 2, rle, sizeof(rle)}, palette);
  auto* a = static_cast<CTextureNull*>(atlas.get());
  EXPECT_EQ(a->Texel(2, 2), 0xFFFF0000u);
  EXPECT_EQ(a->Texel(3, 2), 0u);
  EXPECT_EQ(a->Texel(2, 3), 0xFFFF0000u);
  EXPECT_EQ(a->Texel(4, 3), 0xFF00FF00u);  // the image's third column is outside the rectangle
  std::unique_ptr<CTexture> whole(system.CreateTexture(4, 4, kTexKind8888, false, false));
  DevRect corner{0, 0, 2, 2};
  whole->ColorFill(&corner, 0xFF00FF00u);
  auto* w = static_cast<CTextureNull*>(whole.get());
  EXPECT_EQ(w->Texel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(w->Texel(2, 2), 0u);
  whole->ColorFill(nullptr, 0xFF0000FFu);
  whole->ColorFill(&corner, 0xFFFFFFFFu);
  ASSERT_TRUE(atlas->CopyFromTexture(whole.get(), 0, 0, 2, 2, 4, 4, 4, 4));
  EXPECT_EQ(a->Texel(7, 7), 0xFFFFFFFFu);
  EXPECT_EQ(a->Texel(3, 3), 0xFFFF0000u);  // outside the copy's rectangle
  EXPECT_FALSE(atlas->CopyFromTexture(whole.get(), 2, 2, 4, 4, 0, 0, 4, 4));  // outside the source
}

// A back end that keeps sizes only stores no texel of an upload, a fill or a
// copy (each still answers as a kept one), while a lock gives cleared texels
// that keep what is written through it.
TEST(RendererNullTest, TexturesOfASizesOnlyBackEndKeepOnlyWhatALockWrites) {
  DisplaySettings display;
  RenderSystem rs(display);
  ASSERT_EQ(rs.InitNull(64, 64, NullTexels::kSizesOnly), kOk);
  std::unique_ptr<CTexture> texture(rs.CreateTexture(4, 2, kTexKind1555, false, false));
  auto* t = dynamic_cast<CTextureNull*>(texture.get());
  ASSERT_NE(t, nullptr);
  const uint32_t red[8] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u,
                           0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
  texture->CopyFromMemory(0, 0, 3, 2, red, true, 4);
  EXPECT_EQ(texture->imageWidth, 3u);
  EXPECT_EQ(texture->keyFlag, 1);
  texture->ColorFill(nullptr, 0xFF00FF00u);
  EXPECT_EQ(t->Texel(0, 0), 0u);
  std::unique_ptr<CTexture> other(rs.CreateTexture(4, 4, kTexKind8888, false, false));
  EXPECT_TRUE(texture->CopyFromTexture(other.get(), 0, 0, 4, 2, 0, 0, 4, 2));
  EXPECT_FALSE(texture->CopyFromTexture(other.get(), 2, 2, 4, 4, 0, 0, 4, 2));  // outside the source
  SurfaceLock lock = texture->Lock();
  ASSERT_EQ(lock.locked, 1);
  EXPECT_EQ(lock.pitch, 8);
  EXPECT_EQ(lock.bitsPerPixel, 16);
  EXPECT_EQ(lock.bits[2], 0);
  lock.bits[2] = 0x00, lock.bits[3] = 0xFC;  // texel (1, 0): opaque red
  texture->Unlock();
  texture->CopyFromMemory(0, 0, 4, 2, red, false, 0);
  EXPECT_EQ(t->Texel(1, 0), 0xFFFF0000u);
  EXPECT_EQ(t->Texel(0, 0), 0u);
  // The texture a window is drawn into is made by the renderer: it keeps
  // sizes only too, and its texels are not made until a lock asks.
  std::unique_ptr<CRenderer> renderer(rs.CreateRenderer());
  RenderPrimQuad quad;
  std::vector<RenderPrim*> list = {&quad};
  CTexture* made = nullptr;
  ASSERT_TRUE(renderer->RenderListToTexture(4, 2, list, made));
  std::unique_ptr<CTexture> window(made);
  window->CopyFromMemory(0, 0, 4, 2, red, false, 0);
  EXPECT_EQ(dynamic_cast<CTextureNull&>(*window).Texel(1, 0), 0u);
  EXPECT_EQ(window->Lock().locked, 1);
  renderer.reset();
  EXPECT_EQ(rs.Shutdown(), kOk);
}

// The benchmark's frame: 5,000 sprites from 200 textures, 48 x 48 quads at
// depths spread over the view.
TEST(RendererNullTest, FiveThousandSpritesAreFiledFarToNearWithTheirTextures) {
  constexpr int kSprites = 5000, kTextures = 200;
  CRenderSystemNull system(800, 600);
  std::vector<std::unique_ptr<CTexture>> textures;
  for (int t = 0; t < kTextures; ++t) textures.emplace_back(system.CreateTexture(64, 64, kTexKind1555, false, false));
  std::unique_ptr<CRenderer> owned(system.CreateRenderer());
  auto& r = static_cast<CRendererNull&>(*owned);
  for (int frame = 0; frame < 2; ++frame) {
    for (int i = 0; i < kSprites; ++i) {
      RenderPrimQuad* q = r.NewQuad();
      q->texture = textures[static_cast<size_t>((i * 13) % kTextures)].get();
      float x = static_cast<float>((i * 37) % 752), y = static_cast<float>((i * 53) % 552);
      float rhw = 1.0f / (20.0f + static_cast<float>((i * 97) % 1399));
      const float xs[4] = {x, x + 48, x, x + 48}, ys[4] = {y, y, y + 48, y + 48};
      for (int k = 0; k < 4; ++k) q->quad[k] = {xs[k], ys[k], ProjectDepth(rhw), rhw, 0xFFFFFFFFu, 0xFF000000u, 0, 0};
      r.AddPrim(q, 0x1);
    }
    ASSERT_TRUE(r.BeginScene());
    r.CountFrame(1);
    ASSERT_EQ(r.Draws().size(), size_t(kSprites));
    uint64_t changes = 0;
    const CTexture* last = nullptr;
    float lastRhw = 0.0f;
    for (const NullDraw& d : r.Draws()) {
      ASSERT_EQ(d.pass, RenderPass::Sprites);
      ASSERT_GE(d.rhw, lastRhw);  // far to near
      ASSERT_EQ(d.texture, static_cast<const RenderPrim*>(d.prim)->texture);
      changes += d.texture != last;
      last = d.texture;
      lastRhw = d.rhw;
    }
    EXPECT_EQ(r.QuadPool().InUse(), 0u);  // the records go back for the next frame
    EXPECT_EQ(r.Counts().scenes, uint64_t(frame + 1));
    EXPECT_EQ(r.Counts().frames, uint64_t(frame + 1));
    EXPECT_EQ(r.Counts().draws, uint64_t(kSprites) * (frame + 1));
    EXPECT_EQ(r.Counts().primitives, uint64_t(2 * kSprites) * (frame + 1));
    EXPECT_EQ(r.Counts().vertices, uint64_t(4 * kSprites) * (frame + 1));
    if (frame == 0) {
      EXPECT_EQ(r.Counts().textureChanges, changes);
    }
  }
}

// A pass starts from cleared states: what one pass set is not filed with
// the draws of the next, whether that pass sets states of its own or none.
class PassesOfTheNullRenderer : public CRendererNull {
 public:
  using CRendererNull::EnterPass;
  using CRendererNull::SetRenderState;
  using CRendererNull::SetTextureAddress;
  void Draw() {
    RenderPrim prim;
    prim.vertices = &vertex_;
    prim.vertexCount = 1;
    DrawPrimItem(&prim);
  }

 private:
  TLVertex vertex_{};
};

TEST(RendererNullTest, EachPassStartsFromClearedStates) {
  PassesOfTheNullRenderer r;
  r.EnterPass(RenderPass::Opaque);
  r.SetRenderState(g::kRsSrcBlend, g::kBlendZero);
  r.SetRenderState(g::kRsZWriteEnable, 1);
  r.SetTextureAddress(0, g::kAddrWrap);
  r.Draw();
  r.EnterPass(RenderPass::Sprites);  // sets nothing
  r.Draw();
  r.EnterPass(RenderPass::Overlay);
  r.Draw();
  r.EnterPass(RenderPass::Additive);
  r.SetRenderState(g::kRsDestBlend, g::kBlendOne);
  r.Draw();
  ASSERT_EQ(r.Draws().size(), 4u);
  EXPECT_EQ(r.Draws()[0].states, (NullDrawStates{uint32_t(g::kBlendZero), 0, 0, 0, 1, uint32_t(g::kAddrWrap)}));
  EXPECT_EQ(r.Draws()[1].states, NullDrawStates{});
  EXPECT_EQ(r.Draws()[2].states, NullDrawStates{});
  EXPECT_EQ(r.Draws()[3].states, (NullDrawStates{0, uint32_t(g::kBlendOne), 0, 0, 0, 0}));
}

}  // namespace
