// Act motions and rotated bitmaps as screen quads, and the modes' animated
// cursor: its speeds, the actions that play once or wait for the button, and
// where and how it is queued.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/CursorDraw.h"
#include "math/Math3d.h"
#include "3dlib/Surface.h"
#include "3dlib/TextureAtlas.h"
#include "3dlib/TextureCache.h"
#include "RendererFixtures.h"
#include "RendererTestEnv.h"
#include "TempDir.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "resource/ActRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "shell/Mode.h"
#include "shell/Mouse.h"
#include "../shell/ShellFakes.h"

namespace {

class CursorTest : public rtest::Gl9Test {
 protected:
  void SetUp() override {
    Gl9Test::SetUp();
    if (IsSkipped()) return;
    InitTrigTables();
  }
  void TearDown() override {
    renderer_->ClearLists();
    resources_.UnloadAll();
    Gl9Test::TearDown();
  }
  std::vector<RenderPrim*> Keyed(RenderList list) {
    std::vector<RenderPrim*> out;
    for (auto& entry : renderer_->List(list).keyed) out.push_back(entry.second);
    return out;
  }
};

TEST_F(CursorTest, ActMotionClipsBecomeQuadsMirroredOrTurned) {
  // Image 0: 10 x 6 indexed; image 0 of the RGBA list: 4 x 4.
  rtest::RgbaImage rgba{4, 4, std::vector<uint32_t>(16, 0x80FF0000u)};
  auto spr = rtest::LoadSpr(rtest::MakeSprFile({rtest::SolidImage(10, 6)}, {rgba}, {0, 0x00FF00}), &resources_);
  rtest::ClipSpec plain{2, 3, 0, 0, 1.0f, 1.0f, 0};
  rtest::ClipSpec mirrored = plain;
  mirrored.flags = 1;
  rtest::ClipSpec none{0, 0, -1};
  rtest::ClipSpec colour{0, 0, 0, 0, 1.0f, 1.0f, 1};
  auto act = rtest::LoadAct(rtest::MakeActFile({{{plain, none}}, {{mirrored}}, {{colour}}}));
  ASSERT_TRUE(spr && act);
  FuncDrawActMotion(renderer_, 100, 50, act.get(), spr.get(), 0, 0, 2.0f, 0, 0xFF112233u, 0x201);
  auto quads = Keyed(RenderList::Overlay);
  ASSERT_EQ(quads.size(), 1u);  // the clip without an image draws nothing
  const TLVertex* v = quads[0]->vertices;
  EXPECT_FLOAT_EQ(v[0].x, 104.5f);  // 2 x 2
  EXPECT_FLOAT_EQ(v[1].x, 122.5f);  // (2 + 10 - 1) x 2
  EXPECT_FLOAT_EQ(v[0].y, 56.5f);
  EXPECT_FLOAT_EQ(v[2].y, 66.5f);   // (3 + 6 - 1) x 2
  EXPECT_FLOAT_EQ(v[0].z, 0.000001f);
  EXPECT_FLOAT_EQ(v[0].rhw, 0.999999f);
  EXPECT_EQ(v[3].diffuse, 0xFF112233u);
  // The texture coordinates of the image's atlas cell.
  AtlasCell cell;
  CTexture* sheet = renderer_->Atlas().Find(spr->GetImage(0, 0), spr->GetPalette(), &cell);
  EXPECT_EQ(quads[0]->texture, sheet);
  EXPECT_FLOAT_EQ(v[0].u, cell.uMin);
  EXPECT_FLOAT_EQ(v[3].u, cell.uMax);
  EXPECT_FLOAT_EQ(v[3].v, cell.vMax);
  // Mirrored without an angle: left and right change places.
  renderer_->ClearLists();
  FuncDrawActMotion(renderer_, 100, 50, act.get(), spr.get(), 1, 0, 2.0f, 0, 0xFFFFFFFFu, 0x201);
  v = Keyed(RenderList::Overlay)[0]->vertices;
  EXPECT_FLOAT_EQ(v[0].x, 122.5f);
  EXPECT_FLOAT_EQ(v[1].x, 104.5f);
  // Turned by 90 degrees about the drawing point; the mirror bit is not applied.
  renderer_->ClearLists();
  FuncDrawActMotion(renderer_, 100, 50, act.get(), spr.get(), 1, 0, 2.0f, 90, 0xFFFFFFFFu, 0x201);
  v = Keyed(RenderList::Overlay)[0]->vertices;
  EXPECT_NEAR(v[0].x, 100.0f - 6.0f + 0.5f, 1e-4);  // (4, 6) -> (-6, 4)
  EXPECT_NEAR(v[0].y, 50.0f + 4.0f + 0.5f, 1e-4);
  EXPECT_NEAR(v[1].y, 50.0f + 22.0f + 0.5f, 1e-4);  // the right edge turns downwards
  // A 32-bit clip draws its own texture, all of its image.
  renderer_->ClearLists();
  FuncDrawActMotion(renderer_, 10, 10, act.get(), spr.get(), 2, 0, 1.0f, 0, 0xFFFFFFFFu, 0x201);
  const RenderPrim* q = Keyed(RenderList::Overlay)[0];
  ASSERT_NE(q->texture, nullptr);
  EXPECT_EQ(q->texture->kind, kTexKind4444);
  EXPECT_FLOAT_EQ(q->vertices[3].u, 4.0f / float(q->texture->textureWidth));
  // Nothing without resources.
  renderer_->ClearLists();
  FuncDrawActMotion(renderer_, 10, 10, nullptr, spr.get(), 0, 0, 1.0f, 0, 0xFFFFFFFFu, 0x201);
  EXPECT_TRUE(Keyed(RenderList::Overlay).empty());
}

TEST_F(CursorTest, RotatedBitmapsSpanTheImageInsideTheirTexture) {
  CTexture* texture = render_.textures.CreateEmptyTexture(100, 50, kTexKind8888);
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->textureWidth, 128u);
  RenderPrimQuad* q = FuncDrawRotatedBitmap(renderer_, 10, 20, 110, 70, 0, 0.5f, 0xFF00FF00u, texture);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Keyed(RenderList::Overlay).size(), 1u);
  EXPECT_FLOAT_EQ(q->quad[0].x, 10.0f);
  EXPECT_FLOAT_EQ(q->quad[3].y, 70.0f);
  EXPECT_FLOAT_EQ(q->quad[3].u, 100.0f / 128.0f);
  EXPECT_FLOAT_EQ(q->quad[3].v, 50.0f / 64.0f);
  EXPECT_FLOAT_EQ(q->quad[0].z, ProjectDepth(0.5f));
  EXPECT_FLOAT_EQ(q->quad[0].rhw, 0.5f);
  // Turned by 180 degrees about the centre the corners swap.
  RenderPrimQuad* r =
      FuncDrawRotatedBitmap(renderer_, 10, 20, 110, 70, 180, 0.5f, 0xFF00FF00u, texture, 0, 0, 0.5f, 1);
  EXPECT_NEAR(r->quad[0].x, 110.0f, 1e-3);
  EXPECT_NEAR(r->quad[0].y, 70.0f, 1e-3);
  EXPECT_FLOAT_EQ(r->quad[1].u, 0.5f * 100.0f / 128.0f);
  renderer_->ClearLists();
  delete texture;
}

class FrameServices : public shelltest::FakeServices {
 public:
  using FakeServices::FakeServices;
  void SendWindowMgrMsg(int message, intptr_t a, intptr_t) override {
    if (message == 16) frames.push_back(int(a));
  }
  std::vector<int> frames;
};

TEST_F(CursorTest, TheCursorAnimatesAtItsActionsSpeed) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  platform::RecordingMessageBoxSink boxes;
  platform::FakeClock clock;
  platform::ScopedClock scopedClock(&clock);
  shelltest::ShellFixtureOf<FrameServices> fakes;
  fakes.render.objects = &render_;
  FrameServices& services = fakes.services;
  CMouse& mouse = fakes.shell.mouse;
  // Motion n of every action shows image n (n + 1 pixels wide).
  std::vector<rtest::IndexedImage> images;
  for (int n = 0; n < 3; ++n) images.push_back(rtest::SolidImage(int16_t(n + 1), 4));
  std::vector<std::vector<rtest::ClipSpec>> three = {{rtest::ClipSpec{0, 0, 0}}, {rtest::ClipSpec{0, 0, 1}},
                                                     {rtest::ClipSpec{0, 0, 2}}};
  dir.WriteFile("data/sprite/cursors.spr", rtest::MakeSprFile(images, {}, {0, 0xFFFFFF}));
  dir.WriteFile("data/sprite/cursors.act", rtest::MakeActFile({three, three, three, three, three, three, three,
                                                               three, three, three}));
  mouse.SetX(200);
  mouse.SetY(150);
  mouse.leftState = CMouse::kUp;
  CMode mode(fakes.shell.modeContext);
  mode.cursorOffsetX = 2.7f;
  mode.cursorOffsetY = -1.2f;
  auto frameAfter = [&](uint32_t ms) {
    mode.cursorStart = clock.TickMs();
    clock.Advance(ms);
    renderer_->ClearLists();
    mode.DrawCursor();
    return mode.cursorFrame;
  };
  // Action 0: four ticks of 24 ms per motion, wrapping.
  EXPECT_EQ(frameAfter(95), 0);
  EXPECT_EQ(frameAfter(96), 1);
  EXPECT_EQ(frameAfter(96 * 3), 0);
  EXPECT_EQ(services.frames.back(), 0);
  // Queued on the blended 2D list at the mouse plus the offset, truncated.
  auto quads = Keyed(RenderList::BlendKindsOnTop);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0]->vertices[0].x, 202.5f);
  EXPECT_FLOAT_EQ(quads[0]->vertices[0].y, 148.5f);
  EXPECT_EQ(quads[0]->vertices[0].diffuse, 0xFAFFFFFFu);
  // Action 5 runs at 20 ticks a motion.
  mode.cursorAction = 5;
  EXPECT_EQ(frameAfter(20 * 24 - 1), 0);
  EXPECT_EQ(frameAfter(20 * 24), 1);
  // Action 1 plays once and holds its last motion.
  mode.cursorAction = 1;
  EXPECT_EQ(frameAfter(96 * 2), 2);
  EXPECT_EQ(frameAfter(96 * 7), 2);
  // Actions 2 and 9 wait for the button: up, they start again at motion 0.
  mode.cursorAction = 9;
  mode.cursorStart = clock.TickMs();
  clock.Advance(500);
  renderer_->ClearLists();
  mode.DrawCursor();
  EXPECT_EQ(mode.cursorFrame, 0);
  EXPECT_EQ(mode.cursorStart, clock.TickMs());
  mouse.leftState = CMouse::kHeld;
  EXPECT_EQ(frameAfter(24), 1);  // one tick a motion
  EXPECT_EQ(frameAfter(24 * 10), 2);
  mouse.leftState = CMouse::kUp;
  renderer_->ClearLists();
}

}  // namespace
