// Sprites as quads on the null renderer: the clip's rectangle (mirrored or
// not), the shadow, colours, the special passes' extra quads, culling and the
// pick record handed on after a drawing.
#include "ActorFixture.h"

#include <cmath>

#include "platform/WallClock.h"
#include "script/ChampionMonster.h"
#include "world/view/SmallObjects.h"
#include "fakes/world/actors/ActorPortsFakes.h"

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

// A copy of another actor stands or lies as its source did when it was made:
// its quads are sorted with the source's depths, which differ between a lying
// and a standing sprite.
TEST_F(SpriteDraw, AnActorsCopyIsSortedAsItsSourceLies) {
  float top[2] = {}, bottom[2] = {};
  for (uint8_t lying : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(lying));
    TestActor* source = Drawn("body", 30 + lying);
    source->perspectiveDepth = lying;
    renderer.ClearLists();
    source->RenderSprite(view.view, 1, 0.0f);
    ASSERT_EQ(Queued().size(), 1u);
    top[lying] = Queued()[0]->vertices[0].rhw;
    bottom[lying] = Queued()[0]->vertices[2].rhw;
    CHalluNPC copy(Context(), *source);
    copy.SetActRes("body.act");
    copy.SetSprRes("body.spr");
    renderer.ClearLists();
    copy.Render(view.view);
    ASSERT_EQ(Queued().size(), 1u);  // a copy casts no shadow
    EXPECT_FLOAT_EQ(Queued()[0]->vertices[0].rhw, top[lying]);
    EXPECT_FLOAT_EQ(Queued()[0]->vertices[2].rhw, bottom[lying]);
  }
  EXPECT_NE(top[0], top[1]);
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

// A place or size the server's values made infinite or not a number draws
// nothing (its screen rectangle was cast from NaN: undefined, and the
// sanitizer build stopped), and the screen position stays a number.
TEST_F(SpriteDraw, ANonFiniteSizeOrPlaceDrawsNothing) {
  TestActor* actor = Drawn("body");
  actor->drawShadow = 0;
  actor->Render(view.view);
  ASSERT_FALSE(Queued().empty());
  for (float bad : {std::nanf(""), INFINITY}) {
    renderer.ClearLists();
    actor->pos = {0, 0, 0};
    actor->zoom = bad;
    actor->Render(view.view);
    EXPECT_TRUE(Queued().empty()) << bad;
    actor->zoom = 1.0f;
    actor->pos = {bad, 0, 0};
    renderer.ClearLists();
    actor->Render(view.view);
    EXPECT_TRUE(Queued().empty()) << bad;
    EXPECT_LE(std::abs(actor->screenX), kScreenPixelLimit);
  }
}

// The costume switch's client: the flag, the day of the month and the job
// names of the three costume monsters.
class SpriteDrawCostumeClient : public RecordingClient {
 public:
  int32_t CostumeFlag() const override { return flag; }
  int DayOfMonth() const override { return day; }
  std::string JobName(int32_t job) const override { return "c" + std::to_string(job); }
  int32_t flag = 1;
  int day = 1;
};

class SpriteDrawChampions : public FakeActorScripts {
 public:
  const CChampionMonsterMgr* ChampionTable() const override { return &table; }
  CChampionMonsterMgr table;
};

float Width(const RenderPrim* p) { return std::fabs(p->vertices[1].x - p->vertices[0].x); }

TEST_F(SpriteDraw, CostumeSpritesFollowTheDayOfTheMonth) {
  // Each costume monster is as wide as its number says.
  const std::pair<int32_t, int> kMonsters[] = {{1312, 12}, {1389, 14}, {1272, 16}};
  for (const auto& [job, width] : kMonsters) {
    const std::string name = "몬스터/c" + std::to_string(job);
    WriteWalker(folder, name, 8, 1, width, 20);
  }
  SpriteDrawCostumeClient costume;
  services.client = &costume;
  TestActor* actor = Drawn("body");
  const CActRes* ownAct = actor->GetActRes();
  const auto drawnWidth = [&](int costumeSwitch) {
    renderer.ClearLists();
    actor->RenderSprite(view.view, costumeSwitch, 0.0f);
    const auto prims = Queued();
    return prims.size() == 1 ? Width(prims[0]) : -1.0f;
  };
  const float own = drawnWidth(0);
  ASSERT_GT(own, 0.0f);
  // The width each monster's own sprite is drawn at.
  std::map<int32_t, float> monsterWidth;
  TestActor* monster = Drawn("body", 11);
  monster->pos = actor->pos;
  for (const auto& [job, width] : kMonsters) {
    const std::string name = "몬스터\\c" + std::to_string(job);
    monster->SetActRes((name + ".act").c_str());
    monster->SetSprRes((name + ".spr").c_str());
    renderer.ClearLists();
    monster->RenderSprite(view.view, 0, 0.0f);
    ASSERT_EQ(Queued().size(), 1u) << job;
    monsterWidth[job] = Width(Queued()[0]);
  }
  ASSERT_GT(monsterWidth[1272], monsterWidth[1389]);
  ASSERT_GT(monsterWidth[1389], monsterWidth[1312]);
  // Day 1 of 31 (1 % 3) shows class 1389, day 30 class 1312, day 5 class 1272.
  for (const auto& [day, job] : {std::pair{1, 1389}, std::pair{30, 1312}, std::pair{5, 1272}, std::pair{31, 1389}}) {
    costume.day = day;
    EXPECT_FLOAT_EQ(drawnWidth(1), monsterWidth[job]) << "day " << day;
  }
  // The actor's own sprite is kept; without the flag the switch does nothing.
  EXPECT_EQ(actor->GetActRes(), ownAct);
  costume.flag = 0;
  EXPECT_NEAR(drawnWidth(1), own, 0.01f);
}

// The client's own day of the month is the platform calendar's (noon UTC
// keeps the day in every time zone from -11 to +11 hours).
TEST(ActorClientDay, TheDayOfTheMonthIsThePlatformCalendars) {
  platform::FakeWallClock clock(1699963200);  // 2023-11-14 12:00 UTC
  platform::ScopedWallClock scoped(&clock);
  RecordingClient client;  // the day is the base client's own
  EXPECT_EQ(client.DayOfMonth(), 14);
  clock.AdvanceSeconds(17 * 86400);
  EXPECT_EQ(client.DayOfMonth(), 1);
}

TEST_F(SpriteDraw, ChampionClassesAreDrawnAtTheirSize) {
  SpriteDrawChampions champions;
  champions.table.AddItem(1002, 2.0f);
  services.scripts = &champions;
  TestActor* actor = Drawn("body");
  actor->drawShadow = 0;
  // The drawing scale (screenScale follows it).
  const auto drawnScale = [&] {
    renderer.ClearLists();
    actor->Render(view.view);
    EXPECT_EQ(Queued().size(), 1u);
    return actor->screenScale;
  };
  const float own = drawnScale();
  ASSERT_GT(own, 0.0f);
  actor->classId = 1002;
  EXPECT_FLOAT_EQ(drawnScale(), own * 2.0f);
  actor->classId = 1003;  // not listed
  EXPECT_FLOAT_EQ(drawnScale(), own);
}

}  // namespace
}  // namespace actortest

namespace actortest {
namespace {

class Mercenary : public ActorWorld {
 protected:
  Mercenary() {
    world->attr = nullptr;
    view.ResetCamera();
    view.Process();
  }
  // A layer of one 8 x 8 clip whose first motion's anchor is (ax, ay).
  void Layer(const std::string& name, int ax, int ay) {
    restest::SprIndexed image;
    image.w = 8, image.h = 8;
    image.pixels.assign(64, 1);
    folder.Write("sprite/" + name + ".spr", restest::MakeSpr(0x201, {image}, {}, std::vector<uint8_t>(1024, 255)));
    restest::ActSpec act;
    restest::ActMotionSpec motion;
    restest::ActClipSpec clip;
    clip.w = 8, clip.h = 8;
    motion.clips = {clip};
    motion.anchors = {{ax, ay, 0}};
    act.actions.assign(8, {motion});
    act.delays.assign(8, 4.0f);
    folder.Write("sprite/" + name + ".act", restest::MakeAct(act));
  }
  // The left edge of each queued quad, in the order queued.
  std::vector<float> Lefts() const {
    std::vector<std::pair<int, float>> order;
    for (int l = 1; l <= CRenderer::kListCount; ++l)
      for (const auto& [key, p] : renderer.List(static_cast<RenderList>(l)).keyed) order.emplace_back(l, p->vertices[0].x);
    std::vector<float> out;
    for (auto& o : order) out.push_back(o.second);
    return out;
  }
};

TEST_F(Mercenary, ArcherLayersFollowTheirAnchors) {
  Layer("archer", 0, -30);
  Layer("인간족/머리통/여/15_여", 10, 0);  // 6017 % 23 + 1
  Layer("인간족/용병/활용병_활", 0, 0);
  Layer("악세사리/여/여_털모자", -5, 0);
  TestActor* actor = AddActor(10, 6017);
  actor->SetActRes("archer.act");
  actor->SetSprRes("archer.spr");
  actor->pos = {0, 0, 0};
  actor->RenderMercenary(view.view, 6017);
  // Body, head and bow are queued opaque; the headgear translucent after them.
  const std::vector<float> lefts = Lefts();
  ASSERT_EQ(lefts.size(), 4u);  // no glow layer for archers
  // The head sits 10 pixels left of the body (body anchor 0 - head anchor 10),
  // the headgear 15 pixels right of the head (head anchor 10 - its own -5).
  const float head = lefts[1] - lefts[0], bow = lefts[2] - lefts[0], headgear = lefts[3] - lefts[0];
  EXPECT_LT(head, 0.0f);
  EXPECT_FLOAT_EQ(bow, 0.0f);
  EXPECT_NEAR(head / headgear, -2.0f, 1e-3);
  EXPECT_EQ(mode.picks.size(), 4u);
  EXPECT_EQ(actor->drawnFlag, 1);
}

TEST_F(Mercenary, SpinAndBobHelpers) {
  TestActor* actor = AddActor(10, 0);
  float x = 0, y = 0, ox = -1, oy = -1;
  actor->GetSpinOffset(1, x, y, ox, oy);
  EXPECT_EQ(ox, -1.0f);  // without the spin flag nothing moves
  actor->renderFlags = 0x40;
  actor->effectPhase = 18;  // half a turn
  actor->GetSpinOffset(1, x, y, ox, oy);
  // The angle 180 - cos(90) x 180 truncates to 179.
  EXPECT_NEAR(x, 0.70f, 0.01f);
  EXPECT_NEAR(y, 80.0f, 0.01f);
  EXPECT_EQ(oy, y);
  const float before = oy;
  x = y = 0;
  actor->GetSpinOffset(2, x, y, ox, oy);
  EXPECT_NEAR(y, 20.0f, 0.01f);
  EXPECT_EQ(oy, before);  // mode 2 leaves the outputs alone

  actor->state = 0;
  for (int k = 0; k < 15; ++k) actor->GetBobLift();
  EXPECT_EQ(actor->bobAngle, 30);
  EXPECT_EQ(actor->bobLift, 1);
  actor->state = 2;
  actor->GetBobLift();
  EXPECT_EQ(actor->bobLift, 0);
}

}  // namespace
}  // namespace actortest
