// Drawing a dressed character: the black silhouette seen while blinded, the
// special-id body alone, another job's sprite in place of the layers, the
// extra passes of one layer quad by the render flags, and the anchor of a
// headgear that ignores the riding state, the head's orc face and the
// headgears that hide the head or follow its motions.
#include "PcFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/MessageBox.h"
#include "platform/Rand.h"
#include "resource/ActRes.h"
#include "world/actors/ActorVisualPorts.h"
#include "resource/SprRes.h"
#include "world/view/SmallObjects.h"
#include "fakes/world/actors/ActorVisualPortsFakes.h"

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
                  int clips = 1, int width = 8) {
    restest::SprIndexed image;
    image.w = width, image.h = 16;
    image.pixels.assign(size_t(width) * 16, 1);
    std::vector<uint8_t> palette(1024, 0);
    palette[4] = palette[5] = palette[6] = 255;
    folder.Write("sprite/" + name + ".spr", restest::MakeSpr(0x201, {image}, {}, palette));
    restest::ActSpec act;
    for (int a = 0; a < 40; ++a) {
      std::vector<restest::ActMotionSpec> ms;
      for (int m = 0; m < motions; ++m) {
        restest::ActMotionSpec spec;
        restest::ActClipSpec clip;
        clip.x = 10 * m, clip.y = -8, clip.w = width, clip.h = 16;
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
    WriteLayer("head_0_5", 1, {}, 2);  // the head's picture is its second clip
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
  static float Width(const RenderPrim* p) { return std::fabs(p->vertices[1].x - p->vertices[0].x); }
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

// A dressed character's size factor (which places its gauges and name and
// sizes its layers) is its perspective scale over the screen's sprite height
// reference, 1.34 at a height of 768 and in proportion to the height beside;
// the special-id body takes the same.
TEST_F(PcDrawing, TheSizeFactorFollowsTheScreensSpriteHeightReference) {
  const struct {
    int width, height;
  } screens[] = {{1024, 768}, {1600, 900}, {640, 480}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height);
    renderer.SetSize(screen.width, screen.height);
    CPc* pc = Dressed();
    float sx = 0, sy = 0, rhw = 0;
    renderer.ProjectPoint(pc->pos, view.view, &sx, &sy, &rhw);
    const float expected = renderer.GetPerspectiveScale(rhw) / (float(screen.height) * 1.34f / 768.0f);
    for (bool special : {false, true}) {
      renderer.ClearLists();
      pc->screenScale = 0;
      if (special) pc->RenderSpecialCharacter(view.view);
      else pc->Render(view.view);
      EXPECT_FLOAT_EQ(pc->screenScale, expected) << special;
    }
    world->ClearObjects();
  }
  renderer.SetSize(640, 480);
}

TEST_F(PcDrawing, CopiesOfASpecialCharacterDrawItsBodyAlone) {
  struct SpecialClient : RecordingClient {
    bool IsSpecialCharacterId(uint32_t id) const override { return id == 7; }
  } special;
  special.accountId = client.accountId;
  services.client = &special;
  for (const int32_t id : {7, 8}) {  // the special id, and another
    CPc* source = Dressed(id);
    for (int kind = 0; kind < 2; ++kind) {
      renderer.ClearLists();
      std::unique_ptr<CPc> copy;
      if (kind == 0) copy = std::make_unique<CBlurPC>(Context(), *source);
      else copy = std::make_unique<CHalluPC>(Context(), *source);
      copy->Render(view.view);
      EXPECT_EQ(Queued().size(), id == 7 ? 1u : 2u) << id << " " << kind;  // the body alone, or body and head
    }
    world->ClearObjects();
  }
  services.client = &client;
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
  looks.fadeOthers = true;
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

// A character's after-images spread at their own scale (4 x the phase x a
// twentieth of the height) and its jitter moves each edge by at most 5 units
// (a plain object's by up to 10).
TEST_F(PcDrawing, ACharactersAfterImagesAndJitterKeepTheirOwnSpread) {
  CPc* pc = Dressed();
  const uint32_t palette[256] = {};
  ActClip clip;
  const auto passes = [&](uint32_t flags, SpriteQuad& quad) {
    renderer.ClearLists();
    pc->renderFlags = flags;
    pc->effectPhase = 2;
    quad.left = 300, quad.right = 340, quad.top = 200, quad.bottom = 240;
    quad.colour = 0xFFFFFFFFu;
    quad.bottomDepth = quad.topDepth = 0.5f;
    quad.image = pc->GetLayerSpr(kLayerBody)->GetImage(0, 0);
    ScreenRect rect{300, 200, 340, 240};
    int blend = 257;
    pc->RenderLayerPasses(quad, rect, clip, kLayerBody, palette, blend);
  };
  SpriteQuad quad;
  passes(0x1000, quad);
  std::vector<float> centres;
  for (const RenderPrim* p : Queued()) centres.push_back(CentreX(p));
  std::sort(centres.begin(), centres.end());
  ASSERT_EQ(centres.size(), 4u);
  // f = 4 x 2 x (0.05 x 40) = 16: right, left, and two copies moved up and down.
  const float middle = centres[1];
  for (float& centre : centres) centre -= middle;
  EXPECT_EQ(centres, (std::vector<float>{-16.0f, 0.0f, 0.0f, 16.0f}));

  const float u = 400.0f / mode.CameraDistance();
  float widest = 0.0f;
  platform::SRand(7);
  for (int k = 0; k < 200; ++k) {
    passes(0x2000, quad);
    for (float moved : {quad.left - 300.0f, quad.right - 340.0f, quad.top - 200.0f, quad.bottom - 240.0f})
      widest = std::max(widest, std::fabs(moved));
  }
  EXPECT_FLOAT_EQ(widest, 5.0f * u) << "each edge moves by up to five units";
}

TEST_F(PcDrawing, SinkingAndRisingMoveTheTopAndFade) {
  CPc* pc = Dressed();
  const uint32_t palette[256] = {};
  ActClip clip;
  const float u = 400.0f / mode.CameraDistance();
  struct Case {
    uint32_t flags;
    int step;      // the sinking phase or the rising byte
    float drop;    // how far the top came down, in pass units
    uint32_t alpha;
  };
  const Case cases[] = {
      {0x10000, 0, 0, 255},    {0x10000, 5, 100, 155},  {0x10000, 13, 260, 0},  {0x10000, 40, 800, 0},
      {0x10000, -2, -40, 255},  // a phase below 0 lifts and stays opaque
      {0x20000, 0, 500, 0},    {0x20000, 9, 320, 0},    {0x20000, 10, 300, 0},  // fading in from step 10 ...
      {0x20000, 11, 280, 17},  {0x20000, 20, 100, 170}, {0x20000, 25, 0, 255},  // ... to opaque at 25
      {0x20000, 30, 0, 255},   // the top never goes above its place
  };
  for (const Case& c : cases) {
    renderer.ClearLists();
    pc->renderFlags = c.flags;
    pc->effectPhase = c.flags == 0x10000 ? static_cast<int16_t>(c.step) : 0;
    pc->blinkPhase = c.flags == 0x20000 ? static_cast<uint8_t>(c.step) : 0;
    SpriteQuad quad;
    quad.left = 300, quad.right = 340, quad.top = 200, quad.bottom = 240;
    quad.colour = 0xFF80FFFFu;
    ScreenRect rect{300, 200, 340, 240};
    int blend = 257;
    pc->RenderLayerPasses(quad, rect, clip, kLayerBody, palette, blend);
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << std::dec << " step " << c.step);
    EXPECT_NEAR(quad.top, 200.0f + c.drop * u, 0.01f);
    EXPECT_FLOAT_EQ(quad.bottom, 240.0f);
    EXPECT_EQ(quad.colour >> 24, c.alpha);
    EXPECT_EQ(quad.colour & 0xFFFFFFu, 0x80FFFFu);
    EXPECT_TRUE(Queued().empty());
  }
}

class PcDrawFootprintVisuals : public FakeActorVisuals {
 public:
  uint64_t LaunchEffectAt(const C3dVector& at, int32_t effect, int32_t life, int32_t angle) override {
    launched.push_back({effect, at.x, life, angle});
    return 1;
  }
  struct Launch {
    int32_t effect;
    float x;
    int32_t life, angle;
  };
  std::vector<Launch> launched;
};

TEST_F(PcDrawing, FootprintsAlternateAlongTheMoveAndOnlyInLogicFrames) {
  PcDrawFootprintVisuals visuals;
  services.visuals = &visuals;
  CPc* pc = Dressed();
  pc->isShown = 0;  // the footprints do not need the character drawn
  // Kind 1 (option bit 14): prints at counts 12 and 24, left then right,
  // each at the current place and turned along the move (+x: 0 + 135).
  pc->option = 1u << 14;
  for (int frame = 1; frame <= 48; ++frame) {
    pc->pos.x += 1.0f;
    pc->Render(view.view);
  }
  ASSERT_EQ(visuals.launched.size(), 4u);
  const int32_t sides[4] = {326, 327, 326, 327};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(visuals.launched[k].effect, sides[k]) << k;
    EXPECT_FLOAT_EQ(visuals.launched[k].x, 12.0f * static_cast<float>(k + 1)) << k;
    EXPECT_EQ(visuals.launched[k].life, 333) << k;
    EXPECT_EQ(visuals.launched[k].angle, 135) << k;
  }
  // Moving toward -z: the table's cosine of 90 degrees lies a hair above 0,
  // so the move reads 360 - 91, and the print 269 + 135 - 360 = 44; standing
  // still leaves none, but the count goes on.
  visuals.launched.clear();
  for (int frame = 0; frame < 12; ++frame) {
    pc->pos.z -= 1.0f;
    pc->Render(view.view);
  }
  for (int frame = 0; frame < 12; ++frame) pc->Render(view.view);
  ASSERT_EQ(visuals.launched.size(), 1u);
  EXPECT_EQ(visuals.launched[0].angle, 44);
  // A drawing without a due logic frame does not count.
  visuals.launched.clear();
  pc->footStep = 11;
  mode.frames = 0;
  pc->pos.x += 5.0f;
  pc->Render(view.view);
  EXPECT_TRUE(visuals.launched.empty());
  mode.frames = 1;
  pc->Render(view.view);
  EXPECT_EQ(visuals.launched.size(), 1u);
  // Kind 2 (render flag 0x8000): counts 7 and 14, only while the limit byte
  // is above 7; a count out of range restarts.
  visuals.launched.clear();
  pc->option = 0;
  for (uint8_t limit : {7, 8}) {
    pc->footStep = -5;
    pc->footprintLimit = limit;
    for (int frame = 0; frame < 15; ++frame) {
      pc->renderFlags = 0x8000;
      pc->pos.z += 1.0f;
      pc->Render(view.view);
    }
  }
  ASSERT_EQ(visuals.launched.size(), 2u);
  EXPECT_EQ(visuals.launched[0].effect, 447);
  EXPECT_EQ(visuals.launched[1].effect, 448);
  services.visuals = nullptr;
}

TEST_F(PcDrawing, OtherPlayersFadeWhileTheSwitchIsOnButNotThePlayer) {
  CPc* other = Dressed(7);
  CPc* own = Dressed(static_cast<int32_t>(client.accountId));
  other->Render(view.view);
  EXPECT_EQ(other->otherPlayer, 0);
  looks.fadeOthers = true;
  renderer.ClearLists();
  other->Render(view.view);
  own->Render(view.view);
  EXPECT_EQ(other->otherPlayer, 1);
  EXPECT_EQ(own->otherPlayer, 0);
  std::vector<uint32_t> alphas;
  for (const RenderPrim* p : Queued()) alphas.push_back(p->vertices[0].diffuse >> 24);
  ASSERT_EQ(alphas.size(), 4u);
  EXPECT_EQ(std::count(alphas.begin(), alphas.end(), 70u), 2);  // the other's body and head
  EXPECT_EQ(std::count(alphas.begin(), alphas.end(), 255u), 2);
}

TEST_F(PcDrawing, AnotherJobsSpriteKeepsTheTallestBarHeight) {
  WriteLayer("mob_1002", 3);
  CPc* pc = Dressed();
  pc->SetOverrideJob(1002, 0);
  Stand(pc);
  pc->Render(view.view);
  ASSERT_EQ(Queued().size(), 1u);
  const RenderPrim* p = Queued()[0];
  const int32_t quarter = static_cast<int32_t>((p->vertices[2].y - p->vertices[0].y) / 4.0f);
  EXPECT_GT(quarter, 0);
  EXPECT_EQ(pc->barHeight, quarter);
  pc->barHeight = quarter + 10;  // a taller one stays
  pc->Render(view.view);
  EXPECT_EQ(pc->barHeight, quarter + 10);
  pc->barHeight = -1;  // a value not above 0 is replaced
  pc->Render(view.view);
  EXPECT_EQ(pc->barHeight, quarter);
}

TEST_F(PcDrawing, TheHeadIsTheOrcFaceOrHiddenUnderASpecialHeadgear) {
  // Quads are told apart by their image widths: 8 for the body, head and
  // headgear ('n'), 16 for the orc face ('w'); "orcface_doram" is not in the folder.
  WriteLayer("acc_0_5");
  WriteLayer("acc_0_331", 1, {}, 2);  // a special headgear's picture is its second clip
  WriteLayer("acc_0_2171", 1, {}, 2);
  WriteLayer("이팩트/orcface", 1, {}, 2, 16);
  WriteLayer("body_4217_0_0_0");
  struct Case {
    int32_t job;
    uint32_t option;
    int32_t acc1, acc3;
    std::string widths;  // sorted
  };
  const Case cases[] = {
      {4001, 0, 0, 0, "nn"},          // body and head
      {4001, 0, 5, 0, "nnn"},         // a plain headgear over them
      {4001, 0, 331, 0, "nn"},        // a special one: body and headgear, no head
      {4001, 0, 0, 2171, "nn"},       // ... also in the third slot
      {4001, 0x800, 0, 0, "nw"},      // option bit 11: the orc face is the head
      {4001, 0x800, 331, 0, "nn"},    // ... hidden like any head
      {4217, 0x800, 0, 0, "n"},       // a Doram job's face is its own file, missing here
      {4217, 0, 0, 0, "nn"},
  };
  for (const Case& c : cases) {
    renderer.ClearLists();
    CPc* pc = Dressed();
    pc->SetAppearance(c.job, 0, 5, 0, 0, c.acc1, 0, c.acc3, 0, 0, 0);
    ASSERT_EQ(pc->accessory1, c.acc1);
    pc->option = c.option;
    Stand(pc);
    pc->Render(view.view);
    const auto prims = Queued();
    ASSERT_FALSE(prims.empty()) << c.job << " " << c.option << " " << c.acc1;
    float unit = Width(prims[0]);
    for (const RenderPrim* p : prims) unit = std::min(unit, Width(p));
    std::string widths;
    for (const RenderPrim* p : prims) widths += Width(p) > unit * 1.5f ? 'w' : 'n';
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(widths, c.widths) << c.job << " " << c.option << " " << c.acc1 << " " << c.acc3;
    world->ClearObjects();
  }
}

TEST_F(PcDrawing, AHeadgearWithAWholeMultipleOfTheHeadsMotionsFollowsTheHead) {
  struct Case {
    int headMotions, headgearMotions;
    int shown;  // the headgear's motion while the character shows motion 3
  };
  const Case cases[] = {
      {4, 8, 6},  // twice the head's motions: twice the motion
      {4, 12, 9},
      {4, 6, 3},  // not a whole multiple
      {4, 4, 3},  // as many
      {8, 4, 3},  // fewer
  };
  for (const Case& c : cases) {
    renderer.ClearLists();
    WriteLayer("body_4001_0_0_0", 12);
    WriteLayer("head_0_5", c.headMotions, {}, 2);
    WriteLayer("acc_0_7", c.headgearMotions);
    folder.Resources().UnloadAllUnlocked();
    CPc* pc = AddPc(7);
    pc->SetAppearance(4001, 0, 5, 0, 0, 7, 0, 0, 0, 0, 0);
    pc->pos = {0, 0, 0};
    Stand(pc);
    pc->motionStartTime = platform::GetTickMs();  // the first frame of each motion
    // The centres of the leftmost and the rightmost quad at a motion.
    auto spread = [&](int motion) {
      renderer.ClearLists();
      pc->curMotion = motion;
      pc->Render(view.view);
      const auto prims = Queued();
      EXPECT_EQ(prims.size(), 3u) << c.headgearMotions;
      float least = prims.empty() ? 0 : CentreX(prims[0]), most = least;
      for (const RenderPrim* p : prims) least = std::min(least, CentreX(p)), most = std::max(most, CentreX(p));
      return std::pair{least, most};
    };
    // Body and head stand at the motion shown (one step to the right a
    // motion); the headgear lies a step further right for each motion beyond it.
    const float step = spread(3).first - spread(2).first;
    ASSERT_GT(step, 0.0f);
    const auto [least, most] = spread(3);
    EXPECT_NEAR((most - least) / step, float(c.shown - 3), 0.05f) << c.headMotions << " " << c.headgearMotions;
    world->ClearObjects();
  }
}

// The five layers of the order tests, told apart by their widths.
class PcLayerOrder : public PcDrawing {
 protected:
  PcLayerOrder() {
    WriteLayer("body_4001_0_0_0", 1, {}, 1, 8);
    WriteLayer("head_0_5", 1, {}, 2, 10);
    WriteLayer("acc_0_5", 1, {}, 1, 12);
    WriteLayer("acc_0_6", 1, {}, 1, 14);
    WriteLayer("acc_0_7", 1, {}, 1, 16);
  }
  // A layer-order file giving layer 0 (the body) and layer 1 (the head)
  // these priorities in every action: the layer of priority 1 takes the
  // first pair position, the layer of priority 0 the second.
  void WriteImf(const std::string& name, int32_t layer0, int32_t layer1) {
    std::vector<uint8_t> out;
    auto word = [&](int32_t v) {
      for (int k = 0; k < 4; ++k) out.push_back(uint8_t(uint32_t(v) >> (8 * k)));
    };
    const float version = 1.01f;
    int32_t bits = 0;
    std::memcpy(&bits, &version, 4);
    word(bits), word(0), word(1);
    for (int32_t answer : {layer0, layer1}) {
      word(40);
      for (int a = 0; a < 40; ++a) word(1), word(answer), word(0), word(0);
    }
    folder.Write("imf/" + name, out);
  }
  // The quads in drawing order (each queued quad lies a step nearer than the
  // one before), by layer: b body, h head, 1-3 the headgears, g the garment.
  std::string Order() const {
    auto prims = Queued();
    std::sort(prims.begin(), prims.end(),
              [](const RenderPrim* a, const RenderPrim* b) { return a->vertices[0].rhw < b->vertices[0].rhw; });
    float unit = 1e9f;
    for (const RenderPrim* p : prims) unit = std::min(unit, Width(p));
    std::string out;
    for (const RenderPrim* p : prims) {
      const int w = int(std::lround((Width(p) - 1.0f) / (unit - 1.0f) * 8.0f));  // widths are w x scale + 1
      out += w <= 9 ? 'b' : w <= 11 ? 'h' : w <= 13 ? '1' : w <= 15 ? '2' : w <= 17 ? '3' : 'g';
    }
    return out;
  }
  // Which draw list a quad of the given layer letter went to.
  RenderList ListOf(char layer) const {
    for (int l = 1; l <= CRenderer::kListCount; ++l) {
      const auto& list = renderer.List(static_cast<RenderList>(l));
      std::vector<const RenderPrim*> prims(list.prims.begin(), list.prims.end());
      for (const auto& [key, p] : list.keyed) prims.push_back(p);
      for (const RenderPrim* p : prims)
        if (std::string(1, layer) == OrderOf(p)) return static_cast<RenderList>(l);
    }
    return static_cast<RenderList>(0);
  }
  std::string OrderOf(const RenderPrim* p) const {
    float unit = 1e9f;
    for (const RenderPrim* q : Queued()) unit = std::min(unit, Width(q));
    const int w = int(std::lround((Width(p) - 1.0f) / (unit - 1.0f) * 8.0f));  // widths are w x scale + 1
    return std::string(1, w <= 9 ? 'b' : w <= 11 ? 'h' : w <= 13 ? '1' : w <= 15 ? '2' : w <= 17 ? '3' : 'g');
  }
};

TEST_F(PcLayerOrder, QuadsDrawByPriorityWithTheHeadgearPlacesRemapped) {
  WriteImf("body_first.imf", 1, 0);
  struct Case {
    const char* imf;
    std::map<int32_t, int> priorities;  // by view id (5, 6, 7: headgears 1 to 3)
    const char* order;
  };
  const Case cases[] = {
      // Without a layer-order file the head's place comes first: the body's
      // place draws the third headgear and the first headgear's place the
      // body; the first and third headgears change places (3 before 1).
      {"", {}, "hb321"},
      // A scripted -1 drops the quad; a quad without a view id takes the
      // number of queued quads + 1 (the body's 3 after the head and the
      // third headgear), behind a scripted 2 queued before it.
      {"", {{5, 1}, {6, -1}, {7, 2}}, "h13b"},
      // The body before the head: no swap.
      {"body_first.imf", {}, "bh321"},
  };
  for (const Case& c : cases) {
    renderer.ClearLists();
    looks.priorities = c.priorities;
    CPc* pc = AddPc(7);
    pc->SetAppearance(4001, 0, 5, 0, 0, 5, 6, 7, 0, 0, 0);
    pc->imfName = c.imf;
    pc->pos = {0, 0, 0};
    Stand(pc);
    pc->Render(view.view);
    EXPECT_EQ(Order(), c.order) << c.imf << " " << c.priorities.size();
    world->ClearObjects();
  }
}

TEST_F(PcLayerOrder, TheGarmentGoesBehindOrInFrontOfTheBodyAndOnTopWhenTheScriptSaysSo) {
  WriteLayer("robe_0_9", 1, {}, 1, 20);
  looks.existing = {"robe_0_9.act", "robe_0_9.spr"};
  struct Case {
    bool onTop, topLayer;
    const char* first;   // the first frame (no body drawn before: no garment behind it)
    const char* second;
  };
  const Case cases[] = {
      {true, false, "hbg1", "hbg1"},   // in front of the body, right after it
      {true, true, "hb1g", "hb1g"},    // the top layer: priority 400, after everything
      {false, false, "hb1", "ghb1"},   // behind the body, once the body was drawn
  };
  for (const Case& c : cases) {
    looks.robeOnTop = c.onTop;
    looks.topLayers.clear();
    if (c.topLayer) looks.topLayers.insert(9);
    looks.alphas = {{9, 128}};
    CPc* pc = AddPc(7);
    pc->SetAppearance(4001, 0, 5, 0, 0, 5, 0, 0, 0, 0, 0);
    pc->robe = 9;
    pc->isHelmRobe = 0;
    pc->pos = {0, 0, 0};
    Stand(pc);
    for (const char* want : {c.first, c.second}) {
      renderer.ClearLists();
      pc->Render(view.view);
      EXPECT_EQ(Order(), want) << c.onTop << c.topLayer;
    }
    for (const RenderPrim* p : Queued())
      if (OrderOf(p) == "g") {
        EXPECT_EQ(p->vertices[0].diffuse >> 24, 128u) << "the item's alpha";
      }
    world->ClearObjects();
  }
}

// A garment whose files the data lack is left out without a word: no box,
// the rest of the character drawn as without it; a garment with only one of
// its two files is left out alike.
TEST_F(PcLayerOrder, AGarmentTheDataLackIsNotDrawnNorReported) {
  WriteLayer("robe_0_9", 1, {}, 1, 20);
  platform::RecordingMessageBoxSink boxes;
  for (const char* present : {"", "robe_0_9.act", "robe_0_9.spr"}) {
    SCOPED_TRACE(present);
    looks.existing = {present};
    CPc* pc = AddPc(7);
    pc->SetAppearance(4001, 0, 5, 0, 0, 5, 0, 0, 0, 0, 0);
    pc->robe = 12;  // robe_0_12: nowhere in the data
    if (*present) pc->robe = 9;
    pc->isHelmRobe = 0;
    pc->pos = {0, 0, 0};
    Stand(pc);
    for (int frame = 0; frame < 2; ++frame) {
      renderer.ClearLists();
      pc->Render(view.view);
      EXPECT_EQ(Order(), "hb1") << frame;
    }
    world->ClearObjects();
  }
  for (const platform::MessageBoxRequest& box : boxes.Boxes())
    EXPECT_EQ(box.text.find("robe"), std::string::npos) << box.text;
}

// While a character spins, its head is drawn on a wide circle around its
// place and takes the head's place along, the headgears ride the moved head
// on a narrow circle of their own, and the body stays where it is.
TEST_F(PcLayerOrder, ASpinningCharactersHeadAndHeadgearsCircleAndTheBodyStays) {
  CPc* pc = AddPc(7);
  pc->SetAppearance(4001, 0, 5, 0, 0, 5, 0, 0, 0, 0, 0);
  pc->pos = {0, 0, 0};
  Stand(pc);
  auto centres = [&] {
    renderer.ClearLists();
    pc->Render(view.view);
    std::map<std::string, std::pair<float, float>> out;
    for (const RenderPrim* p : Queued()) {
      float x = 0, y = 0;
      for (int k = 0; k < 4; ++k) x += p->vertices[k].x / 4, y += p->vertices[k].y / 4;
      out[OrderOf(p)] = {x, y};
    }
    return out;
  };
  const auto still = centres();
  const float stillHead = pc->headAnchor[1];
  pc->renderFlags |= 0x40;
  pc->effectPhase = 18;  // half a turn: the spin angle is 179
  const auto spun = centres();
  ASSERT_EQ(still.size(), 3u);
  ASSERT_EQ(spun.size(), 3u);
  auto shift = [&](const std::string& layer) {
    return std::pair{spun.at(layer).first - still.at(layer).first, spun.at(layer).second - still.at(layer).second};
  };
  EXPECT_NEAR(shift("b").first, 0.0f, 1e-3f);
  EXPECT_NEAR(shift("b").second, 0.0f, 1e-3f);
  // The head: 40 x (sin 179, 1 - cos 179) = (0.7, 80.0); the headgear: the
  // head's place (0, 79) and 10 x the same, (0.17, 99.0).
  const float head = shift("h").second, headgear = shift("1").second;
  EXPECT_GT(head, 0.0f);
  EXPECT_NEAR(head / headgear, 79.99f / 99.0f, 0.005f);
  EXPECT_NEAR(shift("h").first / head, 0.698f / 79.99f, 0.002f);
  EXPECT_NEAR(pc->headAnchor[1] - stillHead, 79.0f, 1e-3f);
  world->ClearObjects();
}

// The garment's on-top question names to the newer layer tables the
// displayed job (mapped for the alternate body), to the older ones the job the
// character has.
TEST_F(PcLayerOrder, TheGarmentQuestionNamesTheJobItsLayerTablesKnow) {
  looks.alternateJobs = {{22, 122}};
  const struct {
    bool newer, alternate;
    int32_t asked;
  } kCases[] = {{true, false, 22}, {true, true, 122}, {false, false, 4001}, {false, true, 4001}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.newer << c.alternate);
    looks.newLayerTable = c.newer;
    looks.robeJobsAsked.clear();
    CPc* pc = AddPc(7);
    pc->job = 4001;
    pc->option = 1u << 12;  // drawn as the form job 22
    pc->alternateBody = c.alternate ? 1 : 0;
    pc->robe = 9;
    ASSERT_EQ(pc->GetDisplayJob(), 22);
    pc->QueryRobeOnTop();
    ASSERT_EQ(looks.robeJobsAsked.size(), 1u);
    EXPECT_EQ(looks.robeJobsAsked[0], c.asked);
    world->ClearObjects();
  }
}

TEST_F(PcLayerOrder, ClipsAndRenderFlagsByLayerAndPass) {
  // Flags 257 go to the list below the sprites, 17 to the alpha-tested one,
  // 1 to the sprites, or on a two-pass map to the list drawn after both passes.
  struct Case {
    int32_t acc3;
    int pass, option;
    RenderList body, head, third;
    uint8_t twoPass = 0;
  };
  const Case cases[] = {
      {7, 0, 0, RenderList::BelowSprites, RenderList::BelowSprites, RenderList::Sprites},
      {185, 0, 0, RenderList::BelowSprites, RenderList::BelowSprites, RenderList::AlphaTested},
      {7, 1, 2, RenderList::AlphaTested, RenderList::AlphaTested, RenderList::Sprites},  // the blur copy
      {7, 1, 1, RenderList::BelowSprites, RenderList::BelowSprites, RenderList::Sprites},
      {7, 0, 0, RenderList::BelowSprites, RenderList::BelowSprites, RenderList::TwoPassMapSprites, 1},
      {185, 0, 0, RenderList::BelowSprites, RenderList::BelowSprites, RenderList::AlphaTested, 1},
  };
  WriteLayer("acc_0_185", 1, {}, 1, 16);
  for (const Case& c : cases) {
    renderer.ClearLists();
    renderer.SetTwoPass(c.twoPass);
    CPc* pc = AddPc(7);
    pc->SetAppearance(4001, 0, 5, 0, 0, 0, 0, c.acc3, 0, 0, 0);
    pc->pos = {0, 0, 0};
    Stand(pc);
    pc->RenderBodyLayers(view.view, c.pass, c.option);
    ASSERT_EQ(Queued().size(), 3u) << c.acc3;
    EXPECT_EQ(ListOf('b'), c.body) << c.acc3 << " " << c.pass << c.option;
    EXPECT_EQ(ListOf('h'), c.head) << c.acc3 << " " << c.pass << c.option;
    EXPECT_EQ(ListOf('3'), c.third) << c.acc3 << " " << c.pass << c.option << " two-pass " << int(c.twoPass);
    world->ClearObjects();
  }
  renderer.SetTwoPass(0);
  // The shield draws every clip, a headgear its first, the head and a
  // special headgear their second; a head without a second picture hides
  // the headgears.
  struct Count {
    int headClips, accClips, shieldClips;
    int32_t acc1;
    size_t quads;
  };
  const Count counts[] = {
      {2, 3, 3, 5, 1 + 1 + 1 + 3},  // body, head, one headgear clip, three shield clips
      {1, 1, 1, 5, 1 + 0 + 0 + 1},  // no head picture: no head, no headgear
      {2, 1, 1, 331, 1 + 0 + 0 + 1},  // a special headgear of one clip: nothing of it, and no head
      {2, 2, 1, 331, 1 + 0 + 1 + 1},  // ... of two clips: its second
  };
  for (const Count& c : counts) {
    renderer.ClearLists();
    WriteLayer("head_0_5", 1, {}, c.headClips, 10);
    WriteLayer("acc_0_5", 1, {}, c.accClips, 12);
    WriteLayer("acc_0_331", 1, {}, c.accClips, 12);
    WriteLayer("held", 1, {}, c.shieldClips, 8);
    folder.Resources().UnloadAllUnlocked();
    CPc* pc = AddPc(7);
    pc->SetAppearance(4001, 0, 5, 0, 0, c.acc1, 0, 0, 0, 0, 0);
    pc->SetLayerAct(kLayerShield, "held.act");
    pc->SetLayerSpr(kLayerShield, "held.spr");
    pc->pos = {0, 0, 0};
    Stand(pc);
    pc->baseAction = pc->curAction = 32;  // a weapon action
    pc->Render(view.view);
    EXPECT_EQ(Queued().size(), c.quads) << c.headClips << " " << c.accClips << " " << c.acc1;
    world->ClearObjects();
  }
}

TEST_F(PcDrawing, ADoramsLayersMoveByTheScriptsOffsetForTheirDirection) {
  WriteLayer("body_4217_0_0_0");
  WriteLayer("head_0_5", 1, {}, 2);
  struct Case {
    int action, headDir;
    int direction;  // asked of the script
  };
  const Case cases[] = {{0, 0, 0}, {0, 2, 7}, {7, 1, 0}, {3, 1, 4}, {3, 2, 2}};
  for (const Case& c : cases) {
    float centres[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      renderer.ClearLists();
      looks.doramAsked.clear();
      looks.doramOffset[0] = k == 0 ? 0 : 20;
      CPc* pc = AddPc(7);
      pc->SetAppearance(4217, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0);
      pc->pos = {0, 0, 0};
      Stand(pc);
      pc->curAction = c.action;
      pc->headDir = c.headDir;
      pc->Render(view.view);
      ASSERT_EQ(Queued().size(), 2u);
      ASSERT_FALSE(looks.doramAsked.empty());
      EXPECT_EQ(looks.doramAsked[0][1], c.direction) << c.action << " " << c.headDir;
      centres[k] = CentreX(Queued()[0]);
      world->ClearObjects();
    }
    // The offset moves every layer right.
    EXPECT_GT(centres[1], centres[0] + 5.0f) << c.action;
  }
}

TEST_F(PcDrawing, TheSecondWeaponLayersEventNameIsTheCharactersEventText) {
  struct Case {
    const char* event;
    const char* text;
  };
  const Case cases[] = {{"swing", "swing"}, {"attack.wav", ""}};
  for (const Case& c : cases) {
    restest::SprIndexed image;
    image.w = 8, image.h = 16;
    image.pixels.assign(8 * 16, 1);
    std::vector<uint8_t> palette(1024, 255);
    folder.Write("sprite/light_ev.spr", restest::MakeSpr(0x201, {image}, {}, palette));
    restest::ActSpec act;
    for (int a = 0; a < 40; ++a) {
      restest::ActMotionSpec motion;
      restest::ActClipSpec clip;
      clip.w = 8, clip.h = 16;
      motion.clips = {clip};
      motion.eventId = 0;
      act.actions.push_back({motion});
      act.delays.push_back(2.0f);
    }
    act.events = {c.event};
    folder.Write("sprite/light_ev.act", restest::MakeAct(act));
    folder.Resources().UnloadAllUnlocked();
    CPc* pc = Dressed();
    pc->SetLayerAct(kLayerLight, "light_ev.act");
    pc->SetLayerSpr(kLayerLight, "light_ev.spr");
    pc->baseAction = pc->curAction = 32;
    pc->Render(view.view);
    EXPECT_EQ(pc->eventTextFlag, 1) << c.event;
    EXPECT_STREQ(pc->eventText, c.text);
    world->ClearObjects();
  }
}

TEST_F(PcDrawing, ShieldAndWeaponLayersSkippedByJobAndRidingBody) {
  WriteLayer("held");
  struct Case {
    int32_t job;
    uint8_t alternate;
    int layer;
    size_t prims;  // body, head and the held layer, or without it
  };
  const Case cases[] = {
      {4001, 0, kLayerShield, 3}, {4086, 0, kLayerShield, 2}, {4087, 0, kLayerShield, 2},
      {4112, 0, kLayerShield, 2}, {4001, 0, kLayerWeapon, 3}, {4086, 0, kLayerWeapon, 3},
      {4001, 1, kLayerWeapon, 2}, {4001, 1, kLayerLight, 2},  {4001, 1, kLayerShield, 3},
  };
  for (const Case& c : cases) {
    renderer.ClearLists();
    CPc* pc = Dressed();
    pc->SetLayerAct(c.layer, "held.act");
    pc->SetLayerSpr(c.layer, "held.spr");
    pc->job = c.job;
    pc->alternateBody = c.alternate;
    pc->baseAction = pc->curAction = 32;  // a weapon action
    pc->Render(view.view);
    EXPECT_EQ(Queued().size(), c.prims) << c.job << " " << int(c.alternate) << " " << c.layer;
    world->ClearObjects();
  }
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
