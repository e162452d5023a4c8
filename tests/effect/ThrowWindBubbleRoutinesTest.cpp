// The routines of thrown items and magic circles, of wind and water, and of
// the bubble and music circles: how many primitives each launches in its
// frame window, the durations the circles raise, and the values that come
// from outside (the server's parameters, the launch vector, the level) held
// to sound ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SkillFixture.h"
#include "effect/skill/TovCalls.h"
#include "effect/skill/TovDispatch.h"
#include "effect/skill/TovRoutines.h"
#include "world/actors/Pc.h"
#include "world/view/SmallObjects.h"

namespace {

using effect_test::SkillTest;
using tov_steps::AF;
using tov_steps::AI;
using tov_steps::AS;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class ThrowWindBubbleRoutinesTest : public SkillTest {
 protected:
  // An effect of the type, lasting long enough, run for the frames.
  CTovEffect* Run(int32_t type, int frames, int level = 0) {
    CTovEffect* e = Launch(type, nullptr, C3dVector(30.0f, 0.0f, 40.0f));
    e->SetDuration(1000);
    e->level = level;
    Step(frames);
    return e;
  }
  // An empty world with a new owner (a player character when asked).
  void FreshOwner(bool pc = false) {
    world->ClearObjects();
    std::unique_ptr<CGameActor> actor = pc ? std::make_unique<CPc>(objects) : std::make_unique<CGameActor>(objects);
    actor->gid = kOwner;
    owner = world->AddActor(std::move(actor));
  }
};

TEST_F(ThrowWindBubbleRoutinesTest, EachLaunchesItsCountInItsFrameWindow) {
  struct Row {
    int32_t type;
    int frames;
    int32_t kind;
    size_t count;
    int level;
  };
  const Row rows[] = {
      {522, 3, PRIM_DART_BURST, 100, 0},         // a hundred pieces on frame 0 only
      {969, 30, PRIM_MUSIC_NOTES, 12, 0},        // four on frames 0, 10 and 20
      {1594, 30, PRIM_MUSIC_NOTES, 6, 0},        // two on each of them
      {624, 8, PRIM_ROLLING_SQUARE, 5, 0},       // one on each of frames 0 to 4
      {621, 3, PRIM_HOMING_SQUARE_SPREAD, 0, 0}, // level 0: none
      {621, 3, PRIM_HOMING_SQUARE_SPREAD, 3, 3}, // one per level
      {621, 3, PRIM_HOMING_SQUARE_SPREAD, 0, -4},
      {573, 2, PRIM_DRIFT_MOTES, 80, 0},
      {349, 2, PRIM_RISING_BUBBLES, 40, 0},      // wide falls drop 40
      {352, 2, PRIM_RISING_BUBBLES, 20, 0},      // narrow ones 20
      {543, 90, PRIM_SCATTER_GLOWS, 21, 0},      // frames 0, 4, ..., 80
      {546, 130, PRIM_SCATTER_GLOWS, 21, 0},     // frames 40, 44, ..., 120
      {388, 10, PRIM_PENTA_BEAM, 4, 0},          // frames 0 to 3
      {393, 12, PRIM_PENTA_BEAM, 9, 0},          // frames 0 to 8
      {520, 20, PRIM_GLIDE_GLOW, 5, 0},          // frames 0, 3, 6, 9, 12
      {346, 2, PRIM_HALO, 5, 0},
      {409, 2, PRIM_SLIDING_WAVE, 8, 0},
      {754, 250, PRIM_RING_BURST_COLUMN, 3, 0},  // frames 0, 100, 200
      {754, 70, PRIM_FLAME_RING, 3, 0},          // the walls of frames 0, 30 and 60
      {883, 70, PRIM_FLAME_RING, 2, 0},          // no third wall
      {836, 2, PRIM_GROUND_STRIPES, 8, 0},
      {1409, 2, PRIM_GROUND_STRIPES, 8, 0},
      {618, 25, PRIM_RISING_PETALS, 20, 0},      // frames 0 to 19
      {713, 2, PRIM_BLINK_LIGHTS, 1, 0},
      {829, 2, PRIM_SPIN_SQUARES, 3, 0},
      {650, 2, PRIM_CIRCLING_SPARKS, 0, 0},
      {651, 2, PRIM_CIRCLING_SPARKS, 10, 0},
  };
  for (const Row& row : rows) {
    FreshOwner();
    Run(row.type, row.frames, row.level);
    EXPECT_EQ(PrimsOfKind(row.kind).size(), row.count) << "type " << row.type << " level " << row.level;
  }
}

TEST_F(ThrowWindBubbleRoutinesTest, StonePiecesShakeTheViewAndLiveTheirOwnLife) {
  CTovEffect* e = Run(522, 1);
  EXPECT_EQ(mode.messages.size(), 1u);
  EXPECT_EQ(mode.messages.at(0).first, 122);
  for (const CEffectPrim* p : PrimsOfKind(PRIM_DART_BURST)) {
    EXPECT_EQ(p->life, 250);
    EXPECT_EQ(p->fadeStart, 240);
    EXPECT_GE(p->dirPitch, 60.0f);
    EXPECT_LT(p->dirPitch, 100.0f);
  }
  EXPECT_EQ(e->GetDuration(), 1000);
}

TEST_F(ThrowWindBubbleRoutinesTest, CirclesRaiseTheirDurationOnTheFirstFrame) {
  struct Row {
    int32_t type;
    int32_t duration;
  };
  for (const Row& row : {Row{830, 100}, Row{831, 120}, Row{880, 100}, Row{1286, 120}, Row{903, 120}}) {
    CTovEffect* e = Launch(row.type);
    e->SetDuration(10);
    Step();
    EXPECT_EQ(e->GetDuration(), row.duration) << row.type;
  }
  // The bubble top's second call (start alpha 25) is kind 0: its circle has size 0.
  CTovEffect* e = Bare();
  tov_steps::CallRoutine(*e, "ShowBubbleTop", {AI(45), AS(""), AI(1)});
  const CEffectPrim* first = e->lastPrim;
  tov_steps::CallRoutine(*e, "ShowBubbleTop", {AI(25), AS(""), AI(0)});
  const CEffectPrim* second = e->lastPrim;
  ASSERT_TRUE(first && second && first != second);
  EXPECT_FLOAT_EQ(first->size, 4.0f);
  EXPECT_EQ(first->ring[0].alpha, 180);
  EXPECT_FLOAT_EQ(second->size, 0.0f);
  EXPECT_EQ(second->ring[3].alpha, 25);
  EXPECT_EQ(second->texCount, 27);
}

TEST_F(ThrowWindBubbleRoutinesTest, TheOrbCountFromTheLaunchVectorIsBounded) {
  struct Row {
    float x;
    size_t count;
  };
  const Row rows[] = {{0.0f, 0}, {-3.0f, 0}, {kNaN, 0}, {0.5f, 0}, {2.0f, 2},
                      {7.9f, 5}, {1e30f, 5}, {std::numeric_limits<float>::infinity(), 0}};
  for (const Row& row : rows) {
    FreshOwner();
    CTovEffect* e = Bare();
    e->targetPos.x = row.x;
    tov_steps::CallRoutine(*e, "ShowFreezeCircle", {AI(3)});
    const std::vector<CEffectPrim*> orbs = PrimsOfKind(PRIM_FREEZE_CIRCLE);
    ASSERT_EQ(orbs.size(), row.count) << row.x;
    for (const CEffectPrim* p : orbs) EXPECT_TRUE(std::isfinite(p->ring[0].pointHeight[6])) << row.x;
    if (row.x == 7.9f) {
      EXPECT_FLOAT_EQ(orbs[1]->ring[0].pointHeight[6], 360.0f / 7.9f);
    }
  }
}

// The orbs and sprites launched by their effect types carry the rings their
// effect gives them: the light-and-ice orbs (833) one orb ring and four
// blades started 20 frames apart; the eight small sprites (901, 923, 941)
// two launches of four directions 45 degrees apart with the kind's motion;
// the element spheres (735, 1135) their kind, size and orbit.
TEST_F(ThrowWindBubbleRoutinesTest, OrbsAndSpritesTakeTheRingsOfTheirEffect) {
  FreshOwner();
  Run(833, 2);
  const std::vector<CEffectPrim*> orbs = PrimsOfKind(PRIM_FREEZE_CIRCLE);
  ASSERT_EQ(orbs.size(), 5u);  // the launch vector's x is 30: at most five
  for (size_t j = 0; j < orbs.size(); ++j) {
    const CEffectPrim& p = *orbs[j];
    // The orbit angles, 360 / 30 apart (each has since moved alike).
    EXPECT_FLOAT_EQ(p.ring[0].pointHeight[6] - orbs[0]->ring[0].pointHeight[6], 12.0f * static_cast<float>(j)) << j;
    EXPECT_EQ(p.texCount, 2);
    EXPECT_EQ(p.drawFlags, 5);
    const PrimRing& orb = p.ring[0];
    EXPECT_EQ(orb.active, 1);
    EXPECT_FLOAT_EQ(orb.pointHeight[7], -15.0f);
    EXPECT_FLOAT_EQ(orb.pointHeight[10], 0.0f);
    EXPECT_FLOAT_EQ(orb.radius, 1.0f);
    EXPECT_EQ(orb.pointFlag[0], 1);
    for (int k = 0; k < 4; ++k) {
      const PrimRing& blade = p.ring[static_cast<size_t>(k)];
      EXPECT_EQ(blade.tilt, 200) << k;
      EXPECT_GE(blade.arcSpan, 0) << k;
      EXPECT_LT(blade.arcSpan, 360) << k;
    }
    EXPECT_EQ(p.ring[1].active, 0);
  }
  // Counted from the launch frame: the blades' frames are 0, -20, -40, -60
  // plus the frame the orb has stepped.
  const int stepped = orbs[0]->ring[0].ringFrame;
  for (int k = 1; k < 4; ++k) EXPECT_EQ(orbs[0]->ring[static_cast<size_t>(k)].ringFrame, stepped - 20 * k) << k;

  struct Sprite {
    int32_t type;
    uint8_t motion;
  };
  // A sprite primitive without its sprite file ends in its first step: the
  // type's own calls are made on frames 0 to 2 and the launches read at once.
  for (const Sprite s : {Sprite{901, 0}, Sprite{923, 1}, Sprite{941, 4}}) {
    const TovRow row = FindTovRow(s.type);
    ASSERT_EQ(row.calls.size(), 1u) << s.type;
    CTovEffect* e = Bare(2000);
    std::vector<CEffectPrim*> sprites;
    for (int f = 0; f < 3; ++f) {
      e->frameCount = f;
      const size_t before = e->Prims().size();
      SkillRoutines::Built().Call(row.calls[0], *e, &notes);
      if (e->Prims().size() > before) sprites.push_back(e->Prims().back());
    }
    ASSERT_EQ(sprites.size(), 2u) << s.type << ": frames 0 and 1 only";
    for (size_t f = 0; f < 2; ++f) {
      const CEffectPrim& p = *sprites[f];
      EXPECT_EQ(p.primId, PRIM_SPRITE_SPREAD);
      EXPECT_EQ(p.life, 2000) << s.type;
      EXPECT_EQ(p.drawFlags, 5) << s.type;
      EXPECT_NE(p.flags & 0x200u, 0u) << s.type;
      EXPECT_EQ(p.frameDelay, 4) << s.type;
      EXPECT_EQ(p.loop, 0) << s.type;
      for (int k = 0; k < 4; ++k) {
        const PrimRing& r = p.ring[static_cast<size_t>(k)];
        const int spin = (4 * static_cast<int>(f) + k) * 45;
        EXPECT_EQ(r.active, 1);
        EXPECT_EQ(r.startAngle, spin) << s.type << " " << f << " " << k;
        EXPECT_FLOAT_EQ(r.pointHeight[0], 0.3f);
        EXPECT_EQ(r.pointFlag[0], s.motion) << s.type;
        EXPECT_FLOAT_EQ(r.point[0].y, -5.0f);
        EXPECT_NEAR(r.point[0].x, 5.0f * std::cos(spin * 3.14159265f / 180.0f), 1e-3f) << spin;
        EXPECT_NEAR(r.point[0].z, 5.0f * std::sin(spin * 3.14159265f / 180.0f), 1e-3f) << spin;
      }
    }
  }

  struct Sphere {
    int32_t type;
    float radius;
    uint8_t variant;
    int32_t textures;
  };
  for (const Sphere s : {Sphere{735, 6.0f, 10, 1}, Sphere{1135, 1.0f, 1, 1}}) {
    FreshOwner();
    CTovEffect* e = Launch(s.type, nullptr, C3dVector(4.0f, 0.0f, 0.0f));
    e->SetDuration(1000);
    Step(2);
    const std::vector<CEffectPrim*> spheres = PrimsOfKind(PRIM_ORBIT_ORB);
    ASSERT_EQ(spheres.size(), 4u) << s.type;
    for (size_t i = 0; i < spheres.size(); ++i) {
      const PrimRing& r = spheres[i]->ring[0];
      EXPECT_EQ(r.active, 1);
      EXPECT_FLOAT_EQ(r.radius, s.radius) << s.type;
      EXPECT_EQ(r.pointFlag[0], s.variant) << s.type;
      EXPECT_FLOAT_EQ(r.pointHeight[7], -15.0f) << s.type;
      EXPECT_EQ(spheres[i]->texCount, s.textures) << s.type;
      if (s.type == 1135) {
        // 360 / 4 apart (each has since moved alike).
        EXPECT_FLOAT_EQ(r.pointHeight[6] - spheres[0]->ring[0].pointHeight[6], 90.0f * static_cast<float>(i)) << i;
      }
      else {
        EXPECT_GE(r.pointHeight[6], 0.0f);
        EXPECT_LT(r.pointHeight[6], 360.0f);
      }
    }
  }
}

TEST_F(ThrowWindBubbleRoutinesTest, ServerParametersOutsideTheirRangeGiveTheDefaults) {
  // The drawn magic circle's radius (kinds 4 and 14).
  for (auto [param, radius] : {std::pair{0.0f, 40.0f}, {-1.0f, 40.0f}, {kNaN, 40.0f}, {25.0f, 25.0f}}) {
    CTovEffect* e = Bare();
    e->param[0] = param;
    tov_steps::CallRoutine(*e, "LaunchMagicCircle", {AS("effect\\x.bmp"), AI(14)});
    ASSERT_NE(e->lastPrim, nullptr);
    EXPECT_FLOAT_EQ(e->lastPrim->ring[0].radius, radius) << param;
    EXPECT_FLOAT_EQ(e->lastPrim->size, 111.0f);
  }
  // The placed pictures: radius below 5 gives 20, an angle outside 0..360 gives 45.
  struct Place {
    float radius, angle;
    float wantRadius;
    int wantAngle;
  };
  const Place places[] = {{kNaN, kNaN, 20, 45}, {3, -1, 20, 45}, {30, 360, 30, 45}, {5, 90.7f, 5, 90}};
  for (const Place& p : places) {
    for (const char* routine : {"ShowTorchSet", "LaunchTwoImageFlash"}) {
      CTovEffect* e = Bare();
      e->param[0] = p.radius;
      e->param[1] = p.angle;
      if (routine[0] == 'S')
        tov_steps::CallRoutine(*e, routine, {AS(""), AI(2), AI(0)});
      else
        tov_steps::CallRoutine(*e, routine, {AS("effect\\a.tga"), AS("effect\\b.tga"), AI(0)});
      ASSERT_NE(e->lastPrim, nullptr) << routine;
      EXPECT_FLOAT_EQ(e->lastPrim->ring[0].radius, p.wantRadius) << routine << " " << p.radius;
      EXPECT_EQ(e->lastPrim->ring[0].startAngle, p.wantAngle) << routine << " " << p.angle;
    }
  }
  // The waterfall's mode byte: a value that does not fit a byte gives 0.
  for (auto [param, mode] : {std::pair{7.9f, 7}, {kNaN, 0}, {300.0f, 0}, {-2.0f, 0}}) {
    CTovEffect* e = Bare();
    e->param[0] = param;
    tov_steps::CallRoutine(*e, "ShowWaterfallA", {AS(""), AI(0), AI(1), AI(0)});
    ASSERT_NE(e->lastPrim, nullptr);
    EXPECT_EQ(e->lastPrim->ring[2].pointFlag[2], mode) << param;
    EXPECT_FLOAT_EQ(e->lastPrim->ring[2].radius, 20.0f);
  }
}

TEST_F(ThrowWindBubbleRoutinesTest, WindBurstShiftsEachStepAndThePotionsFollowThePlayer) {
  owner->pos = C3dVector(10.0f, 0.0f, 20.0f);
  CTovEffect* e = Bare();
  const float shifts[5][2] = {{0, 0}, {5, 0}, {-5, 0}, {0, 5}, {0, -5}};
  for (int f = 0; f < 6; ++f) {
    e->lastPrim = nullptr;
    e->frameCount = f;
    tov_steps::CallRoutine(*e, "LaunchWindRelease", {AS("effect\\270.tga")});
    if (f == 5) {
      EXPECT_EQ(e->lastPrim, nullptr);
      break;
    }
    ASSERT_NE(e->lastPrim, nullptr) << f;
    EXPECT_FLOAT_EQ(e->lastPrim->ring[0].point[0].x, 10.0f + shifts[f][0]) << f;
    EXPECT_FLOAT_EQ(e->lastPrim->ring[0].point[0].z, 20.0f + shifts[f][1]) << f;
  }
  fx.playerPosition = C3dVector(500.0f, 0.0f, -500.0f);
  CTovEffect* potions = Bare();
  for (int n = 0; n < 80; ++n) {
    tov_steps::CallRoutine(*potions, "ShowPotionThrow", {AI(2)});
    ASSERT_NE(potions->lastPrim, nullptr);
    EXPECT_LE(std::fabs(potions->lastPrim->ring[1].point[0].x - 500.0f), 80.0f);
    EXPECT_LE(std::fabs(potions->lastPrim->ring[1].point[0].z + 500.0f), 80.0f);
  }
  EXPECT_EQ(potions->pos, fx.playerPosition);
}

TEST_F(ThrowWindBubbleRoutinesTest, AfterImagesKeepTheirColourAndComeEveryPeriod) {
  struct Row {
    int32_t type;
    C3dVector colour;
    size_t copies;  // in 41 frames
  };
  for (const Row& row : {Row{617, C3dVector(155, 155, 255), 3}, Row{752, C3dVector(225, 225, 255), 5}}) {
    FreshOwner(true);
    auto alive = [this] {
      size_t n = 0;
      for (CGameObject* o : world->objects) n += dynamic_cast<CBlurPC*>(o) != nullptr;
      return n;
    };
    CTovEffect* e = Run(row.type, 0);
    size_t births = 0;
    for (int frame = 0; frame < 41; ++frame) {
      const size_t before = alive();
      Step();
      births += alive() > before;
    }
    EXPECT_EQ(e->pos, row.colour) << row.type;
    EXPECT_EQ(births, row.copies) << row.type;
    e->frameCount = 9998;
    Step();
    EXPECT_EQ(e->frameCount, 1) << row.type;  // restarted at 0, then counted
  }
}

TEST_F(ThrowWindBubbleRoutinesTest, OpenBlueRingsStayWhereLaunched) {
  struct Row {
    int32_t type;
    float stepY;
    int16_t hold;
    float firstRadius;
  };
  for (const Row& row : {Row{552, 0.0f, 0, 3.4f}, Row{552, -2.0f, 0, 2.4f}, Row{1205, 0.0f, 99, 3.4f}}) {
    FreshOwner();
    owner->pos = C3dVector(1.0f, 0.0f, 1.0f);
    CTovEffect* e = Launch(row.type);
    e->SetDuration(100);
    e->stepVec.y = row.stepY;
    const C3dVector launched = e->pos;
    owner->pos = C3dVector(50.0f, 0.0f, 50.0f);
    Step(3);
    EXPECT_EQ(e->pos, launched) << row.type;
    const std::vector<CEffectPrim*> rings = PrimsOfKind(PRIM_POINT_RING_WALL);
    ASSERT_EQ(rings.size(), 1u) << row.type;
    EXPECT_EQ(rings[0]->ring[0].variant, row.hold) << row.type;
    EXPECT_EQ(rings[0]->ring[2].variant, row.hold) << row.type;
    EXPECT_EQ(rings[0]->ring[3].active, 0) << row.type;
    EXPECT_FLOAT_EQ(rings[0]->ring[0].radius, row.firstRadius) << row.type;
  }
}

}  // namespace
