// Sprite-clip skill effects: meteor and carrot volleys with their quakes,
// spears and the spirit flying to the target and fading, the twisting root,
// the circling creatures' pictures; mass control's lift and the shadow
// clips that hand over to a carried object effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EffectClassFixture.h"
#include "ResTestSupport.h"
#include "effect/classes/bound/BoundClips.h"
#include "effect/classes/spriteclips/SpriteClips.h"
#include "effect/classes/travel/TravelClips.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"

namespace {

using effect_test::EffectClassTest;

class SpriteClipsTest : public EffectClassTest {
 protected:
  SpriteClipsTest() {
    restest::SprIndexed image;
    image.w = 4, image.h = 4;
    image.pixels.assign(16, 1);
    const std::vector<uint8_t> sprBytes = restest::MakeSpr(0x201, {image});
    spr.LoadFromMemory("any.spr", sprBytes.data(), sprBytes.size());
    // Action 0: twelve motions of one clip (a picture per direction).
    restest::ActSpec spec;
    restest::ActMotionSpec motion;
    motion.clips = {restest::ActClipSpec()};
    spec.actions = {std::vector<restest::ActMotionSpec>(12, motion)};
    spec.delays = {4.0f};
    const std::vector<uint8_t> actBytes = restest::MakeAct(spec);
    act.LoadFromMemory("any.act", actBytes.data(), actBytes.size());
    world.anySprite = &spr;
    world.anyAct = &act;
    world.owners[7].position = C3dVector(10.0f, 0.0f, 10.0f);
  }
  CSprRes spr;
  CActRes act;
};

TEST_F(SpriteClipsTest, VolleysScatterTheirSpritesAndQuakeAsEachLands) {
  struct Case {
    int32_t type, extra;
    size_t count;
    int ageStep, half, alpha;
  };
  const Case cases[] = {
      {1111, 3, 10, -10, 12, 255},  // five a side: steps of -105 / 10
      {1099, -1, 2, -52, 2, 100},   // an unknown extra keeps one a side
      {1099, 5, 14, -7, 17, 100},
      {1106, -1, 1, 0, 0, 100},     // one meteor, faded
      {1112, 2, 1, 0, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto* e = Launch<CMeteorEffect>(c.type, 0, C3dVector(1.0f, 0.0f, 2.0f), 0, c.extra);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->particles.size(), c.count);
    for (size_t i = 0; i < c.count; ++i) {
      const CSpriteParticle& p = *e->particles[i];
      EXPECT_EQ(p.age, static_cast<int>(i) * c.ageStep);
      EXPECT_EQ(p.alpha, c.alpha);
      EXPECT_EQ(p.playMode, 1);
      for (float d : {p.userVector.x, p.userVector.z}) {
        EXPECT_EQ(d, std::trunc(d));
        EXPECT_LE(std::fabs(d), static_cast<float>(c.half));
      }
    }
    mgr->ClearAll();
  }
  // Ten carrots quake at frames 48, 58, ..., 138; a waiting carrot stays put.
  world.shakes = 0;
  auto* e = Launch<CMeteorEffect>(1111, 0, C3dVector(1.0f, 0.0f, 2.0f), 0, 3);
  ASSERT_NE(e, nullptr);
  const C3dVector start = e->particles[9]->position;
  Step(48);
  EXPECT_EQ(world.shakes, 0);
  EXPECT_EQ(e->particles[9]->position.x, start.x);
  Step(1);
  EXPECT_EQ(world.shakes, 1);
  Step(90);
  EXPECT_EQ(world.shakes, 10);
  EXPECT_EQ(e->particles[9]->position.x, 1.0f + e->particles[9]->userVector.x);
}

TEST_F(SpriteClipsTest, MeteorEndsWhenItsClipHasPlayedOrWithoutItsFiles) {
  Launch(1106);
  int frames = 0;
  for (; mgr->RunningCount() > 0 && frames < 100; ++frames) {
    Step();
    Draw();
  }
  // Twelve motions, one every fourth frame.
  EXPECT_GT(frames, 44);
  EXPECT_LT(frames, 56);
  // No sprite file: nothing would ever play, the volley ends at once.
  world.anySprite = nullptr;
  Launch(1111, 0, C3dVector(), 0, 5);
  Step(2);
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

TEST_F(SpriteClipsTest, SpearsFlyToTheTargetInTurnAndFadeWithoutWrapping) {
  world.owners[50].position = C3dVector(0.0f, 0.0f, 80.0f);
  auto* e = Launch<CStemSpearEffect>(1100, 0, C3dVector(), 50);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->spears.size(), 4u);
  EXPECT_FLOAT_EQ(e->spears[0].p->frameDelay, 5.0f);  // 80 units in 16 frames
  // Straight away along +z: half a turn by the constant 3.141592 is a hair
  // past 180 degrees, so the picture's turn comes out at 359.
  EXPECT_EQ(e->spears[0].flightHeading, 359);
  std::vector<int> drawn(4, 0);
  std::vector<int> firstStep(4, -1);
  float firstAfter16 = 0.0f;
  for (int frame = 0; frame < 27; ++frame) {
    Step();
    if (frame == 15) firstAfter16 = e->spears[0].p->userVector.z;
    for (size_t i = 0; i < 4; ++i) {
      const CSpriteParticle& p = *e->spears[i].p;
      if (firstStep[i] < 0 && p.userVector.z > 0.0f) firstStep[i] = frame;
      if (p.age > 0 && p.age < 16) ++drawn[i];
      EXPECT_GE(p.alpha, 0);
      EXPECT_LE(p.alpha, 255);
    }
  }
  EXPECT_EQ(firstStep, (std::vector<int>{0, 4, 8, 12}));
  EXPECT_EQ(drawn, (std::vector<int>{15, 15, 15, 15}));
  EXPECT_FLOAT_EQ(firstAfter16, 5.0f * 16.0f);
  EXPECT_FLOAT_EQ(e->spears[0].p->position.y, -10.0f);
  // The last spear faded from frame 12 on: 16 steps of 40 stop at 0.
  EXPECT_EQ(e->spears[3].p->alpha, 0);
  EXPECT_EQ(mgr->RunningCount(), 1u);
  Step(2);  // frame 27 is the last, then it is found ended
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

TEST_F(SpriteClipsTest, FlyersWithTheTargetOnTheLaunchPointStayFinite) {
  world.owners[50].position = C3dVector(3.0f, 0.0f, 4.0f);
  for (int32_t type : {1100, 1128}) {
    SCOPED_TRACE(type);
    Launch(type, 0, C3dVector(3.0f, 0.0f, 4.0f), 50);
    for (int frame = 0; frame < 30; ++frame) {
      Step();
      for (const auto& q : Draw()) ASSERT_TRUE(q.Finite());
    }
    EXPECT_EQ(mgr->RunningCount(), 0u);
  }
  auto* spirit = Launch<CSvgSpiritEffect>(1128, 0, C3dVector(3.0f, 0.0f, 4.0f), 50);
  ASSERT_NE(spirit, nullptr);
  Step(5);
  EXPECT_EQ(spirit->spirit.flightHeading, 180);
  EXPECT_EQ(spirit->spirit.p->position.x, 3.0f);
  EXPECT_EQ(spirit->spirit.p->position.z, 4.0f);
}

TEST_F(SpriteClipsTest, CirclingPicturesFollowTheViewersDirection) {
  struct Case {
    float orbit, heading;
    int tuna, mable;
  };
  const Case cases[] = {
      {0.05f, 0.0f, 5, 10},      // 2.86 degrees: (2.86 - 157.5) / 45 = -3, + 8
      {1.5708f, 0.0f, 7, 0},     // 90 degrees
      {3.1416f, 0.0f, 0, 3},     // 180 degrees
      {7.0f, 350.0f, 6, 0},      // past a whole turn (41 degrees), the camera turned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orbit);
    EXPECT_EQ(TunaMotion(c.orbit, c.heading), c.tuna);
    EXPECT_EQ(MableMotion(c.orbit, c.heading), c.mable);
  }
  // Any camera heading keeps the pictures in range.
  for (float heading : {-720.0f, 719.0f, 1e6f})
    for (float orbit = 0.0f; orbit < 13.0f; orbit += 0.7f) {
      EXPECT_GE(TunaMotion(orbit, heading), 0);
      EXPECT_LT(TunaMotion(orbit, heading), 8);
      EXPECT_GE(MableMotion(orbit, heading), 0);
      EXPECT_LT(MableMotion(orbit, heading), 12);
    }
}

TEST_F(SpriteClipsTest, CirclingCreaturesFollowTheOwnerAndHideByOption) {
  auto* mable = Launch<CSpriteMableEffect>(1096, 7);
  auto* tuna = Launch<CTunaPartyEffect>(1097, 7);
  auto* root = Launch<CRootTwistEffect>(1110, 7);
  ASSERT_TRUE(mable && tuna && root);
  ASSERT_EQ(mable->particles.size(), 3u);
  Step();
  const C3dVector& r = root->particles[0]->position;
  EXPECT_FLOAT_EQ(r.x, 10.0f);
  EXPECT_FLOAT_EQ(r.y, 3.0f);
  const C3dVector& t = tuna->particles[0].p->position;
  EXPECT_NEAR(std::hypot(t.x - 10.0f, t.z - 10.0f), 10.0f, 1e-3);
  EXPECT_FLOAT_EQ(t.y, -10.0f);
  for (const OrbitingSprite& s : mable->particles)
    EXPECT_NEAR(std::hypot(s.p->position.x - 10.0f, s.p->position.z - 10.0f), 6.0f, 1e-3);
  ASSERT_EQ(world.waves.size(), 1u);  // the root's cue
  EXPECT_EQ(world.waves[0].name, "effect\\su_roottwist.wav");
  const size_t withMable = Draw().size();
  world.mableShown = false;
  const size_t without = Draw().size();
  EXPECT_EQ(withMable - without, 3u);  // one quad per creature
  // They last as long as their owner.
  world.owners.erase(7);
  Step(2);
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

TEST_F(SpriteClipsTest, MassControlLiftsItsOwnerAndSetsItDownWhenStopped) {
  world.groundHeight = 4.0f;
  auto* e = Launch<CMassControlEffect>(1201, 7);
  ASSERT_NE(e, nullptr);
  Step(20);
  EXPECT_FLOAT_EQ(world.owners[7].position.y, 4.0f - 10.0f);
  Step(40);
  EXPECT_FLOAT_EQ(world.owners[7].position.y, 4.0f - 20.0f);
  world.waves.clear();
  mgr->StopEffect(7, 1201);
  Step();
  EXPECT_FLOAT_EQ(world.owners[7].position.y, 4.0f);
  ASSERT_EQ(world.waves.size(), 1u);
  EXPECT_EQ(world.waves[0].name, "effect\\t_공격력.wav");
  EXPECT_EQ(InUse(), 0u);
  // An owner that does not resolve keeps its height; the effect just ends.
  Launch(1201, 99);
  Step(3);
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

TEST_F(SpriteClipsTest, ShadowClipsByFacingThenTheCarriedEffectForTheEffectsLife) {
  // Kept for the program's life: the pooled particles let it go only when the
  // fixture's pools go, after this body.
  static const std::unique_ptr<CEZeffectRes> clip = effect_test::MakeClip({{}, effect_test::SimpleLayer(3)});
  world.anyClip = clip.get();
  struct Case {
    int direction;
    const char* first;
    int flags;
    bool flipped;
  };
  const Case cases[] = {
      {4, "shadow_exceed\\shadow_exceed\\shadow_exceed_b_shadow.str", 5, true},
      {2, "shadow_exceed\\shadow_exceed\\shadow_exceed_b_shadow.str", 5, false},
      {7, "shadow_exceed\\shadow_exceed\\shadow_exceed_f_shadow.str", 13, false},
      {1, "shadow_exceed\\shadow_exceed\\shadow_exceed_f_shadow.str", 13, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    world.owners[7].direction = c.direction;
    auto* e = Launch<CShadowExceed>(1867, 7);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->clips.size(), 2u);
    EXPECT_EQ(e->clips[0]->filePath.find(c.first) != std::string::npos, true) << e->clips[0]->filePath;
    EXPECT_EQ(e->clips[0]->drawFlags, c.flags);
    EXPECT_EQ(e->clips[0]->mirrorU, c.flipped);
    EXPECT_FALSE(e->clips[1]->mirrorU);
    mgr->ClearAll();
  }
  world.carried.clear();
  auto* e = Launch<CShadowExceed>(1867, 7);
  ASSERT_NE(e, nullptr);
  for (int frame = 0; frame < 40 && !e->clips.empty(); ++frame) Step();
  EXPECT_TRUE(e->clips.empty());
  Step(3);
  EXPECT_EQ(world.carried, (std::vector<std::string>{"7:1004:attach"}));
  mgr->StopEffect(7, 1867);
  Step();
  EXPECT_EQ(world.carried, (std::vector<std::string>{"7:1004:attach", "7:1004:drop"}));
  // An owner not found at launch: no clips, no sound, nothing carried.
  world.carried.clear();
  world.waves.clear();
  Launch(1867, 99);
  Step(2);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_TRUE(world.carried.empty());
  EXPECT_TRUE(world.waves.empty());
  mgr->ClearAll();
}

}  // namespace
