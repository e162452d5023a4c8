// The per-effect routines: what each launches on which frames, with the
// numbers that matter (bolts per level, the march of the spikes, the casting
// circles' duration, the hit flashes' heading), their sounds and quakes, and
// the divisions that have nothing to divide by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SkillFixture.h"

namespace {

using effect_test::SkillTest;

class SkillRoutineTest : public SkillTest {
 protected:
  CTovEffect* Run(int32_t type, int32_t duration, C3dVector target = C3dVector()) {
    CTovEffect* e = Launch(type, nullptr, target);
    e->duration = duration;
    return e;
  }
  // The frames (of the effect) on which primitives of a kind were launched.
  std::vector<int> LaunchFrames(CTovEffect* e, int32_t kind, int frames) {
    std::vector<int> at;
    for (int f = 0; f < frames && Alive(e); ++f) {
      const size_t before = PrimsOfKind(kind).size();
      const int frame = e->frameCount;
      Step();
      const size_t after = PrimsOfKind(kind).size();
      if (after > before) at.push_back(frame);
    }
    return at;
  }
  size_t Waves(const std::string& name) const {
    size_t n = 0;
    for (const auto& w : fx.waves) n += w.name == name;
    return n;
  }
};

TEST_F(SkillRoutineTest, FireArrowDropsOneBoltPerLevelEveryTenFramesFrom12) {
  CTovEffect* e = Run(31, 200);
  e->SendEffectMsg(owner, EffectMsg::Level, 3, 0);
  for (CEffectPrim* p : Prims()) p->life = 1000;
  std::vector<int> bolts;
  for (int f = 0; f < 60; ++f) {
    const size_t before = PrimsOfKind(PRIM_CROSS_MISSILE).size();
    Step();
    for (CEffectPrim* p : PrimsOfKind(PRIM_CROSS_MISSILE)) p->life = 1000;
    if (PrimsOfKind(PRIM_CROSS_MISSILE).size() > before) bolts.push_back(f);
  }
  EXPECT_EQ(bolts, (std::vector<int>{12, 22, 32}));
  EXPECT_EQ(e->level, 30);
  EXPECT_EQ(fx.waves.front().name.rfind("effect\\EF_FireArrow", 0), 0u);
}

TEST_F(SkillRoutineTest, IceSpikesMarchTowardTheTargetAndStopWithin2Point5) {
  CTovEffect* e = Run(27, 100, C3dVector(0, 0, 20));
  Step(20);
  // Each shard stands within 1.5 of its march point: 5, 7, ..., 19, the
  // march point having passed 17.5.
  std::vector<float> distances;
  for (CEffectPrim* p : PrimsOfKind(PRIM_DART)) distances.push_back(p->posAdjust.z);
  ASSERT_EQ(distances.size(), 8u);
  for (size_t i = 0; i < distances.size(); ++i) EXPECT_NEAR(distances[i], 5.0f + 2.0f * i, 1.5f) << i;
  EXPECT_EQ(e->stepState, 1);
  fx.minEffect = 1;
  Run(27, 100, C3dVector(0, 0, 20));
  const size_t before = Prims().size();
  Step(5);
  EXPECT_EQ(Prims().size(), before);
}

TEST_F(SkillRoutineTest, ACastingCircleRaisesItsDurationAndFollowsItsOwner) {
  CTovEffect* e = Run(12, 30);
  Step();
  EXPECT_EQ(e->GetDuration(), 56);
  ASSERT_EQ(PrimsOfKind(PRIM_CASTING_RINGS).size(), 2u);
  EXPECT_EQ(Waves("effect\\EF_BeginSpell.wav"), 1u);
  owner->pos = C3dVector(30, 0, 5);
  Step();
  EXPECT_EQ(e->pos, owner->pos);
  int frames = 2;
  while (Alive(e)) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 56);
  CTovEffect* ground = Run(54, 10);
  Step();
  EXPECT_EQ(ground->GetDuration(), 70);
  EXPECT_EQ(PrimsOfKind(PRIM_RISING_RINGS).size(), 1u);
}

TEST_F(SkillRoutineTest, EarthDriveTakesTheReducedRingOnlyWhenTheOptionIsExactlyOne) {
  Run(1709, 100);
  fx.minEffect = 2;
  Step();
  EXPECT_EQ(PrimsOfKind(PRIM_RISING_RINGS_PULSE).size(), 1u);
}

TEST_F(SkillRoutineTest, TheFirstHitFlashLaunchesOnlyItsRingWhileEffectsAreMinimal) {
  fx.minEffect = 1;
  Run(0, 50);
  Step();
  EXPECT_EQ(PrimsOfKind(PRIM_ORBIT_FUNNEL).size(), 1u);
  EXPECT_TRUE(PrimsOfKind(PRIM_SPRITE_PARTICLE).empty());
  fx.minEffect = 0;
  Run(0, 50);
  Step();
  EXPECT_EQ(PrimsOfKind(PRIM_SPRITE_PARTICLE).size(), 2u);
  EXPECT_EQ(PrimsOfKind(PRIM_BOUNCING_SPRITE).size(), 2u);
}

TEST_F(SkillRoutineTest, HitFlashesHeadAwayFromTheOwnersTurn) {
  owner->angle = 200.0f;
  Run(0, 50);
  Step();
  ASSERT_FALSE(PrimsOfKind(PRIM_ORBIT_FUNNEL).empty());
  EXPECT_EQ(PrimsOfKind(PRIM_ORBIT_FUNNEL).front()->dirAngle, 340.0f);
  owner->angle = 90.0f;
  Run(5, 50);
  Step();
  EXPECT_EQ(Waves("effect\\EF_hit6.wav"), 1u);
  EXPECT_EQ(PrimsOfKind(PRIM_SCREEN_SPRITE).size(), 2u);
}

TEST_F(SkillRoutineTest, LordPlaysItsMeteorsAndShakesFiveTimes) {
  CTovEffect* e = Run(90, 400);
  Step(320);
  EXPECT_FALSE(Alive(e));  // no animation: it ends on its first frame
  CTovEffect* lord = Run(90, 400);
  fx.clips["Lord.str"] = effect_test::MakeClip({effect_test::SimpleLayer(500), effect_test::SimpleLayer(500)});
  lord->LoadStr("Lord.str");
  fx.waves.clear();
  mode.messages.clear();
  Step(320);
  EXPECT_EQ(Waves("effect\\hunter_blastmine.wav"), 2u);
  EXPECT_EQ(Waves("effect\\wizard_meteo.wav"), 9u);
  EXPECT_EQ(mode.messages.size(), 5u);
}

// The looping clip rows start their clip again when it ends; without a clip
// there is nothing to start again, and the effect ends at its duration.
TEST_F(SkillRoutineTest, LoopingClipRowsRestartOnlyAClipTheyHave) {
  struct Case {
    int32_t type;
    const char* clip;
  };
  for (const Case& c : {Case{145, "ShockWave.str"}, Case{926, "hunter_shockwave_blue.str"}}) {
    fx.clips.erase(c.clip);
    CTovEffect* bare = Run(c.type, 10);
    Step(9);
    EXPECT_TRUE(Alive(bare)) << c.type;
    Step();
    EXPECT_FALSE(Alive(bare)) << c.type << " without a clip ends at its duration";

    fx.clips[c.clip] = effect_test::MakeClip({effect_test::SimpleLayer(4), effect_test::SimpleLayer(4)});
    CTovEffect* looping = Run(c.type, 10);
    ASSERT_TRUE(looping->HasStr()) << c.type;
    Step(40);
    EXPECT_TRUE(Alive(looping)) << c.type << " with a clip keeps looping past its duration";
    EXPECT_LT(looping->frameCount, 10) << c.type;
    world->DeleteObject(looping);
  }
}

TEST_F(SkillRoutineTest, CoinsEndAtFrame100AndAreNotThrownWhileEffectsAreMinimal) {
  fx.minEffect = 1;
  Run(10, 500);
  Step(25);
  EXPECT_TRUE(PrimsOfKind(PRIM_BOUNCING_SPRITE).empty());
  fx.minEffect = 0;
  CTovEffect* e = Run(10, 500);
  Step(21);
  EXPECT_EQ(PrimsOfKind(PRIM_BOUNCING_SPRITE).size(), 5u);
  int frames = 21;
  while (Alive(e) && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 101);  // frames 0 to 100: the step of frame 100 ends it
}

TEST_F(SkillRoutineTest, EndureOfDuration35AndSignsOfDurationZeroStayFinite) {
  Run(11, 35);
  Run(37, 0);
  Step();
  for (CEffectPrim* p : Prims()) {
    EXPECT_TRUE(std::isfinite(p->widthAccel));
    EXPECT_TRUE(std::isfinite(p->speedAccel));
  }
  Step(30);
  for (CEffectPrim* p : Prims()) EXPECT_TRUE(std::isfinite(p->width) && std::isfinite(p->pos.x));
}

TEST_F(SkillRoutineTest, DetectingGlowsTakeTheirVariantsSoundAndColour) {
  CTovEffect* quiet = Launch(105);
  quiet->duration = 10;
  Run(119, 60);  // variant 0
  Step();
  EXPECT_EQ(Waves("effect\\hunter_detecting.wav"), 1u);
  fx.waves.clear();
  Run(780, 60);  // variant 4
  Step();
  EXPECT_EQ(Waves("effect\\cru_grand cross.wav"), 1u);
  const CEffectPrim* glow = PrimsOfKind(PRIM_CARD_MISSILE).back();
  EXPECT_EQ(glow->red, 255);
  EXPECT_EQ(glow->green, 140);
  EXPECT_EQ(glow->changeFrame, 17);
}

TEST_F(SkillRoutineTest, TheHallucinationMarchPlacesEachCopyHalfwayCloser) {
  CTovEffect* e = Run(1081, 100, C3dVector(16, 0, 0));
  std::vector<float> targets;
  for (int f = 0; f < 16; ++f) {
    if (e->frameCount % 5 == 0) targets.push_back(e->targetPos.x);
    Step();
  }
  EXPECT_EQ(targets, (std::vector<float>{16, 8, 4, 2}));
  EXPECT_EQ(owner->colorR, 200);
  EXPECT_EQ(owner->colorB, 0);
}

TEST_F(SkillRoutineTest, RedBoltsOfCountOneBendInThePlaneMinus90) {
  Run(1052, 100, C3dVector(30, 0, 0));
  Step();
  const std::vector<CEffectPrim*> bolts = PrimsOfKind(PRIM_SPRAY_SPRITE);
  ASSERT_EQ(bolts.size(), 1u);
  EXPECT_EQ(bolts[0]->spin, -90.0f);
  EXPECT_EQ(bolts[0]->red, 250);
  EXPECT_NEAR(bolts[0]->radius, 30.0f, 0.01f);
}

TEST_F(SkillRoutineTest, AspersioDropsFifteenTimesAndLastsFourHundredFrames) {
  CTovEffect* e = Run(86, 100);
  size_t drops = 0;
  for (int f = 0; f < 150 && Alive(e); ++f) {
    const size_t before = PrimsOfKind(PRIM_ORBIT_SPRITE).size();
    Step();
    for (CEffectPrim* p : PrimsOfKind(PRIM_ORBIT_SPRITE)) p->life = 1000;
    drops += PrimsOfKind(PRIM_ORBIT_SPRITE).size() - before;
  }
  EXPECT_EQ(drops, 15u);
  EXPECT_EQ(e->GetDuration(), 400);
}

// The spinning rows turn their owner by a step that grows (or grows and
// shrinks) with the frame, kept within 0..360; 501 and 1195 turn only an
// owner in state 0, 775 also in state 2, 1195 only while its status lock is set.
TEST_F(SkillRoutineTest, SpinningRowsTurnTheirOwnerByTheirFramesSteps) {
  struct Case {
    int32_t type;
    int32_t state;
    uint8_t lock;
    int frames;
    float angle;
  };
  const Case cases[] = {
      {501, 0, 0, 20, 264.0f},   // 16 x 12 + 4 x 18
      {501, 2, 0, 20, 0.0f},
      {775, 2, 0, 20, 264.0f},
      {1195, 0, 0, 20, 0.0f},
      {1195, 0, 1, 20, 264.0f},
      {890, 5, 0, 50, 234.0f},   // 954 in all: up to 48 a frame and down again, none after 45
      {1365, 0, 0, 60, 360.0f},  // 48 x 30: 360 itself is kept, only above it wraps
  };
  for (const Case& c : cases) {
    owner->angle = 0.0f;
    owner->state = c.state;
    owner->statusLock = c.lock;
    CTovEffect* e = Run(c.type, 1000);
    float lowest = 0.0f, highest = 0.0f;
    for (int f = 0; f < c.frames; ++f) {
      Step();
      lowest = std::min(lowest, owner->angle);
      highest = std::max(highest, owner->angle);
    }
    EXPECT_FLOAT_EQ(owner->angle, c.angle) << c.type << " state " << c.state;
    EXPECT_GE(lowest, 0.0f) << c.type;
    EXPECT_LE(highest, 360.0f) << c.type;
    world->DeleteObject(e);
  }
}

// A step whose launch gives no primitive (no world to put it in) skips that
// launch: every type runs its frames without one, owner present.
TEST_F(SkillRoutineTest, EveryTypeRunsWhenNoPrimitiveCanBeLaunched) {
  fx.recording = false;
  ObjectContext nowhere = objects;
  nowhere.world = nullptr;
  int64_t frames = 0;
  for (int32_t type = 0; type <= 2400; ++type) {
    CTovEffect e(nowhere, &env);
    e.Init(owner, type, C3dVector(20.0f, 0.0f, 10.0f));
    e.SendEffectMsg(owner, EffectMsg::Level, 3, 0);
    if (e.GetDuration() <= 0) e.SetDuration(60);
    for (int f = 0; f < 60 && e.OnProcess(); ++f) ++frames;
    EXPECT_TRUE(e.Prims().empty()) << type;
  }
  EXPECT_GT(frames, 2000 * 50) << "most types ran their sixty frames";
}

}  // namespace
