// Drawing a dressed character: the black silhouette seen while blinded, the
// special-id body alone, another job's sprite in place of the layers, the
// extra passes of one layer quad by the render flags, and the anchor of a
// headgear that ignores the riding state.
#include "PcFixture.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"

namespace actortest {
namespace {

class PcDrawing : public PcWorld {
 protected:
  PcDrawing() {
    world->attr = nullptr;
    view.ResetCamera();
    view.Process();
  }
  // A sprite pair of 40 actions whose motions each hold one clip moved right
  // by 10 pixels a motion (a drawn quad tells which motion it came from).
  void WriteLayer(const std::string& name, int motions = 1, std::vector<std::array<int32_t, 3>> anchors = {},
                  int clips = 1) {
    restest::SprIndexed image;
    image.w = 8, image.h = 16;
    image.pixels.assign(8 * 16, 1);
    std::vector<uint8_t> palette(1024, 0);
    palette[4] = palette[5] = palette[6] = 255;
    folder.Write("sprite/" + name + ".spr", restest::MakeSpr(0x201, {image}, {}, palette));
    restest::ActSpec act;
    for (int a = 0; a < 40; ++a) {
      std::vector<restest::ActMotionSpec> ms;
      for (int m = 0; m < motions; ++m) {
        restest::ActMotionSpec spec;
        restest::ActClipSpec clip;
        clip.x = 10 * m, clip.y = -8, clip.w = 8, clip.h = 16;
        spec.clips.assign(size_t(clips), clip);
        spec.anchors = anchors;
        ms.push_back(spec);
      }
      act.actions.push_back(ms);
      act.delays.push_back(2.0f);
    }
    folder.Write("sprite/" + name + ".act", restest::MakeAct(act));
  }
  // A character of job 4001 with a body and a head, standing at the origin.
  CPc* Dressed(int32_t gid = 7) {
    WriteLayer("body_4001_0_0_0");
    WriteLayer("head_0_5");
    CPc* pc = AddPc(gid);
    pc->SetAppearance(4001, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0);
    pc->pos = {0, 0, 0};
    Stand(pc);
    return pc;
  }
  static void Stand(CPc* pc) {
    pc->state = 0;
    pc->baseAction = 0;
    pc->curAction = 0;
    pc->curMotion = 0;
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
  static float CentreX(const RenderPrim* p) { return (p->vertices[0].x + p->vertices[1].x) / 2; }
};

TEST_F(PcDrawing, BlindedPlayerSeesHiddenCharactersAsBlackSilhouettes) {
  struct Case {
    bool blinded;
    uint8_t shown;
    uint32_t option;
    size_t prims;  // body and head, or nothing
    bool black;
  };
  const Case cases[] = {
      {false, 1, 0, 2, false},     // plain drawing
      {false, 0, 0, 0, false},     // out of view: nothing drawn
      {true, 0, 0, 2, true},       // blinded: the hidden character as a silhouette
      {true, 0, 0x40, 0, false},   // ... unless it is hidden by its option
      {true, 1, 0, 2, false},      // visible and in view: drawn normally
  };
  for (const Case& c : cases) {
    renderer.ClearLists();
    client.statuses.clear();
    if (c.blinded) client.statuses = {{12, 0}, {184, 1}};
    CPc* pc = Dressed();
    pc->isShown = c.shown;
    pc->option = c.option;
    pc->Render(view.view);
    const auto prims = Queued();
    ASSERT_EQ(prims.size(), c.prims) << c.blinded << int(c.shown) << c.option;
    for (const RenderPrim* p : prims) EXPECT_EQ(p->vertices[0].diffuse & 0xFFFFFFu, c.black ? 0u : 0xFFFFFFu);
    world->ClearObjects();
  }
}

TEST_F(PcDrawing, SpecialCharacterDrawsTheBodyAloneWhileTheMotionExists) {
  CPc* pc = Dressed();
  pc->isPickable = 1;
  pc->RenderSpecialCharacter(view.view);
  ASSERT_EQ(Queued().size(), 1u);  // no head
  EXPECT_NEAR(CentreX(Queued()[0]), 320.0f, 2.0f);
  ASSERT_EQ(mode.picks.size(), 1u);
  EXPECT_EQ(mode.picks[0].id, 7u);
  // A motion index beyond the action's motions draws nothing.
  renderer.ClearLists();
  pc->curMotion = 1;
  pc->RenderSpecialCharacter(view.view);
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(pc->screenX, 320);
}

TEST_F(PcDrawing, AnotherJobsSpriteReplacesTheLayersAndTheDeadHoldTheLastFrame) {
  WriteLayer("mob_1002", 3);
  CPc* pc = Dressed();
  pc->SetOverrideJob(1002, 0);
  ASSERT_EQ(pc->LayerActName(kLayerBody), "sprite\\mob_1002.act");
  Stand(pc);
  pc->Render(view.view);
  ASSERT_EQ(Queued().size(), 1u);  // the monster's clip, no head
  const float first = CentreX(Queued()[0]);
  // Dead: action 32's last frame (two motions further right), whatever is played.
  renderer.ClearLists();
  pc->state = 3;
  pc->curAction = 3;
  pc->Render(view.view);
  ASSERT_EQ(Queued().size(), 1u);
  EXPECT_GT(CentreX(Queued()[0]), first + 5.0f);
  // Faded other players keep 0x46 of alpha.
  renderer.ClearLists();
  pc->otherPlayer = 1;
  pc->Render(view.view);
  ASSERT_EQ(Queued().size(), 1u);
  EXPECT_EQ(Queued()[0]->vertices[0].diffuse >> 24, 0x46u);
}

TEST_F(PcDrawing, LayerPassesByRenderFlag) {
  CPc* pc = Dressed();
  const uint32_t palette[256] = {};
  ActClip clip;
  struct Case {
    uint32_t flags;
    int layer;
    int calls;
    int blend;
    size_t extra;       // extra quads drawn over all calls
    uint32_t colour;    // the quad's colour after the passes
    float drop;         // how far the quad moved down
  };
  const float u = 400.0f / mode.CameraDistance();
  const Case cases[] = {
      {0x1, 2, 1, 5, 0, 0xFFFFFFFFu, 0.0f},      // glowing head and headgears
      {0x1, 5, 1, 257, 0, 0xFFFFFFFFu, 0.0f},    // ... not the weapon
      {0x2, 5, 1, 5, 0, 0xFFFFFFFFu, 0.0f},      // glowing weapon
      {0x4, 5, 4, 257, 2, 0xFFFFFFFFu, 0.0f},    // a weapon copy every other frame
      {0x8, 0, 1, 257, 2, 0xFFFFFFFFu, 0.0f},    // two enlarged glow copies
      {0x8 | 0x10000, 0, 1, 257, 0, 0xFFFFFFFFu, 0.0f},  // not while sinking
      {0x8, 5, 1, 257, 0, 0xFFFFFFFFu, 0.0f},    // nor on the weapon
      {0x100000, 0, 1, 5, 0, 0x1E373737u, 60.0f * u},     // sunk body: dark and lower
      {0x100000, 1, 1, 257, 0, 0xFFFFFFFFu, 60.0f * u},   // the head only lower
  };
  for (const Case& c : cases) {
    renderer.ClearLists();
    pc->renderFlags = c.flags;
    pc->layerToggle = 0;
    SpriteQuad quad;
    quad.left = 300, quad.right = 340, quad.top = 200, quad.bottom = 240;
    quad.colour = 0xFFFFFFFFu;
    quad.bottomDepth = quad.topDepth = 0.5f;
    quad.image = pc->GetLayerSpr(kLayerBody)->GetImage(0, 0);
    ScreenRect rect{300, 200, 340, 240};
    int blend = 257;
    for (int k = 0; k < c.calls; ++k) pc->RenderLayerPasses(quad, rect, clip, c.layer, palette, blend);
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << " layer " << c.layer);
    EXPECT_EQ(blend, c.blend);
    EXPECT_EQ(Queued().size(), c.extra);
    EXPECT_EQ(quad.colour, c.colour);
    EXPECT_FLOAT_EQ(quad.top, 200.0f + c.drop);
  }
  // Blinded and looking at a hidden character: no pass at all.
  client.statuses = {{184, 0}};
  pc->isShown = 0;
  pc->renderFlags = 0x1 | 0x8;
  SpriteQuad quad;
  ScreenRect rect;
  int blend = 257;
  renderer.ClearLists();
  pc->RenderLayerPasses(quad, rect, clip, 0, palette, blend);
  EXPECT_EQ(blend, 257);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(PcDrawing, LayerAnchorOffsetAgainstThePlainBody) {
  WriteLayer("body_4001_1_0_0", 1, {{0, -40, 0}});
  WriteLayer("body_4002_1_0_0", 1, {{0, -40, 1}});
  ActMotion head;
  head.clips.resize(2);
  head.anchors = {{0, -30, 0}};
  ActMotion oneClip = head;
  oneClip.clips.resize(1);
  CResMgr* res = &folder.Resources();
  struct Case {
    const ActMotion* motion;
    int32_t job;
    int action;
    int want;
  };
  const Case cases[] = {
      {&head, 4001, 0, -10},     // body anchor y - head anchor y
      {&head, 4002, 0, 0},       // anchors of different kinds
      {&head, 4003, 0, 0},       // no body file
      {&oneClip, 4001, 0, 0},    // a motion without a second clip
      {nullptr, 4001, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetLayerAnchorOffset(&looks, res, c.motion, c.action, 0, c.job, 1, 0), c.want) << c.job;
  EXPECT_EQ(GetLayerAnchorOffset(nullptr, res, &head, 0, 0, 4001, 1, 0), 0);
}

}  // namespace
}  // namespace actortest
