// Sprites as quads on the null renderer: the clip's rectangle (mirrored or
// not), the shadow, colours, the special passes' extra quads, culling and the
// pick record handed on after a drawing.
#include "ActorFixture.h"

namespace actortest {
namespace {

class SpriteDraw : public ActorWorld {
 protected:
  SpriteDraw() {
    world->attr = nullptr;  // no ground: the shadow lies at the object's height
    view.ResetCamera();
    view.Process();
    WriteWalker(folder, "body", 8, 1, 10, 20);
    WriteWalker(folder, "shadow", 1, 1, 12, 6);
    WriteMirrored();
  }
  void WriteMirrored() {
    restest::SprIndexed image;
    image.w = 10, image.h = 20;
    image.pixels.assign(200, 1);
    folder.Write("sprite/mirror.spr", restest::MakeSpr(0x201, {image}, {}, std::vector<uint8_t>(1024, 255)));
    restest::ActSpec act;
    restest::ActMotionSpec motion;
    restest::ActClipSpec clip;
    clip.x = 0, clip.y = -10, clip.w = 10, clip.h = 20, clip.flags = 1;
    clip.colour[0] = 128;  // red halved, alpha halved
    clip.colour[3] = 128;
    motion.clips = {clip};
    act.actions.assign(8, {motion});
    act.delays.assign(8, 4.0f);
    folder.Write("sprite/mirror.act", restest::MakeAct(act));
  }
  TestActor* Drawn(const char* name, int32_t gid = 10) {
    TestActor* actor = AddActor(gid, 1002);
    actor->SetActRes((std::string(name) + ".act").c_str());
    actor->SetSprRes((std::string(name) + ".spr").c_str());
    actor->pos = {0, 0, 0};
    return actor;
  }
  std::vector<const RenderPrim*> Queued() const {
    std::vector<const RenderPrim*> out;
    for (int l = 1; l <= CRenderer::kListCount; ++l) {
      const auto& list = renderer.List(static_cast<RenderList>(l));
      for (const RenderPrim* p : list.prims) out.push_back(p);
      for (const auto& [key, p] : list.keyed) out.push_back(p);
    }
    return out;
  }
};

TEST_F(SpriteDraw, ShadowThenSpriteAndThePickRecord) {
  TestActor* actor = Drawn("body");
  actor->Render(view.view);
  const auto prims = Queued();
  ASSERT_EQ(prims.size(), 2u);  // shadow and sprite
  const RenderPrim* sprite = prims[0]->vertices[0].y < prims[1]->vertices[0].y ? prims[0] : prims[1];
  const TLVertex* v = sprite->vertices;
  EXPECT_EQ(sprite->primitiveType, kPrimTriangleStrip);
  EXPECT_LT(v[0].x, v[1].x);  // left, then right
  EXPECT_LT(v[0].y, v[2].y);  // top, then bottom
  EXPECT_NEAR((v[0].x + v[1].x) / 2, 320.0f, 2.0f);
  EXPECT_NEAR(v[2].y, 240.0f, 2.0f);  // the foot is on the object's point
  EXPECT_EQ(v[0].diffuse, 0xFFFFFFFFu);
  ASSERT_EQ(mode.picks.size(), 1u);
  EXPECT_EQ(mode.picks[0].id, 10u);
  EXPECT_EQ(actor->screenX, 320);
  EXPECT_NEAR(actor->screenY, 240, 1);

  // Class 565: no shadow, drawn a little further back.
  renderer.ClearLists();
  actor->classId = 565;
  actor->Render(view.view);
  const auto alone = Queued();
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_NEAR(alone[0]->vertices[0].rhw, v[0].rhw - 0.0000003f, 1e-9);
}

TEST_F(SpriteDraw, MirroredClipsAreReversedAndColoured) {
  TestActor* actor = Drawn("mirror");
  actor->drawShadow = 0;
  actor->colorG = 0;
  actor->Render(view.view);
  const auto prims = Queued();
  ASSERT_EQ(prims.size(), 1u);
  const TLVertex* v = prims[0]->vertices;
  EXPECT_GT(v[0].x, v[1].x);  // left edge beyond the right: drawn reversed
  // Alpha 128 x 255 / 255, red 255 x 128 / 255, green 0, blue 255.
  EXPECT_EQ(v[0].diffuse, 0x80800000u | 0xFFu);
  EXPECT_EQ(prims[0]->destBlend, 6);
}

TEST_F(SpriteDraw, PassesAddQuadsAndOffScreenObjectsRegisterNoPick) {
  TestActor* actor = Drawn("body");
  actor->drawShadow = 0;
  actor->renderFlags = 0x100 | 0x8;  // flash and pulse
  actor->effectPhase = 7;
  actor->Render(view.view);
  const auto prims = Queued();
  ASSERT_EQ(prims.size(), 3u);  // pulse, sprite, flash
  EXPECT_EQ(prims.back()->vertices[0].diffuse, 0xFFFFFFFFu);

  renderer.ClearLists();
  mode.picks.clear();
  actor->renderFlags = 0;
  actor->pos = {0, 0, 4000};  // far off to the side of the view
  actor->screenX = -1;
  actor->Render(view.view);
  EXPECT_TRUE(Queued().empty());
  EXPECT_TRUE(mode.picks.empty());
  EXPECT_NE(actor->screenX, -1);  // the screen position still follows
}

}  // namespace
}  // namespace actortest
