// The band, halo and burst routines: on which frames each launches how many
// primitives, the values that tell their shapes apart, and the guards on
// outside values (ring counts past the four records, a lasting duration in a
// 16-bit member, a user value that is not a number, kinds past the tables).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "effect/skill/TovCalls.h"
#include "effect/skill/TovRoutines.h"

namespace {

using effect_test::SkillTest;
using tov_steps::AF;
using tov_steps::AI;
using tov_steps::AS;

class BandHaloBurstRoutinesTest : public SkillTest {
 protected:
  // Runs the routine once on the effect at the frame; the primitives it
  // launched (the last is the effect's last primitive).
  size_t Run(CTovEffect* e, const char* name, std::vector<TovArg> args, int frame, bool* result = nullptr) {
    const TovRoutine routine = SkillRoutines::Built().Find(name);
    EXPECT_NE(routine, nullptr) << name;
    if (!routine) return 0;
    e->frameCount = frame;
    const size_t before = e->Prims().size();
    const bool r = routine(*e, TovArgs(args.data(), static_cast<int>(args.size())));
    if (result) *result = r;
    return e->Prims().size() - before;
  }
  CEffectPrim* Last(CTovEffect* e) { return e->lastPrim; }
  static int On(const CEffectPrim* p) {
    int n = 0;
    for (const PrimRing& r : p->ring) n += r.active ? 1 : 0;
    return n;
  }
};

// Which frames of 0..60 launch, and how many primitives each, per routine.
TEST_F(BandHaloBurstRoutinesTest, EachRoutineLaunchesOnItsFramesOnly) {
  struct Row {
    const char* name;
    std::vector<TovArg> args;
    std::vector<int> frames;  // the frames that launch one primitive
  };
  auto span = [](int a, int b, int step = 1) {
    std::vector<int> out;
    for (int f = a; f <= b; f += step) out.push_back(f);
    return out;
  };
  const Row rows[] = {
      {"ShowGhostBats", {AI(0)}, span(0, 9)},
      {"LaunchElectricLine", {AI(0), AI(0)}, span(20, 23)},
      {"ShowElectricArc", {AI(0), AI(0)}, span(0, 3)},
      {"ShowElectricArcLoop", {AI(0), AI(180)}, span(11, 14)},
      {"LaunchRingStack", {AS("effect\\ring_blue.tga"), AI(0)}, span(0, 3)},
      {"ShowEmpShock", {AS("effect\\emp shock.tga"), AI(0)}, {0, 10}},
      {"ShowSoulChange", {AI(2)}, span(0, 60, 2)},
      {"ShowWhiteBlast", {AI(0)}, span(0, 3)},
      {"ShowWhiteBurst", {AI(0)}, {}},
      {"ShowWhiteBurst", {AI(1)}, {0, 1}},
      {"ShowWhiteBurst", {AI(3)}, span(0, 4)},
      {"ShowWhiteBurstB", {AI(3)}, span(6, 9)},
      {"ShowWhiteBurstC", {AI(3)}, span(0, 2)},
      {"ShowGreenMagicCircle", {AI(0)}, {5}},
      {"ShowMapleLeaves", {}, span(0, 60, 2)},
      {"ShowHealLight", {AS("effect\\alpha_down.tga"), AI(1)}, {0, 0, 6, 12, 18, 24}},
      {"ShowHealRing", {AS("effect\\ring_white.tga"), AI(0)}, {0, 6, 12, 18, 24, 30, 36, 42, 48}},
      {"ShowHealRing", {AS("effect\\ring_white.tga"), AI(1)}, {0, 1, 2, 6, 11, 12, 18, 20, 24, 29, 30, 36, 38, 42, 47, 48}},
      {"ShowWarpRings", {AI(3)}, {0, 1, 2}},
      {"LaunchLightBurst", {AS("effect\\whitelight.tga"), AI(0)}, {35}},
      {"LaunchLightBurst", {AS("effect\\whitelight.tga"), AI(1)}, {0}},
      {"LaunchBurstDots", {AS("effect\\peong1.tga"), AI(90), AI(7)}, {7}},
      {"LaunchExplosionDisc", {AS("effect\\bbbb.bmp"), AI(-16), AI(1)}, {0}},
  };
  for (const Row& row : rows) {
    CTovEffect* e = Bare(1000);
    std::vector<int> launched;
    for (int f = 0; f <= 60; ++f)
      for (size_t n = Run(e, row.name, row.args, f); n > 0; --n) launched.push_back(f);
    EXPECT_EQ(launched, row.frames) << row.name << " " << (row.args.empty() ? 0 : row.args.back().i);
  }
}

// The magnum break counts its launches: ten over frames 27 to 54 and no more
// however long the frames run on, nor once ten are counted.
TEST_F(BandHaloBurstRoutinesTest, TheSpiralLaunchesTenRingPairsAndCountsThemInItsState) {
  CTovEffect* e = Bare(1000);
  size_t total = 0;
  for (int f = 0; f <= 200; ++f) total += Run(e, "ShowMagnumBreak", {AS("effect\\ring_yellow.tga")}, f);
  EXPECT_EQ(total, 10u);
  EXPECT_EQ(e->stepState, 10);
  const CEffectPrim* p = Last(e);  // frame 54: d = 29
  EXPECT_FLOAT_EQ(p->ring[0].height, 20.0f - 0.7f * 29.0f);
  EXPECT_EQ(p->ring[1].startAngle, 6 * 54 + 9 - 150);
  EXPECT_EQ(p->ring[1].tilt, 120 - 108 - 8);
  EXPECT_EQ(On(p), 2);
  // The count gates the launches: ten made already, frame 30 makes none.
  e->stepState = 10;
  EXPECT_EQ(Run(e, "ShowMagnumBreak", {AS("effect\\ring_yellow.tga")}, 30), 0u);
}

// Ring counts from the table or a script decide how many of the four ring
// records are switched on; counts past four stay inside the records.
TEST_F(BandHaloBurstRoutinesTest, RingCountsSwitchOnAtMostTheFourRecords) {
  const std::pair<int, int> counts[] = {{-3, 0}, {0, 0}, {2, 2}, {4, 4}, {127, 4}};
  for (const char* name : {"ShowSuperRings", "ShowSuperRingsB"}) {
    for (auto [count, on] : counts) {
      CTovEffect* e = Bare(100);
      ASSERT_EQ(Run(e, name, {AI(count), AI(1)}, 0), 1u);
      EXPECT_EQ(On(Last(e)), on) << name << " " << count;
    }
  }
  CTovEffect* e = Bare(100);
  Run(e, "ShowSuperRings", {AI(2), AI(2)}, 0);
  const PrimRing& r = Last(e)->ring[1];
  EXPECT_EQ(r.pointFlag[4], 2);
  EXPECT_FLOAT_EQ(r.pointHeight[4 * 3 + 1], 160.0f);
  EXPECT_FLOAT_EQ(r.radius, 2.0f);
}

TEST_F(BandHaloBurstRoutinesTest, KindsChooseTheirShapes) {
  // Ghosts: the kind-2 bat starts high on frame 0, every sprite sinks to 3 on frame 9.
  CTovEffect* e = Bare(100);
  Run(e, "ShowGhostBats", {AI(2)}, 0);
  EXPECT_FLOAT_EQ(Last(e)->ring[0].pointHeight[1], 250.0f);
  EXPECT_EQ(Last(e)->ring[0].pointFlag[0], 2);
  EXPECT_EQ(Last(e)->drawFlags, 1 | 0x200);
  Run(e, "ShowGhostBats", {AI(0)}, 9);
  EXPECT_FLOAT_EQ(Last(e)->ring[0].pointHeight[1], 3.0f);
  // Whips of kind 1 are drawn out ten steps before they show.
  Run(e, "ShowWhiteBurst", {AI(1)}, 0);
  for (const PrimRing& r : Last(e)->ring) {
    EXPECT_FLOAT_EQ(r.pointHeight[0], 60.0f);
    EXPECT_FLOAT_EQ(r.pointHeight[1], 60.0f);
    EXPECT_FLOAT_EQ(r.pointHeight[2], 54.0f);
    EXPECT_FLOAT_EQ(r.pointHeight[3], 48.0f);
    EXPECT_FLOAT_EQ(r.pointHeight[4], 0.0f);
  }
  // The stop sprite is lifted by 7, the confine mark stays at the owner's height.
  owner->pos = C3dVector(3.0f, -10.0f, 4.0f);
  Run(e, "ShowConfineMark", {AI(0)}, 0);
  EXPECT_FLOAT_EQ(Last(e)->ring[0].point[2].y, -17.0f);
  Run(e, "ShowConfineMark", {AI(2)}, 0);
  EXPECT_FLOAT_EQ(Last(e)->ring[0].point[2].y, -10.0f);
  EXPECT_EQ(Last(e)->flags, 2048u);
  // A speck kind other than 0 and 1 launches on its own frame with no ring on.
  ASSERT_EQ(Run(e, "LaunchLightBurst", {AS("effect\\whitelight.tga"), AI(5)}, 5), 1u);
  EXPECT_EQ(On(Last(e)), 0);
  // Auras: kind 3 has one ring, kinds 7 and 8 two, others four; kind 4 sets its corner heights.
  const std::pair<int, int> auras[] = {{0, 4}, {3, 1}, {4, 4}, {7, 2}, {8, 2}, {-5, 4}, {200, 4}};
  for (auto [kind, on] : auras) {
    Run(e, "ShowAuraSet", {AI(kind)}, 0);
    EXPECT_EQ(On(Last(e)), on) << kind;
  }
  Run(e, "ShowAuraSet", {AI(4)}, 0);
  EXPECT_FLOAT_EQ(Last(e)->ring[0].point[1].y, -70.0f);
  EXPECT_EQ(Last(e)->ring[0].pointFlag[0], 14);
  // Torches: a kind past the table shows the dust series rather than reading past it.
  for (int kind : {0, 3, 9, -1}) {
    Run(e, "ShowTorchFlames", {AI(kind)}, 0);
    EXPECT_EQ(Last(e)->texCount, kind == 3 ? 13 : 9) << kind;
  }
}

// Values that come from outside the routine: the effect's user value, its
// duration and the launch point.
TEST_F(BandHaloBurstRoutinesTest, OutsideValuesStayInsideTheirMembers) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Column {
    float user;
    float height;
    uint8_t byte;
  };
  // The storm column: 50 unless the user value is a number above 1; its whole part kept as a byte.
  for (const Column c : {Column{0.0f, 50.0f, 50}, Column{1.0f, 50.0f, 50}, Column{1.5f, 1.5f, 1},
                         Column{300.0f, 300.0f, 44}, Column{nan, 50.0f, 50}, Column{inf, 50.0f, 50}}) {
    CTovEffect* e = Bare(100);
    e->param[0] = c.user;
    Run(e, "ShowThunderParticles", {}, 0);
    EXPECT_FLOAT_EQ(Last(e)->ring[0].point[2].y, -c.height) << c.user;
    EXPECT_EQ(Last(e)->ring[0].pointFlag[4], c.byte) << c.user;
    EXPECT_EQ(On(Last(e)), 4);
  }
  // Torch radius: the user value when it is a number above 0, else 20.
  for (auto [user, radius] : {std::pair{33.0f, 33.0f}, {0.0f, 20.0f}, {-4.0f, 20.0f}, {nan, 20.0f}}) {
    CTovEffect* e = Bare(100);
    e->param[0] = user;
    Run(e, "ShowTorchFlames", {AI(1)}, 0);
    EXPECT_FLOAT_EQ(Last(e)->ring[0].radius, radius) << user;
  }
  // The small rings hold until 25 frames before the end; a lasting effect's
  // hold is kept at the 16-bit member's largest value, not wrapped below 0.
  for (auto [duration, hold] : {std::pair{100, 75}, {99999999, 32767}}) {
    CTovEffect* e = Bare(duration);
    Run(e, "LaunchPointSprite", {AS("effect\\ring_red.tga"), AF(-3.51f), AF(11.88f)}, 0);
    EXPECT_EQ(Last(e)->ring[0].variant, hold);
    EXPECT_FLOAT_EQ(Last(e)->ring[1].point[0].x, -3.51f);
    EXPECT_FLOAT_EQ(Last(e)->ring[1].point[0].y, 1234.5f);
  }
  // The half ring faces the camera: 360 minus its heading.
  fx.heading = 30.0f;
  CTovEffect* e = Bare(100);
  Run(e, "LaunchAlphaFlash", {AS("effect\\alpha_center.tga"), AI(0)}, 0);
  EXPECT_EQ(Last(e)->ring[0].tilt, 330);
  EXPECT_EQ(Last(e)->ring[0].variant, 330);
}

TEST_F(BandHaloBurstRoutinesTest, LastingStartsRestartTheirFirstFrame) {
  for (const char* name : {"ShowEmpShock", "LaunchRingWave", "LaunchSparkleRing", "ShowAuraSet", "ShowMapleLeaves",
                           "ShowPoisonFog"}) {
    CTovEffect* e = Bare(300);
    const std::vector<TovArg> args = {AS("effect\\ring_blue.tga"), AI(0)};
    const bool textFirst = std::string(name) != "ShowAuraSet" && std::string(name) != "ShowMapleLeaves" &&
                           std::string(name) != "ShowPoisonFog";
    EXPECT_EQ(Run(e, name, textFirst ? args : std::vector<TovArg>{AI(0)}, 99999998), 1u) << name;
    EXPECT_EQ(e->frameCount, 0) << name;
    EXPECT_EQ(e->GetDuration(), 99999999) << name;
  }
}

TEST_F(BandHaloBurstRoutinesTest, TheLaunchPointSetsHeadingsAndIsLeftRaisedByTheFunnel) {
  CTovEffect* e = Bare(100);
  owner->pos = C3dVector(10.0f, -5.0f, 0.0f);
  e->targetPos = C3dVector(10.0f, 0.0f, 40.0f);
  Run(e, "LaunchUpperGlow", {AS("effect\\alpha_upper.tga"), AI(0)}, 0);
  EXPECT_EQ(e->targetPos, C3dVector(10.0f, -45.0f, 0.0f));
  EXPECT_EQ(Last(e)->ring[2].point[3], e->targetPos);
  EXPECT_EQ(On(Last(e)), 3);
  // Toward the launch point (+z): the electric bands and the streaks face 90.
  e->targetPos = C3dVector(10.0f, 0.0f, 40.0f);
  Run(e, "ShowElectricShock", {AI(0)}, 0);
  EXPECT_EQ(Last(e)->ring[3].tilt, VecToDegree(0.0f, 40.0f));
  Run(e, "LaunchLineBurst", {AI(10)}, 0);
  EXPECT_EQ(Last(e)->ring[0].tilt, VecToDegree(0.0f, 40.0f));
  EXPECT_EQ(Last(e)->drawFlags, 513);
  // The red torch stands at the launch point and turns away from it.
  Run(e, "ShowRedTorch", {AI(0)}, 0);
  const PrimRing& torch = Last(e)->ring[0];
  EXPECT_FLOAT_EQ(torch.point[0].x, 10.0f);
  EXPECT_FLOAT_EQ(torch.point[0].z, 40.0f);
  EXPECT_EQ(torch.tilt, (VecToDegree(0.0f, -40.0f) + 180) % 360);
  EXPECT_EQ(Last(e)->offset, e->targetPos);
  // The launch point on the effect itself gives finite sprays.
  e->targetPos = owner->pos;
  ASSERT_EQ(Run(e, "ShowParticleAim", {}, 0), 3u);
  for (const CEffectPrim* p : e->Prims()) {
    EXPECT_TRUE(std::isfinite(p->speed));
    EXPECT_TRUE(std::isfinite(p->wander.x) && std::isfinite(p->wander.z));
  }
}

// Rays and coins lift the effect once on frame 0 and then leave it there,
// wherever the owner goes; their rings all start from the launch point.
TEST_F(BandHaloBurstRoutinesTest, RaysAndCoinsLiftTheEffectOnceFromTheLaunchPoint) {
  for (auto [name, lift] : {std::pair{"ShowWhiteRays", 9.0f}, {"LaunchCoin", 12.0f}}) {
    CTovEffect* e = Bare(100);
    owner->pos = C3dVector(5.0f, -2.0f, 5.0f);
    e->targetPos = C3dVector(30.0f, 0.0f, -8.0f);
    ASSERT_EQ(Run(e, name, {AS("effect\\coin_a.bmp")}, 0), 1u) << name;
    EXPECT_FLOAT_EQ(e->pos.y, -2.0f - lift) << name;
    for (const PrimRing& r : Last(e)->ring) EXPECT_EQ(r.point[0], e->targetPos) << name;
    owner->pos = C3dVector(50.0f, 0.0f, 50.0f);
    EXPECT_EQ(Run(e, name, {AS("effect\\coin_a.bmp")}, 1), 0u);
    EXPECT_FLOAT_EQ(e->pos.y, -2.0f - lift) << name;
    EXPECT_FLOAT_EQ(e->pos.x, 5.0f) << name;
  }
}

TEST_F(BandHaloBurstRoutinesTest, TheGlassWallEndsAtItsDuration) {
  CTovEffect* e = Bare(40);
  bool go = false;
  Run(e, "ShowGlassWall", {AS("effect\\alpha_down.tga")}, 0, &go);
  EXPECT_TRUE(go);
  EXPECT_EQ(Last(e)->ring[0].variant, 5500);
  Run(e, "ShowGlassWall", {AS("effect\\alpha_down.tga")}, 40, &go);
  EXPECT_FALSE(go);
}

// Every effect id of these families runs through the dispatcher without a
// routine standing in, except those a case shares with other families.
TEST_F(BandHaloBurstRoutinesTest, EveryIdRunsItsBuiltRoutines) {
  const int32_t ids[] = {
      200, 201, 202, 203, 227, 231, 244, 247,  248, 253, 254, 259, 260, 274, 310, 312, 313, 315, 316, 317, 320,
      325, 330, 333, 335, 336, 337, 339, 341,  343, 358, 359, 360, 362, 365, 376, 378, 383, 389, 397, 398, 402,
      410, 411, 418, 428, 429, 430, 431, 432,  433, 434, 436, 439, 444, 453, 454, 455, 456, 462, 463, 485, 486, 488, 497, 498, 499,  512, 513, 514, 604, 623, 665, 675, 678, 679, 680, 689, 690, 691,
      692, 696, 703, 757, 777, 779, 781, 787,  798, 807, 810, 826, 834, 835, 881, 887, 888, 894, 905, 906, 928,
      930, 939, 1032, 1122, 1149, 1150, 1207, 1600};
  for (int32_t id : ids) {
    world->ClearObjects();
    owner = world->AddActor([&] {
      auto actor = std::make_unique<CGameActor>(objects);
      actor->gid = kOwner;
      return actor;
    }());
    CTovEffect* e = Launch(id, nullptr, C3dVector(20.0f, 0.0f, 10.0f));
    ASSERT_NE(e, nullptr) << id;
    e->SetDuration(80);
    Step(60);
  }
  // 348/381 (the billboard), 435 and 459-461 (the storm), 437 (its ring
  // flash), 710-712 (billboards and the waterfall) share routines of other
  // families: none of those ran here.
  for (const std::string& line : said) EXPECT_EQ(line.find("is not built"), std::string::npos) << line;
  world->ClearObjects();
}

}  // namespace
