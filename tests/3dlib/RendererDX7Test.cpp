// What the DirectDraw 7 renderer does apart from the Direct3D 9 one: frames per
// second as a whole count, vertex counts for strips, no presenting while
// surfaces are lost, its own render-to-texture and frames-per-second text;
// and the Direct3D 9 renderer's render-to-texture and back-buffer lock.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "3dlib/dx7/DeviceDX7.h"
#include "3dlib/dx7/RendererDX7.h"
#include "3dlib/ScreenDraw.h"
#include "3dlib/Surface.h"
#include "RendererTestEnv.h"
#include "platform/Clock.h"

namespace {

class RendererDX7Test : public rtest::Gl7Test {
 protected:
  CRendererDX7& Dx7() { return static_cast<CRendererDX7&>(*renderer_); }
};

TEST_F(RendererDX7Test, FramesPerSecondIsAWholeCountOfTheLastSecond) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(&clock);
  renderer_->CountFrame(0);  // the first frame starts the count
  for (int i = 0; i < 59; ++i) {
    clock.Advance(16);
    renderer_->CountFrame(0);
  }
  clock.Advance(1000 - 59 * 16);
  renderer_->CountFrame(0);
  EXPECT_FLOAT_EQ(renderer_->GetFps(), 59.0f);
  EXPECT_EQ(Dx7().FramesSinceStamp(), 0u);
}

TEST_F(RendererDX7Test, StripsCountVerticesAndLostSurfacesStopPresenting) {
  renderer_->SetClearColor(0xFF000000u);
  renderer_->ClearBackground();
  TLVertex v[6];
  for (int i = 0; i < 6; ++i) v[i] = {float(40 + (i / 2) * 10), float(40 + (i % 2) * 10), 0.5f, 1.0f, 0xFF0000FFu,
                                      0xFF000000u, 0, 0};
  RenderPrim* strip = renderer_->NewPrim();
  strip->vertices = v;
  strip->vertexCount = 6;
  strip->primitiveType = kPrimTriangleStrip;
  renderer_->AddPrim(strip, 0x201);
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(Pixel(58, 48), 0xFF0000FFu);  // inside the fourth triangle
  EXPECT_EQ(Dx7().CountFrame(0), kOk);
  Dx7().Device().MarkLost();
  EXPECT_EQ(renderer_->CountFrame(0), 1);
}

TEST_F(RendererDX7Test, WindowListsDrawIntoTexturesAndTheFpsText) {
  // Windows draw their lists after the first frame has set the stages up.
  ASSERT_TRUE(renderer_->BeginScene());
  std::vector<RenderPrim*> list;
  RenderPrimQuad quad;
  const float xs[4] = {4, 12, 4, 12}, ys[4] = {4, 4, 12, 12};
  for (int i = 0; i < 4; ++i) quad.quad[i] = {xs[i], ys[i], 0.0f, 1.0f, 0xFFFF0000u, 0xFF000000u, 0, 0};
  list.push_back(&quad);
  CTexture* texture = nullptr;
  ASSERT_TRUE(renderer_->RenderListToTexture(16, 16, list, texture));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->kind, kTexKind8888);
  SurfaceLock lock = texture->Lock();
  ASSERT_EQ(lock.locked, 1);
  uint32_t inside, outside;
  std::memcpy(&inside, lock.bits + 8 * lock.pitch + 8 * 4, 4);
  std::memcpy(&outside, lock.bits + 1 * lock.pitch + 1 * 4, 4);
  texture->Unlock();
  EXPECT_EQ(inside & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(outside, 0u);  // cleared to transparent black
  delete texture;
  // The frames-per-second text in yellow at the lower right.
  renderer_->SetClearColor(0xFF000000u);
  renderer_->ClearBackground();
  renderer_->DrawFps();
  int yellow = 0;
  for (uint32_t p : ReadRect(760, 586, 40, 14)) yellow += (p & 0xFFFF00) == 0xFFFF00;
  EXPECT_GT(yellow, 5);
}

class RendererDX9GlTest : public rtest::Gl9Test {};

TEST_F(RendererDX9GlTest, WindowListsDrawIntoTexturesWhichAreReused) {
  std::vector<RenderPrim*> list;
  RenderPrimQuad quad;
  const float xs[4] = {4, 12, 4, 12}, ys[4] = {4, 4, 12, 12};
  for (int i = 0; i < 4; ++i) quad.quad[i] = {xs[i], ys[i], 0.0f, 1.0f, 0xFF00FF00u, 0xFF000000u, 0, 0};
  list.push_back(&quad);
  CTexture* texture = nullptr;
  ASSERT_TRUE(renderer_->RenderListToTexture(16, 16, list, texture));
  ASSERT_NE(texture, nullptr);
  auto texel = [&](int x, int y) {
    SurfaceLock lock = texture->Lock();
    uint32_t v = 0;
    if (lock.locked) std::memcpy(&v, lock.bits + y * lock.pitch + x * 4, 4);
    texture->Unlock();
    return v;
  };
  EXPECT_EQ(texel(8, 8) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(texel(1, 1), 0u);
  // Drawn again into the same texture, which is cleared first.
  CTexture* same = texture;
  for (int i = 0; i < 4; ++i) quad.quad[i].x = xs[i] - 4;
  ASSERT_TRUE(renderer_->RenderListToTexture(16, 16, list, texture));
  EXPECT_EQ(texture, same);
  EXPECT_EQ(texel(10, 10), 0u);
  EXPECT_EQ(texel(5, 5) & 0xFFFFFF, 0x00FF00u);
  delete texture;
  // The back buffer locks as 32-bit pixels and the frame goes on after it.
  ASSERT_TRUE(renderer_->LockBackBuffer());
  EXPECT_EQ(renderer_->LockedBitsPerPixel(), 32);
  EXPECT_NE(renderer_->LockedBits(), nullptr);
  EXPECT_FALSE(renderer_->LockBackBuffer());  // already locked
  renderer_->UnlockBackBuffer();
  DrawSolidRect(renderer_, 0, 0, 4, 4, 0xFFFF00FFu);
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(Pixel(1, 1), 0xFFFF00FFu);
  // A saved picture comes back after other drawing.
  renderer_->SaveBackBuffer();
  DrawSolidRect(renderer_, 0, 0, 4, 4, 0xFF00FFFFu);
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(Pixel(1, 1), 0xFF00FFFFu);
  renderer_->RestoreBackBuffer();
  EXPECT_EQ(Pixel(1, 1), 0xFFFF00FFu);
}

}  // namespace
