// The sparkle, ray and status-row routines: the frames each launches on, the
// values taken from the effect's parameters (and the guards on bad ones), the
// fireball volleys, the lasting digital-space copy, the status arrow's end,
// the status icon row's layouts and bound, the kept effect 164 and a run of
// every id with its owner removed midway.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "effect/core/EffectDuration.h"
#include "effect/skill/TovCalls.h"
#include "effect/skill/TovRoutines.h"
#include "fakes/effect/skill/SkillEnvFakes.h"

namespace {

using effect_test::SkillTest;
using tov_steps::AF;
using tov_steps::AI;
using tov_steps::AS;

class SparkleRoutinesTest : public SkillTest {
 protected:
  // Calls the routine on frames 0 .. frames-1 of a bare effect; the
  // primitives launched on each frame.
  std::map<int, size_t> LaunchesByFrame(const char* name, std::initializer_list<TovArg> args, int frames,
                                        CTovEffect* e = nullptr) {
    if (!e) e = Bare(2000);
    std::map<int, size_t> out;
    for (int f = 0; f < frames; ++f) {
      const size_t before = e->Prims().size();
      e->frameCount = f;
      tov_steps::CallRoutine(*e, name, args);
      if (e->Prims().size() > before) out[f] = e->Prims().size() - before;
    }
    return out;
  }
  CEffectPrim* Last(CTovEffect* e) { return e->Prims().empty() ? nullptr : e->Prims().back(); }
};

TEST_F(SparkleRoutinesTest, RoutinesLaunchOnTheirFramesOnly) {
  struct Case {
    const char* name;
    std::vector<TovArg> args;
    int frames;
    std::vector<int> launchFrames;
    size_t perFrame;
  };
  const Case cases[] = {
      {"ShowHealSparks", {AS("effect\\white02.bmp"), AI(0)}, 40, {0, 4, 8, 12, 16, 20}, 1},
      {"ShowSnowBurst", {AS(""), AI(1)}, 110, {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96}, 1},
      {"ShowTetraVortex", {AI(4)}, 120, {0, 25, 50, 75}, 1},
      {"ShowWhiteRingColumnA", {AI(0)}, 350, {0, 100, 200, 300}, 1},
      {"ShowMavka", {AI(0)}, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1},
      {"LaunchSonicWave", {AS("effect\\w.tga"), AI(1)}, 60, {0, 20, 40}, 1},
      {"LaunchMelodyIcons", {AS("effect\\melody_a.bmp"), AI(0)}, 40, {0, 10, 20}, 1},
      {"LaunchFreezeShards", {AS("effect\\freeze_a.bmp"), AI(2)}, 30, {0, 10}, 1},
      {"ShowHitCloudsA", {}, 30, {0, 1}, 1},
      {"LaunchShockRingD", {AS("effect\\alpha_center.tga"), AI(0), AI(0)}, 10, {0, 1, 2}, 1},
      {"LaunchDoubleShockRing", {AS("effect\\shockwave_c.bmp"), AI(0), AI(0)}, 10, {0, 1}, 2},
      {"ShowMagicSprite", {AI(9)}, 10, {0, 1}, 1},
      {"ShowFireBallsA", {}, 25, {0, 1, 2, 3, 6, 7, 8, 9, 12, 13, 14, 15}, 1},
      {"ShowCenterFlash", {AI(0)}, 7, {0, 2, 4, 6}, 1},
      {"ShowWhiteCastRings", {}, 5, {0}, 2},
      {"LaunchRingBurst", {AS("effect\\ring_red.tga"), AI(3)}, 5, {0}, 1},
  };
  for (const Case& c : cases) {
    std::map<int, size_t> expected;
    for (int f : c.launchFrames) expected[f] = c.perFrame;
    TovCall call;
    call.type = 105;
    call.routine = c.name;
    for (size_t i = 0; i < c.args.size(); ++i) call.args[i] = c.args[i];
    call.argCount = static_cast<uint8_t>(c.args.size());
    CTovEffect* e = Bare(2000);
    std::map<int, size_t> got;
    for (int f = 0; f < c.frames; ++f) {
      const size_t before = e->Prims().size();
      e->frameCount = f;
      SkillRoutines::Built().Call(call, *e, &notes);
      if (e->Prims().size() > before) got[f] = e->Prims().size() - before;
    }
    EXPECT_EQ(got, expected) << c.name;
  }
  EXPECT_EQ(CountSaid("is unknown"), 0u);
}

// The sparkles of the centre flashes: 50 frames long, 0.18 high, in the
// blended list.
TEST_F(SparkleRoutinesTest, SparklesLiveFiftyFramesInTheBlendedList) {
  struct Case {
    const char* name;
    std::vector<TovArg> args;
  };
  const Case cases[] = {{"ShowCenterFlash", {AI(0)}}, {"ShowCenterFlashAimed", {AI(2)}}};
  for (const Case& c : cases) {
    CTovEffect* e = Bare(2000);
    e->frameCount = 0;
    TovRoutine routine = SkillRoutines::Built().Find(c.name);
    ASSERT_NE(routine, nullptr) << c.name;
    routine(*e, TovArgs(c.args.data(), static_cast<int>(c.args.size())));
    CEffectPrim* p = nullptr;
    for (CEffectPrim* q : e->Prims())
      if (q->primId == PRIM_CROSS_MISSILE) p = q;
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->drawFlags, 5) << c.name;
    EXPECT_EQ(p->life, 50) << c.name;
    EXPECT_FLOAT_EQ(p->height, 0.18f) << c.name;
  }
}

TEST_F(SparkleRoutinesTest, SplintersStopAtFrame990AndMonsterRingsLastByKind) {
  const std::map<int, size_t> splinters = LaunchesByFrame("LaunchStoneParts", {AS("effect\\b.bmp"), AI(0)}, 1100);
  EXPECT_EQ(splinters.size(), 100u);
  EXPECT_EQ(splinters.rbegin()->first, 990);
  const std::pair<int, size_t> kinds[] = {{0, 50}, {2, 10}, {8, 10}, {9, 20}, {12, 20}, {13, 30}, {14, 30}, {15, 20}};
  for (auto [kind, frames] : kinds)
    EXPECT_EQ(LaunchesByFrame("ShowMonsterSprite", {AI(kind)}, 60).size(), frames) << kind;
  // Kinds 2 to 8 stand ten sprites 36 degrees apart at distance 40 round the owner.
  CTovEffect* e = Bare(2000);
  owner->pos = C3dVector(10.0f, 0.0f, 20.0f);
  LaunchesByFrame("ShowMonsterSprite", {AI(3)}, 10, e);
  ASSERT_EQ(e->Prims().size(), 10u);
  int f = 0;
  for (const CEffectPrim* p : e->Prims()) {
    EXPECT_NEAR(p->pos.x, 10.0f + SinDeg(36 * f) * 40.0f, 1e-3f) << f;
    EXPECT_NEAR(p->pos.z, 20.0f + CosDeg(36 * f) * 40.0f, 1e-3f) << f;
    EXPECT_EQ(p->life, 2000 - f);
    EXPECT_FLOAT_EQ(p->size, 1.0f);
    ++f;
  }
}

// Bad effect parameters (below the floor, not finite, far too large) give the
// stated fallbacks, never an undefined conversion.
TEST_F(SparkleRoutinesTest, EffectParametersFallBackWhenOutOfRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Burst {
    float radius, spin;
    float wantRadius;
    int16_t wantSpin;
  };
  const Burst bursts[] = {{25.0f, 90.5f, 25.0f, 90}, {10.0f, 400.0f, 40.0f, 0}, {nan, nan, 40.0f, 0},
                          {1e30f, -1e30f, 1e30f, 0}};
  for (const Burst& b : bursts) {
    CTovEffect* e = Bare();
    e->param[0] = b.radius, e->param[1] = b.spin;
    tov_steps::CallRoutine(*e, "ShowWaterBurst", {AI(0)});
    CEffectPrim* p = Last(e);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->texCount, 117);
    EXPECT_FLOAT_EQ(p->ring[0].radius, b.wantRadius);
    EXPECT_EQ(p->ring[0].startAngle, b.wantSpin);
  }
  struct Splash {
    float length, code;
    float keptLength;
    int16_t tilt;
    uint8_t digits[3];
  };
  const Splash splashes[] = {{3.0f, 123456.0f, 10.0f, 10, {12, 34, 56}},
                             {25.0f, 98123456.0f, 25.0f, 25, {12, 34, 56}},
                             {nan, nan, 10.0f, 10, {0, 0, 0}},
                             {1e30f, -5.0f, 1e30f, 32767, {0, 0, 0}}};
  for (const Splash& s : splashes) {
    CTovEffect* e = Bare();
    e->param[0] = s.length, e->param[2] = s.code;
    tov_steps::CallRoutine(*e, "ShowWaterSplash", {AI(0), AI(0)});
    CEffectPrim* p = Last(e);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(e->param[0], s.keptLength);
    for (const PrimRing& r : p->ring) {
      EXPECT_EQ(r.tilt, s.tilt);
      EXPECT_EQ(r.pointFlag[10], s.digits[0]);
      EXPECT_EQ(r.pointFlag[11], s.digits[1]);
      EXPECT_EQ(r.pointFlag[12], s.digits[2]);
      for (const C3dVector& pt : r.point) EXPECT_TRUE(std::isfinite(pt.x + pt.y + pt.z));
    }
  }
  // The strike screen: a radius of 0 or less (or none) gives 30.
  for (auto [given, want] : {std::pair{0.0f, 30.0f}, {-4.0f, 30.0f}, {nan, 30.0f}, {12.0f, 12.0f}}) {
    CTovEffect* e = Bare();
    e->param[0] = given;
    tov_steps::CallRoutine(*e, "ShowTetraVortex", {AI(4)});
    ASSERT_NE(Last(e), nullptr);
    EXPECT_FLOAT_EQ(Last(e)->ring[0].radius, want);
    EXPECT_EQ(Last(e)->texCount, 8);
  }
}

TEST_F(SparkleRoutinesTest, FireballVolleysFadeAndTakeTheirTwinsColours) {
  struct Row {
    int frame;
    float alpha;
    int shade[2];
  };
  const Row rows[] = {{0, 200, {55, 155}}, {3, 80, {55, 155}},   {6, 200, {30, 130}},
                      {9, 80, {30, 130}},  {12, 200, {5, 105}},  {15, 80, {5, 105}}};
  owner->pos = C3dVector(0.0f, 0.0f, 0.0f);
  for (int twin = 0; twin < 2; ++twin)
    for (const Row& row : rows) {
      CTovEffect* e = Bare();
      e->targetPos = C3dVector(50.0f, 0.0f, 0.0f);
      e->frameCount = row.frame;
      tov_steps::CallRoutine(*e, twin == 0 ? "ShowFireBallsA" : "ShowFireBallsB");
      CEffectPrim* p = Last(e);
      ASSERT_NE(p, nullptr);
      EXPECT_FLOAT_EQ(p->alpha, row.alpha) << row.frame;
      EXPECT_EQ(p->red, row.shade[twin]);
      EXPECT_EQ(p->green, row.shade[twin]);
      EXPECT_EQ(p->blue, 255);
      EXPECT_EQ(p->drawFlags, 5);
      EXPECT_EQ(p->flags & 0x120u, 0x120u);
      EXPECT_GE(p->angle, 0.0f);
      EXPECT_LE(p->angle, 360.0f);
    }
  // The wave plays once, at the listener, on frame 5.
  CTovEffect* e = Bare();
  LaunchesByFrame("ShowFireBallsA", {}, 20, e);
  ASSERT_EQ(fx.waves.size(), 1u);
  EXPECT_EQ(fx.waves[0].name, "effect\\EF_FireBall.wav");
}

TEST_F(SparkleRoutinesTest, DigitalSpaceLastsWhileItsOwnerExists) {
  CTovEffect* e = Bare(20);
  owner->colorA = 120;
  for (int f = 0; f < 20; ++f) {
    e->frameCount = f;
    tov_steps::CallRoutine(*e, "ShowDigitalSpace");
  }
  ASSERT_EQ(e->Prims().size(), 1u);
  CEffectPrim* p = Last(e);
  EXPECT_EQ(p->drawFlags, 0x209);
  EXPECT_FLOAT_EQ(p->alpha, 70.0f);  // the owner is drawn see-through
  EXPECT_EQ(e->frameCount, 0);       // the last frame went back to 0
  EXPECT_EQ(p->age, 0);
  // A second frame 0 does not launch a second copy.
  tov_steps::CallRoutine(*e, "ShowDigitalSpace");
  EXPECT_EQ(e->Prims().size(), 1u);
}

TEST_F(SparkleRoutinesTest, StatusArrowEndsWhenItsIconCannotBeLoaded) {
  // The fake assets load no texture: the effect ends on frame 0, silently.
  for (int up : {0, 1}) {
    CTovEffect* e = Bare();
    EXPECT_FALSE(tov_steps::CallRoutine(*e, "ShowStatusArrow", {AI(up), AS("effect\\status_effect\\Res_Up.bmp")}));
    EXPECT_TRUE(fx.waves.empty());
  }
}

TEST_F(SparkleRoutinesTest, FireworksBurstWithinTheirDuration) {
  const EffectDurationTable durations;
  CTovEffect* e = Launch(297);
  ASSERT_NE(e, nullptr);
  e->SetDuration(durations.Get(297));
  bool burst = false;
  for (int f = 0; f < durations.Get(297) - 1 && !burst; ++f) {
    Step();
    for (const CEffectPrim* p : PrimsOfKind(PRIM_FIREFLIES))
      for (const PrimRing& r : p->ring) burst = burst || r.pointFlag[1] == 1;
  }
  EXPECT_TRUE(burst);
}

// --- the status icon row

class FakeStatusIcons : public FakeSkillStatusIcons {
 public:
  bool FindStatusEnd(int32_t, uint32_t&, bool&) const override { return false; }
  std::vector<int32_t> ActiveStatuses() const override { return statuses; }
  std::string IconImage(int32_t status, int kind) const override {
    auto found = images.find(status);
    return found != images.end() && found->second == kind ? "icon" + std::to_string(status) + ".bmp" : "";
  }
  int IconLayout() const override { return layout; }
  std::vector<int32_t> statuses;
  std::map<int32_t, int> images;  // the kind that has the status's image
  int layout = 0;
};

class StatusRowTest : public SparkleRoutinesTest {
 protected:
  StatusRowTest() { env.statusIcons = &icons; }
  std::vector<CEffectPrim*> Row(CTovEffect* e) {
    e->frameCount = 0;
    tov_steps::CallRoutine(*e, "ShowStatusIcon");
    return {e->Prims().begin(), e->Prims().end()};
  }
  FakeStatusIcons icons;
};

TEST_F(StatusRowTest, IconsFollowTheLayoutOptionAndWrap) {
  // 640 x 480: a column holds (480 - 268) / 35 = 6 icons; a row (640 - 29 - 390) / 29 = 7.
  for (int32_t s = 1; s <= 9; ++s) icons.statuses.push_back(s), icons.images[s] = s % 2;
  struct Case {
    int layout;
    std::vector<std::pair<float, float>> at;  // the first, sixth, seventh, eighth, ninth icons
  };
  const Case cases[] = {
      {0, {{640 - 32, 149 + 35}, {640 - 32, 149 + 210}, {640 - 32 - 35, 149 + 35}, {573, 219}, {573, 254}}},
      {1, {{640 + 29 - 14 - 150 - 29, 30}, {505 - 174, 30}, {505 - 203, 30}, {505 - 29, 30 + 29}, {505 - 58, 59}}},
  };
  for (const Case& c : cases) {
    icons.layout = c.layout;
    const std::vector<CEffectPrim*> row = Row(Bare());
    ASSERT_EQ(row.size(), 9u);
    const size_t picks[] = {0, 5, 6, 7, 8};
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_FLOAT_EQ(row[picks[i]]->posAdjust.x, c.at[i].first) << c.layout << " icon " << picks[i];
      EXPECT_FLOAT_EQ(row[picks[i]]->posAdjust.y, c.at[i].second) << c.layout << " icon " << picks[i];
    }
    // Kind 0 images come in the first pass, kind 1 in the second.
    EXPECT_EQ(row[0]->ring[0].startAngle, 2);
    EXPECT_EQ(row[0]->ring[0].active, 98);
    EXPECT_EQ(row[0]->texCount, 2);
    EXPECT_EQ(row[0]->life, 99999999);
    EXPECT_FLOAT_EQ(row[0]->width, c.layout == 1 ? 14.0f : 16.0f);
  }
}

TEST_F(StatusRowTest, RowIsBoundedRecordsStatus42As12AndRebuildsOnALevel) {
  icons.statuses = {42, 12, 42};
  icons.images = {{42, 3}, {12, 0}};
  std::vector<CEffectPrim*> row = Row(Bare());
  ASSERT_EQ(row.size(), 1u);  // 12 shown in the first pass; 42 counts as 12
  EXPECT_EQ(row[0]->ring[0].startAngle, 12);
  // Hundreds of statuses from the server: the row holds 99 icons.
  icons.statuses.clear();
  icons.images.clear();
  for (int32_t s = 1000; s < 1400; ++s) icons.statuses.push_back(s), icons.images[s] = s % 6;
  CTovEffect* e = Bare();
  EXPECT_EQ(Row(e).size(), 99u);
  // A level set by a message rebuilds the row on the same frame.
  e->level = 1;
  e->frameCount = 7;
  tov_steps::CallRoutine(*e, "ShowStatusIcon");
  EXPECT_EQ(e->level, 0);
  EXPECT_EQ(e->Prims().size(), 99u);
  // Without the player's statuses (skill effects made outside a client) the
  // row stays empty.
  env.statusIcons = nullptr;
  EXPECT_TRUE(Row(Bare()).empty());
}

TEST_F(StatusRowTest, TheKeptEffect164IsNeverReachedAfterItEnds) {
  owner->LaunchStatusAura();
  AttachedEffect* first = owner->StatusAura();
  ASSERT_NE(first, nullptr);
  owner->LaunchStatusAura();
  AttachedEffect* second = owner->StatusAura();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_TRUE(owner->HasAttachedEffect(first));  // the old one runs on
  // The kept one ends: the handle reaches nothing.
  static_cast<CTovEffect*>(second)->SetDuration(1);
  Step(3);
  EXPECT_EQ(owner->StatusAura(), nullptr);
  owner->KeepStatusAura(nullptr);
  EXPECT_EQ(owner->StatusAura(), nullptr);
}

// --- every id for up to 400 frames with each random source, the owner
// removed halfway: every primitive stays finite.

TEST_F(SparkleRoutinesTest, EveryIdRunsWithEveryRandomSourceAndWithoutItsOwner) {
  const int32_t ids[] = {331, 332, 753, 785, 793, 718, 800, 899, 726, 794, 796, 804, 970, 971, 972, 973, 805,
                         2369, 809, 811, 813, 818, 821, 822, 825, 827, 829, 831, 832, 943, 846, 847, 848, 864, 849,
                         931, 851, 852, 853, 866, 870, 878, 915, 916, 918, 922, 927, 929, 854, 858, 1584, 857, 944,
                         861, 877, 882, 908, 909, 910, 883, 884, 891, 913, 892, 1030, 895, 896, 897, 898, 900, 901,
                         923, 941, 911, 920, 1240, 1569, 1655, 1678, 2288, 2293, 2300, 2338, 164};
  for (int randValue : {-1, 0, 32767}) {
    fx.fixedRand = randValue;
    for (int32_t id : ids) {
      world->ClearObjects();
      auto actor = std::make_unique<CGameActor>(objects);
      actor->gid = kOwner;
      actor->pos = C3dVector(2.0f, 0.0f, -3.0f);
      owner = world->AddActor(std::move(actor));
      CTovEffect* e = Launch(id, nullptr, C3dVector(0.0f, 0.0f, 0.0f));
      ASSERT_NE(e, nullptr) << id;
      e->SetDuration(300);
      e->targetPos = owner->pos;  // no distance to the launch point
      for (int frame = 0; frame < 300; ++frame) {
        if (frame == 150) {
          world->RemoveActor(kOwner);
          owner = nullptr;
        }
        Step();
        Draw();
        for (const CEffectPrim* p : Prims()) {
          ASSERT_TRUE(std::isfinite(p->pos.x + p->pos.y + p->pos.z + p->alpha + p->size)) << id << " " << frame;
          for (const PrimRing& r : p->ring)
            for (const C3dVector& pt : r.point) ASSERT_TRUE(std::isfinite(pt.x + pt.y + pt.z)) << id;
        }
      }
    }
  }
  world->ClearObjects();
  // Routines of other families these ids also call may still stand in; none
  // of this family's does.
  for (const char* name : {"ShowHealSparks", "LaunchRingBurst", "ShowSnowBurst", "ShowInfraredScan", "ShowTetraVortex",
                           "LaunchRingSpiral", "ShowCenterFlash", "ShowBubbleRing", "ShowMonsterSprite",
                           "LaunchMelodyIcons", "LaunchCenterLight", "ShowStatusArrow", "ShowFighterRises",
                           "ShowStatusIcon", "ShowWhiteRingColumnB", "LaunchSonicWave"})
    EXPECT_EQ(CountSaid(std::string("routine ") + name + " "), 0u) << name;
}

}  // namespace
