// The ring-set, ground-ring and single-sprite routines: on which frames each
// launches, the values its rings start from where they differ by argument,
// and the guards on lasting durations, counts that are not numbers, radius
// parameters and missing skill names.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SkillFixture.h"
#include "effect/skill/TovCalls.h"

namespace {

using effect_test::SkillTest;
using tov_steps::AI;
using tov_steps::AS;

class RingSetRoutinesTest : public SkillTest {
 protected:
  // The effect of the type with a duration, run for the frames given.
  CTovEffect* Run(int32_t type, int32_t duration, int frames, C3dVector target = C3dVector()) {
    CTovEffect* e = Launch(type, nullptr, target);
    EXPECT_NE(e, nullptr) << type;
    if (!e) return nullptr;
    e->SetDuration(duration);
    Step(frames);
    return e;
  }
  // One call of the routine on a counting effect at the frame; the primitive
  // it launched last (null: none).
  CEffectPrim* Call(const char* routine, std::initializer_list<TovArg> args, int32_t frame = 0,
                    int32_t duration = 100, C3dVector target = C3dVector()) {
    CTovEffect* e = Bare(duration);
    e->frameCount = frame;
    e->targetPos = target;
    e->lastPrim = nullptr;
    last = e;
    tov_steps::CallRoutine(*e, routine, args);
    return e->lastPrim;
  }
  CTovEffect* last = nullptr;
  // The primitives of one effect of a kind.
  std::vector<CEffectPrim*> PrimsOf(const CTovEffect* e, int32_t kind) const {
    std::vector<CEffectPrim*> out;
    for (CEffectPrim* p : PrimsOfKind(kind))
      if (p->Owner() == e) out.push_back(p);
    return out;
  }
};

TEST_F(RingSetRoutinesTest, EachRoutineLaunchesOnItsOwnFrames) {
  struct Row {
    int32_t type;
    int32_t kind;
    int firstFrame;  // the frame of the first launch
    size_t countAfter;  // how many are alive after the frames run
    int frames;
  };
  const Row rows[] = {
      {318, PRIM_LIGHT_BOXES, 0, 1, 5},       {328, PRIM_ECHO_ICON, 1, 2, 30},
      {334, PRIM_FRAMED_SQUARE, 0, 1, 5},     {366, PRIM_SHOCK_SPOKES, 0, 5, 5},
      {374, PRIM_LIGHT_BOX, 0, 2, 5},         {416, PRIM_UPRIGHT_DIAMOND, 0, 1, 5},
      {437, PRIM_FORWARD_ARCS, 0, 1, 5},      {438, PRIM_FORWARD_RING_PULSE, 0, 2, 10},
      {487, PRIM_RIPPLE_RINGS, 1, 2, 5},      {503, PRIM_ECHO_ICON, 1, 2, 30},
      {517, PRIM_SHADED_BOX, 0, 1, 5},        {537, PRIM_FIRE_WALL, 0, 1, 5},
      {557, PRIM_SCROLL_LADDER, 0, 1, 5},     {726, PRIM_GLOW_STACK, 0, 1, 5},
      {942, PRIM_RING_TRAIL, 0, 2, 5},        {222, PRIM_WAVE_RINGS, 0, 1, 5},
      {226, PRIM_ARC_RIBBONS, 0, 1, 5},       {450, PRIM_OPEN_BOX, 0, 1, 5},
      {239, PRIM_RING_COLUMN, 0, 1, 5},       {267, PRIM_PLACED_SPRITE, 0, 1, 5},
      {300, PRIM_LIGHT_RAYS, 0, 2, 5},        {302, PRIM_ANCHORED_SPRITE, 0, 1, 5},
      {303, PRIM_GROUND_STRIPS, 40, 2, 45},   {307, PRIM_PENTA_PRISM, 0, 1, 5},
      {309, PRIM_PULSE_GLOW, 0, 1, 5},        {314, PRIM_FLAME_RING, 0, 1, 5},
      {340, PRIM_FLASH_COLUMN, 100, 1, 105},  {344, PRIM_FLAME_RING, 0, 1, 5},
      {523, PRIM_SHAPE_SPRITE_MODES, 0, 1, 5}, {681, PRIM_SHAPE_SPRITE_MODES, 0, 4, 5},
      {921, PRIM_SPRITE_PARTICLE, 0, 2, 5},
  };
  for (const Row& row : rows) {
    CTovEffect* e = Launch(row.type);
    ASSERT_NE(e, nullptr) << row.type;
    e->SetDuration(400);
    Step(row.firstFrame);
    EXPECT_TRUE(PrimsOf(e, row.kind).empty()) << row.type << " launched before frame " << row.firstFrame;
    Step(row.frames - row.firstFrame);
    EXPECT_EQ(PrimsOf(e, row.kind).size(), row.countAfter) << row.type;
  }
}

TEST_F(RingSetRoutinesTest, RingValuesFollowTheirArguments) {
  // The flash ring's radius by its variant.
  for (auto [variant, radius] : {std::pair{0, 65.0f}, {1, 130.0f}, {10, 40.0f}}) {
    CEffectPrim* p = Call("ShowFullBright", {AI(variant)});
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->ring[0].radius, radius) << variant;
    EXPECT_EQ(p->ring[0].pointFlag[0], variant > 0 ? 1 : 0);
  }
  // Ring sets of kinds 0, 4, 5 wait 24 frames; 2, 3, 6 start at once.
  for (int kind = 0; kind <= 6; ++kind) {
    CEffectPrim* p = Call("LaunchRisingLight", {AS("effect\\alpha_center.tga"), AI(1), AI(kind)});
    ASSERT_NE(p, nullptr);
    const bool atOnce = kind == 2 || kind == 3 || kind == 6;
    for (const PrimRing& r : p->ring) EXPECT_EQ(r.ringFrame, atOnce ? 0 : -24) << kind;
    EXPECT_EQ(p->ring[1].tilt, (kind == 3 ? 7 : 22) + 90) << kind;
  }
  // The letters come 20 frames apart, each its own letter.
  CEffectPrim* letters = Call("ShowAsuraStrike", {AI(1)}, 21);
  ASSERT_NE(letters, nullptr);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(letters->ring[k].pointFlag[0], k);
    EXPECT_EQ(letters->ring[k].ringFrame, -40 - 20 * static_cast<int>(k));
    EXPECT_FLOAT_EQ(letters->ring[k].radius, 24.0f);
  }
  EXPECT_EQ(letters->ring[3].active, 0);
  // The spinning marks by kind: radius, spin, alpha and size; the level kinds
  // (10-12) stand at 360, the others at a random tilt; unknown kinds look like 1.
  struct Mark {
    int kind;
    float radius;
    int spin, alpha;
    float size;
  };
  for (const Mark& m : {Mark{1, 7, 0, 100, 5}, Mark{3, 10, 225, 250, 111}, Mark{4, 12, 0, 200, 4},
                        Mark{11, 28, 0, 200, 10}, Mark{99, 7, 0, 100, 5}}) {
    CEffectPrim* p = Call("LaunchSpinningDisc", {AS("effect\\twirl.bmp"), AI(m.kind)});
    ASSERT_NE(p, nullptr) << m.kind;
    EXPECT_EQ(p->primId, PRIM_FLAT_MODES);
    EXPECT_FLOAT_EQ(p->ring[0].radius, m.radius) << m.kind;
    EXPECT_EQ(p->ring[0].startAngle, m.spin) << m.kind;
    EXPECT_EQ(p->ring[0].alpha, m.alpha) << m.kind;
    EXPECT_FLOAT_EQ(p->size, m.size) << m.kind;
    if (m.kind == 11) {
      EXPECT_EQ(p->ring[0].tilt, 360);
    }
    else EXPECT_LT(p->ring[0].tilt, 360);
    EXPECT_FLOAT_EQ(p->ring[0].pointHeight[4], float(m.kind));
    EXPECT_EQ(p->ring[1].active, 0);
  }
  EXPECT_EQ(Call("LaunchSpinningDisc", {AS("effect\\twirl.bmp"), AI(2)}, 1), nullptr);  // frame 0 only
}

TEST_F(RingSetRoutinesTest, DurationsAreRaisedHeldOrBounded) {
  // The asura letters keep a long duration and raise a short one to 350.
  for (auto [given, kept] : {std::pair{100, 350}, {400, 400}}) {
    Call("ShowAsuraStrike", {AI(0)}, 0, given);
    EXPECT_EQ(last->GetDuration(), kept) << given;
  }
  // Pillars of kinds 10 to 19 hold for the duration less 90, within 0..30000.
  for (auto [duration, hold] : {std::pair{1000, 910}, {99999999, 30000}, {50, 0}}) {
    CEffectPrim* p = Call("LaunchPillarSet", {AS("effect\\ring_blue.tga"), AI(11)}, 0, duration);
    ASSERT_NE(p, nullptr);
    for (const PrimRing& r : p->ring) EXPECT_EQ(r.variant, hold) << duration;
  }
}

TEST_F(RingSetRoutinesTest, ElementSpheresCountOnlyWholeNumbers) {
  struct Row {
    float count;
    size_t spheres;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (Row row : {Row{0.0f, 0}, Row{-3.0f, 0}, Row{nan, 0}, Row{2.9f, 2}, Row{7.5f, 5}, Row{1e9f, 5},
                  Row{std::numeric_limits<float>::infinity(), 5}}) {
    Call("LaunchElementOrb", {AI(3)}, 0, 100, C3dVector(row.count, 0.0f, 0.0f));
    const std::vector<CEffectPrim*> spheres = PrimsOf(last, PRIM_ORBIT_ORB);
    EXPECT_EQ(spheres.size(), row.spheres) << row.count;
    for (const CEffectPrim* p : spheres) EXPECT_TRUE(std::isfinite(p->ring[0].pointHeight[6])) << row.count;
  }
  // Seven and a half: the first two larger, the angles 72 apart.
  Call("LaunchElementOrb", {AI(3)}, 0, 100, C3dVector(7.5f, 0.0f, 0.0f));
  const std::vector<CEffectPrim*> spheres = PrimsOf(last, PRIM_ORBIT_ORB);
  ASSERT_EQ(spheres.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(spheres[i]->ring[0].radius, i < 2 ? 2.0f : 1.0f) << i;
    EXPECT_FLOAT_EQ(spheres[i]->ring[0].pointHeight[6], 72.0f * static_cast<float>(i)) << i;
  }
}

TEST_F(RingSetRoutinesTest, BillboardRadiiTakeTheParameterOnlyAboveZero) {
  struct Row {
    float param;
    float radius;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (Row row : {Row{0.0f, 30.0f}, Row{-5.0f, 30.0f}, Row{nan, 30.0f}, Row{50.0f, 50.0f}}) {
    CTovEffect* e = Bare(100);
    e->param[0] = row.param;
    tov_steps::CallRoutine(*e, "LaunchBillboard", {AS("effect\\glow01.bmp"), AI(14)});
    ASSERT_NE(e->lastPrim, nullptr);
    EXPECT_FLOAT_EQ(e->lastPrim->ring[0].radius, row.radius) << row.param;
  }
  // The status billboards sit at the owner's head, or 30 above the feet
  // for an owner without an act.
  owner->pos = C3dVector(0.0f, -5.0f, 0.0f);
  CEffectPrim* p = Call("LaunchBillboard", {AS("effect\\glow01.bmp"), AI(22)});
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->ring[0].point[2].y, -35.0f);
  EXPECT_FLOAT_EQ(p->ring[0].pointHeight[15], 30.0f);
  EXPECT_EQ(p->ring[0].pointFlag[4], 22);
}

TEST_F(RingSetRoutinesTest, IconRingsShowSkillImagesOrSayOnceThatTheyCannot) {
  // Without a name source: said once.
  Call("ShowItemIcon", {AS(""), AI(1), AI(2)}, 1);
  Call("ShowItemIcon", {AS(""), AI(31), AI(2)}, 31);
  EXPECT_EQ(PrimsOfKind(PRIM_ECHO_ICON).size(), 2u);
  EXPECT_EQ(CountSaid("no skill names"), 1u);
  std::vector<int32_t> asked;
  env.skillIdName = [&](int32_t id) {
    asked.push_back(id);
    return std::string("SKILL_") + std::to_string(id);
  };
  // Kind 2: always skill 2285.
  Call("ShowItemIcon", {AS(""), AI(31), AI(2)}, 31);
  // Kind 0 from frame 1 on: a random skill, 9..20 after an even draw.
  fx.fixedRand = 4;
  CEffectPrim* random = Call("ShowItemIcon", {AS(""), AI(61), AI(0)}, 61);
  ASSERT_NE(random, nullptr);
  EXPECT_FLOAT_EQ(random->ring[0].radius, 5.0f);
  EXPECT_EQ(random->ring[0].pointFlag[4], 4);
  // Frame 0 takes the given texture; off its frame nothing is launched.
  CEffectPrim* given = Call("ShowItemIcon", {AS("effect\\hanmoon1.tga"), AI(0), AI(0)}, 0);
  ASSERT_NE(given, nullptr);
  EXPECT_FLOAT_EQ(given->ring[0].radius, 18.0f);
  EXPECT_EQ(Call("ShowItemIcon", {AS(""), AI(31), AI(0)}, 30), nullptr);
  EXPECT_EQ(asked, (std::vector<int32_t>{2285, 9 + 4 % 12}));
}

TEST_F(RingSetRoutinesTest, CloudRingsLeaveTheLaunchPointAboveTheOwner) {
  owner->pos = C3dVector(100.0f, 0.0f, 100.0f);
  for (auto [type, rise] :
       {std::pair{307, C3dVector(-70.0f, -300.0f, -70.0f)}, {324, C3dVector(-15.0f, -60.0f, -15.0f)}}) {
    CTovEffect* e = Run(type, 100, 3);
    EXPECT_EQ(e->targetPos, C3dVector(100.0f + rise.x, rise.y, 100.0f + rise.z)) << type;
  }
}

TEST_F(RingSetRoutinesTest, SpritesChooseTheirActions) {
  // The launch point straight along +x of the effect, the camera at 0.
  struct Row {
    int kind;
    int rand;
    int action;
  };
  for (Row row : {Row{8, 0, 2}, Row{28, 0, 4}, Row{15, 1, 0}, Row{15, 2, 4}, Row{17, 2, 2}, Row{60, 2, 0},
                  Row{60, 3, 7}, Row{61, 13, 5}, Row{65, 0, 4}, Row{85, 0, 0}}) {
    fx.fixedRand = row.rand;
    CEffectPrim* p = Call("LaunchSpriteEffect", {AI(row.kind)}, 0, 100, C3dVector(50.0f, 0.0f, 0.0f));
    ASSERT_NE(p, nullptr) << row.kind;
    EXPECT_EQ(p->curAction, row.action) << row.kind << " rand " << row.rand;
    EXPECT_EQ(p->life, 100);
  }
  // The tree's random settings, each from its own draw.
  fx.fixedRand = 13;
  CEffectPrim* tree = Call("LaunchSpriteEffect", {AI(61)});
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->frameDelay, 8 + 13 % 3);
  EXPECT_FLOAT_EQ(tree->alpha, 70.0f + 13.0f);
  EXPECT_FLOAT_EQ(tree->size, 0.4f + 0.04f * 2.0f);
  EXPECT_FLOAT_EQ(tree->posAdjust.y, -1.0f);
  EXPECT_EQ(tree->drawFlags, 5);
  EXPECT_EQ(tree->flags, 0u);
  EXPECT_EQ(tree->green, 255);
  EXPECT_EQ(tree->red, 85);
  // Kind 30 waits for frame 30; a kind without a row shows no sprite.
  EXPECT_EQ(Call("LaunchSpriteEffect", {AI(30)}, 0), nullptr);
  EXPECT_NE(Call("LaunchSpriteEffect", {AI(30)}, 30), nullptr);
  CEffectPrim* bare = Call("LaunchSpriteEffect", {AI(45)});
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->Sprite(), nullptr);
  // A lasting sprite effect restarts when its counter comes to the mark,
  // its duration unchanged.
  CEffectPrim* again = Call("LaunchSpriteEffect", {AI(0)}, 99999998, 99999999);
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(last->frameCount, 0);
  EXPECT_EQ(last->GetDuration(), 99999999);
}

}  // namespace
