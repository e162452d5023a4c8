// The casting circle, the sky weather particles and the cast-circle company
// (petals, thrown items, flash bursts): what each launches on which frame,
// the values its particles start from, and the guards on zero distances.
#include <gtest/gtest.h>

#include <cmath>

#include "SkillFixture.h"
#include "effect/skill/TovCalls.h"
#include "effect/skill/TovLaunchers.h"
#include "effect/skill/TovRoutines.h"

namespace {

using effect_test::SkillTest;

class CastRoutinesTest : public SkillTest {};

TEST_F(CastRoutinesTest, CastingRingsTwiceOnFrameZeroStartAtTheirAlphas) {
  CTovEffect* e = Bare(100);
  owner->pos = C3dVector(4.0f, 0.0f, 2.0f);
  CEffectPrim* first = tov_steps::LaunchCastingRings(*e, 45, "effect\\ring_yellow.tga", 1);
  CEffectPrim* second = tov_steps::LaunchCastingRings(*e, 25, "effect\\ring_yellow.tga", 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The argument is the alpha of the last ring, and each ring before it is 45 higher: 25 gives 25
  // + 3 * 45 = 160, then 115, 70 and 25.
  const int16_t alphas[2][4] = {{180, 135, 90, 45}, {160, 115, 70, 25}};
  // The start angles go round in quarter turns from 180 and wrap at 360, so the third ring starts
  // at 0.
  const int16_t spins[4] = {180, 270, 0, 90};
  for (int c = 0; c < 2; ++c) {
    const CEffectPrim* p = c == 0 ? first : second;
    EXPECT_EQ(p->primId, PRIM_CASTING_RINGS);
    EXPECT_EQ(p->life, 100);
    EXPECT_FLOAT_EQ(p->size, 8.0f);
    for (int k = 0; k < 4; ++k) {
      const PrimRing& r = p->ring[static_cast<size_t>(k)];
      EXPECT_EQ(r.alpha, alphas[c][k]) << c << k;
      EXPECT_EQ(r.startAngle, spins[k]);
      EXPECT_EQ(r.ringFrame, 0);
      EXPECT_FLOAT_EQ(r.height, 20.0f - static_cast<float>(k));
      EXPECT_FLOAT_EQ(r.radius, 4.1f);
      EXPECT_EQ(r.variant, 1);
    }
  }
  EXPECT_EQ(e->pos, owner->pos);
  // Another frame only follows the owner.
  e->frameCount = 1;
  // The owner moves again first, since otherwise the position left from frame 0 would pass the
  // check without any following.
  owner->pos = C3dVector(9.0f, 0.0f, 9.0f);
  EXPECT_EQ(tov_steps::LaunchCastingRings(*e, 45, "effect\\ring_yellow.tga", 1), nullptr);
  EXPECT_EQ(e->pos, owner->pos);
  // A short effect is raised to 56 frames and its rings start dark, 5 frames apart.
  CTovEffect* shortCast = Bare(30);
  CEffectPrim* dark = tov_steps::LaunchCastingRings(*shortCast, 45, "effect\\ring_white.tga", 22);
  ASSERT_NE(dark, nullptr);
  EXPECT_EQ(shortCast->GetDuration(), 56);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(dark->ring[static_cast<size_t>(k)].alpha, 0);
    // The rings start at frames 0, -5, -10 and -15, all still at alpha 0, unlike the long cast
    // above, whose rings start at frame 0 with their full alphas.
    EXPECT_EQ(dark->ring[static_cast<size_t>(k)].ringFrame, -5 * k);
    EXPECT_FLOAT_EQ(dark->ring[static_cast<size_t>(k)].height, 15.0f - static_cast<float>(k));
  }
  // Sizes: kinds the table lacks give 5.
  const std::pair<int, int> sizes[] = {{0, 5}, {2, 5}, {3, 10}, {6, 12}, {20, 24}, {23, 27}, {48, 48}, {7, 5}, {99, 5}};
  for (auto [kind, size] : sizes) EXPECT_EQ(tov_steps::CastingRingSize(kind), size) << kind;
}

TEST_F(CastRoutinesTest, TheGroundCastingCircleStandsOnThreeOpenWallsAndATallColumn) {
  struct Ring {
    int16_t alpha, arcSpan;
    float height;
    int16_t start;
    float radius;
    int16_t tilt;
  };
  // The first three walls span 315 of 360 degrees, leaving 45 open, and their starts differ by 90
  // so that the gaps do not line up. Each is 3 lower and 0.5 wider than the one before. The fourth
  // is a closed, fainter ring 250 high.
  const Ring rings[4] = {{180, 315, 25.0f, 0, 4.5f, 70},
                         {180, 315, 22.0f, 90, 5.0f, 57},
                         {180, 315, 19.0f, 180, 5.5f, 45},
                         {70, 360, 250.0f, 0, 4.0f, 89}};
  struct Case {
    int code;
    int32_t kind;
    float size;
  };
  // The code serves as the size for 2 and 0, but '!' selects the pulsing kind and leaves the size
  // at 0 instead of taking the character's value.
  for (const Case c : {Case{2, PRIM_RISING_RINGS, 2.0f}, Case{0, PRIM_RISING_RINGS, 0.0f},
                       Case{'!', PRIM_RISING_RINGS_PULSE, 0.0f}}) {
    CTovEffect* e = Bare(40);
    owner->pos = C3dVector(3.0f, 0.0f, -6.0f);
    CEffectPrim* p = tov_steps::LaunchGroundRing(*e, "effect\\ring_blue.tga", c.code);
    ASSERT_NE(p, nullptr) << c.code;
    // The effect was made with 40 frames and is raised to 70; the primitive's life must follow the
    // raised value, or the circle would vanish before its effect.
    EXPECT_EQ(e->GetDuration(), 70);
    EXPECT_EQ(e->pos, owner->pos);
    EXPECT_EQ(p->primId, c.kind) << c.code;
    EXPECT_EQ(p->life, 70);
    EXPECT_EQ(p->drawFlags, 5);
    EXPECT_FLOAT_EQ(p->size, c.size) << c.code;
    for (size_t k = 0; k < 4; ++k) {
      const PrimRing& r = p->ring[k];
      EXPECT_EQ(r.active, 1);
      EXPECT_EQ(r.alpha, rings[k].alpha) << c.code << " ring " << k;
      EXPECT_EQ(r.arcSpan, rings[k].arcSpan) << k;
      EXPECT_FLOAT_EQ(r.height, rings[k].height) << k;
      EXPECT_EQ(r.startAngle, rings[k].start) << k;
      EXPECT_FLOAT_EQ(r.radius, rings[k].radius) << k;
      EXPECT_EQ(r.tilt, rings[k].tilt) << k;
      EXPECT_EQ(r.ringFrame, 0);
    }
  }
  // A longer cast keeps its duration.
  CTovEffect* longCast = Bare(300);
  ASSERT_NE(tov_steps::LaunchGroundRing(*longCast, "effect\\ring_blue.tga", 1), nullptr);
  EXPECT_EQ(longCast->GetDuration(), 300);
}

TEST_F(CastRoutinesTest, WeatherScattersItsParticlesAroundThePlayerOnTheFirstFrameOnly) {
  fx.playerPosition = C3dVector(100.0f, -10.0f, 200.0f);
  CTovEffect* clouds = Launch(229);
  clouds->SetDuration(1000);
  Step();
  const std::vector<CEffectPrim*> prims = PrimsOfKind(PRIM_WANDER_MOTES);
  ASSERT_EQ(prims.size(), 40u);
  EXPECT_EQ(clouds->pos, fx.playerPosition);
  for (const CEffectPrim* p : prims) {
    EXPECT_EQ(p->life, 1000);
    for (const PrimRing& r : p->ring) {
      EXPECT_GE(r.ringFrame, 300);  // the player stands above -152 (one step made since)
      EXPECT_FLOAT_EQ(r.pointHeight[7], 0.0f);
      // The particles spread over a span of 300 centred on the player's x; the upper end is
      // exclusive.
      EXPECT_GE(r.point[0].x, 100.0f - 150.0f);
      EXPECT_LT(r.point[0].x, 100.0f + 150.0f);
      EXPECT_GE(r.point[0].y, -125.0f);
      EXPECT_LT(r.point[0].y, -115.0f);
    }
  }
  Step(5);
  // The first set lives for 1000 frames, so a second launch in these steps would show up as more
  // than 40.
  EXPECT_EQ(PrimsOfKind(PRIM_WANDER_MOTES).size(), 40u);
  // The lasting start launches a fresh set and lasts.
  clouds->frameCount = 99999998;
  Step();
  // The first 40 are still alive, so the fresh set brings the total to 80. The duration ends up
  // one above the frame count set here.
  EXPECT_EQ(PrimsOfKind(PRIM_WANDER_MOTES).size(), 80u);
  EXPECT_EQ(clouds->GetDuration(), 99999999);
}

TEST_F(CastRoutinesTest, WeatherKindsTakeTheirOffsetsTexturesAndStyles) {
  struct Row {
    int32_t effect;
    int randValue;
    const char* map;
    C3dVector offset;  // from the player (y is absolute)
    int style;
    int textures;
  };
  // rand at 0: even draws negate; at 32767 odd draws keep the sign.
  const Row rows[] = {
      {230, 0, "", {-25.0f, 40.0f, -25.0f}, 0, 3},
      {230, 32767, "", {25.0f + 167, 40.0f + 7, 25.0f + 167}, 0, 3},
      {515, 0, "", {-150.0f, -20.0f + 7.0f, -150.0f}, 12, 3},
      {592, 32767, "", {-150.0f + 67, 20.0f + 7, -150.0f + 67}, 14, 3},
      {945, 0, "", {-25.0f, 80.0f, -25.0f}, 23, 6},
      {945, 32767, "ecl_fild01.rsw", {25.0f + 367, 80.0f + 7, 25.0f + 367}, 23, 6},
      {1145, 32767, "", {25.0f + 167, 87.0f, 25.0f + 167}, 25, 6},
  };
  // The addends in the rows at 32767 equal its remainders: 167 for 200, 367 for 400, 67 for 300
  // and 7 for 10. A changed spread therefore shows up as a different offset.
  for (const Row& row : rows) {
    world->ClearObjects();
    auto actor = std::make_unique<CGameActor>(objects);
    actor->gid = kOwner;
    // The actor's ownership passes to the world, so the local pointer is empty afterwards and
    // owner has to take the returned one. This must come before the launch, which needs an actor
    // with that gid.
    owner = world->AddActor(std::move(actor));
    fx.fixedRand = row.randValue;
    fx.mapName = row.map;
    // Effect 515 shows that the ground height counts for it: rand is 0 in its row, so the 7 in its
    // y can only come from here. Effect 230 at rand 0 stays at 40 and ignores it.
    fx.groundHeight = 7.0f;
    fx.playerPosition = C3dVector(10.0f, 0.0f, 20.0f);
    Launch(row.effect)->SetDuration(500);
    Step();  // the particles drift a little in their first step
    const std::vector<CEffectPrim*> prims = PrimsOfKind(PRIM_WANDER_MOTES);
    ASSERT_FALSE(prims.empty()) << row.effect;
    const CEffectPrim* p = prims.front();
    EXPECT_EQ(p->texCount, row.textures) << row.effect;
    const PrimRing& r = p->ring[0];
    EXPECT_NEAR(r.point[0].x - 10.0f, row.offset.x, 0.5f) << row.effect << " rand " << row.randValue;
    EXPECT_NEAR(r.point[0].y, row.offset.y, 0.5f) << row.effect << " rand " << row.randValue;
    EXPECT_NEAR(r.point[0].z - 20.0f, row.offset.z, 0.5f) << row.effect << " rand " << row.randValue;
    EXPECT_EQ(r.pointFlag[2], row.style) << row.effect;
  }
  // Effect 1115 runs its four kinds forty times each: 160 primitives.
  world->ClearObjects();
  auto actor = std::make_unique<CGameActor>(objects);
  actor->gid = kOwner;
  owner = world->AddActor(std::move(actor));
  Launch(1115)->SetDuration(500);
  Step();
  EXPECT_EQ(PrimsOfKind(PRIM_WANDER_MOTES).size(), 160u);
}

TEST_F(CastRoutinesTest, ThrownItemsAndStrandsStayFiniteOnAZeroLaunchDistance) {
  // The launch point on the effect's own vertical: no division by zero.
  using tov_steps::AI;
  using tov_steps::AS;
  struct Call {
    const char* routine;
    std::vector<TovArg> args;
  };
  const Call calls[] = {{"ShowThrownWeapon", {AS("effect\\shield_boomerang.bmp")}},
                        {"ShowBlueIvyShot", {}},
                        {"ShowBlueIvy", {}},
                        {"LaunchThrownImage", {AS("a.bmp"), AI(0)}},
                        {"LaunchThrownImage", {AS("a.bmp"), AI(2)}}};
  for (const Call& call : calls) {
    CTovEffect* e = Bare(100);
    // The target differs from the owner only in y, so the horizontal distance is exactly zero
    // while the two points are still distinct.
    e->targetPos = owner->pos + C3dVector(0.0f, -30.0f, 0.0f);
    TovRoutine routine = SkillRoutines::Built().Find(call.routine);
    ASSERT_NE(routine, nullptr) << call.routine;
    // The arguments go in as a pointer and a count into the vector held by calls, which stays
    // alive during the call. Routines without arguments get a count of 0.
    routine(*e, TovArgs(call.args.data(), static_cast<int>(call.args.size())));
    ASSERT_NE(e->lastPrim, nullptr) << call.routine;
    const PrimRing& r = e->lastPrim->ring[0];
    EXPECT_TRUE(std::isfinite(r.pointHeight[2])) << call.routine;
    EXPECT_FLOAT_EQ(r.height, 0.0f) << call.routine;
  }
  // The item kinds: flight frames from the speed, and the late kinds of 539.
  world->ClearObjects();
  auto actor = std::make_unique<CGameActor>(objects);
  actor->gid = kOwner;
  owner = world->AddActor(std::move(actor));
  CTovEffect* bottle = Launch(298);
  bottle->SetDuration(100);
  bottle->targetPos = C3dVector(100.0f, 0.0f, 0.0f);
  CTovEffect* fire = Launch(539);
  fire->SetDuration(100);
  fire->targetPos = C3dVector(30.0f, 0.0f, 40.0f);
  Step();
  // Only effect 298 has launched after one step, so the first primitive in the list is sure to be
  // the bottle's and not one of 539's.
  ASSERT_EQ(PrimsOfKind(PRIM_ARC_GLOW).size(), 1u);
  const PrimRing& flight = PrimsOfKind(PRIM_ARC_GLOW)[0]->ring[0];
  EXPECT_FLOAT_EQ(flight.pointHeight[1], 4.0f);  // 100 / 25
  // The comparison is strict: 4 * 25 = 100 is not above 100, so the first match is 26 with 104.
  EXPECT_EQ(flight.pointFlag[1], 26);             // the first i with 4 i > 100
  EXPECT_EQ(flight.pointFlag[2], 8);
  Step(5);
  // Six steps have run frames 0 to 5. The count is a running total, as the earlier items are still
  // in flight.
  EXPECT_EQ(PrimsOfKind(PRIM_ARC_GLOW).size(), 2u);  // the fire bottle on frame 5
  Step(5);
  EXPECT_EQ(PrimsOfKind(PRIM_ARC_GLOW).size(), 3u);  // the acid bottle on frame 10
}

// Thrown weapons and items head for the launch point (the primitive's launch
// offset), not for the world's origin.
TEST_F(CastRoutinesTest, ThrownWeaponsAndItemsHeadForTheLaunchPoint) {
  using tov_steps::AI;
  using tov_steps::AS;
  struct Call {
    const char* routine;
    std::vector<TovArg> args;
  };
  const Call calls[] = {{"ShowThrownWeapon", {AS("effect\\shield_boomerang.bmp")}},
                        {"LaunchThrownImage", {AS("a.bmp"), AI(0)}}};
  // From the owner at (50, 50) one target lies straight along z and the other straight along
  // negative x. The world's origin lies on a diagonal from there, so aiming at it would fail for
  // both.
  for (const C3dVector target : {C3dVector(50.0f, 0.0f, 150.0f), C3dVector(-60.0f, 0.0f, 50.0f)}) {
    for (const Call& call : calls) {
      owner->pos = C3dVector(50.0f, 0.0f, 50.0f);
      CTovEffect* e = Bare(100);
      e->targetPos = target;
      TovRoutine routine = SkillRoutines::Built().Find(call.routine);
      ASSERT_NE(routine, nullptr) << call.routine;
      routine(*e, TovArgs(call.args.data(), static_cast<int>(call.args.size())));
      CEffectPrim* p = e->lastPrim;
      ASSERT_NE(p, nullptr) << call.routine;
      // The start is copied before the step because the primitive may move its points, and the
      // expected angle is measured from where the item began, not from the owner.
      const C3dVector start = p->ring[0].point[0];
      Step();
      EXPECT_EQ(p->ring[0].startAngle, VecToDegree(target.x - start.x, target.z - start.z))
          << call.routine << " toward " << target.x << ", " << target.z;
    }
  }
}

// The spark ring set's motes keep their size and rise, slower and slower.
TEST_F(CastRoutinesTest, TheSparkRingSetsMotesRiseAtTheirSize) {
  for (int32_t type : {321, 1185}) {
    world->ClearObjects();
    auto actor = std::make_unique<CGameActor>(objects);
    actor->gid = kOwner;
    owner = world->AddActor(std::move(actor));
    Launch(type)->SetDuration(1000);
    Step();
    const std::vector<CEffectPrim*> motes = PrimsOfKind(PRIM_ORBIT_SPRITE);
    ASSERT_EQ(motes.size(), 1u) << type;
    CEffectPrim* mote = motes[0];
    // The speed starts at -0.3 and gains 0.3 / 105, about 0.00286, in each step, so after one step
    // it is about -0.2971; at that rate it would reach zero after 105 steps.
    EXPECT_FLOAT_EQ(mote->fallSpeed, -0.3f + 0.3f / 70.0f / 1.5f) << type;  // one step made
    Step(5);
    EXPECT_FLOAT_EQ(mote->size, 0.7f) << type;
    // Six steps at nearly 0.3 each come to about -1.75, so -1 leaves room while still proving the
    // rise; negative y is up.
    EXPECT_LT(mote->posAdjust.y, -1.0f) << type;
  }
}

TEST_F(CastRoutinesTest, BurstsLaunchOnePrimitivePerCallAndFewerUnderMinimalEffects) {
  const std::pair<int32_t, size_t> rows[] = {{262, 20}, {266, 24}, {276, 20}, {264, 5}, {275, 20}, {889, 20}};
  for (int minimal : {0, 1}) {
    fx.minEffect = minimal;
    for (auto [type, count] : rows) {
      world->ClearObjects();
      auto actor = std::make_unique<CGameActor>(objects);
      actor->gid = kOwner;
      owner = world->AddActor(std::move(actor));
      Launch(type)->SetDuration(100);
      Step();
      // Of these effects only 889 heeds the setting, dropping from 20 to 6; the others keep their
      // full count in both passes.
      const size_t expected = type == 889 && minimal == 1 ? 6u : count;
      EXPECT_EQ(Prims().size(), expected) << type << " minimal " << minimal;
      // A second step must not add anything: the whole burst belongs to the first frame.
      Step();
      EXPECT_EQ(Prims().size(), expected) << type;
    }
  }
}

TEST_F(CastRoutinesTest, PetalsFallOnEvenFramesForThreeHundredFrames) {
  CTovEffect* e = Launch(163);
  e->SetDuration(400);
  Step(310);
  // The 310 steps cover frames 0 to 309, and the even ones below 300 number 150. Petals launched
  // past frame 300 would give 155, and none of the early ones may have expired yet.
  EXPECT_EQ(PrimsOfKind(PRIM_FALLING_LEAVES).size(), 150u);
  const CEffectPrim* petal = PrimsOfKind(PRIM_FALLING_LEAVES).front();
  EXPECT_GE(petal->size, 0.22f);
  EXPECT_LT(petal->size, 0.28f);
  EXPECT_FLOAT_EQ(petal->alpha, 200.0f);
  EXPECT_EQ(petal->ring[1].active, 0);
  // The jokes of 295 and 296 go to the game mode on frame 0 only.
  Launch(295);
  Launch(296);
  Step(3);
  int jokes = 0;
  for (auto [msg, value] : mode.messages)
    if (msg == 165) ++jokes;
  // Two effects over three steps would leave six messages if each frame sent one, so a count of 2
  // means one from each launch.
  EXPECT_EQ(jokes, 2);
}

}  // namespace
