// The dancing knives' loop, the eternal slash and its counter, and the
// fallen angel's feather.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectClassFixture.h"
#include "effect/classes/bound/BoundClips.h"
#include "effect/classes/eyes/EvilEye.h"

namespace {

using effect_test::EffectClassTest;

// The fixture owns the clip and the world is handed a bare pointer to it, so tests use this one
// layer and read no clip files. Owner 7 exists before any launch.
class BoundTest : public EffectClassTest {
 protected:
  BoundTest() {
    clip = effect_test::MakeClip({{}, effect_test::SimpleLayer(10)});
    world.anyClip = clip.get();
    world.owners[7].position = C3dVector();
  }
  std::unique_ptr<CEZeffectRes> clip;
};

TEST_F(BoundTest, DancingKnivesLoopOnceTheOpeningHasPlayed) {
  auto* knives = Launch<CDancingKnifeEffect>(effect_ids::kDancingKnife, 7);
  ASSERT_EQ(knives->opening.size(), 2u);
  Step(30);
  EXPECT_TRUE(knives->opening.empty());
  EXPECT_EQ(knives->looping.size(), 2u);
  Step(100);
  EXPECT_EQ(knives->looping.size(), 2u);  // made once, never retired
  // Erasing the owner is what ends the loop here: 100 further steps left both looping clips in
  // place, and one step after the erase every particle is back.
  world.owners.erase(7);
  Step();
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(BoundTest, SlashCounterShowsItsNumberAndOtherValuesShowNothing) {
  for (int32_t value : {0, 6, -1}) {
    Launch<CEternalSlashCountEffect>(effect_ids::kEternalSlashCount, 7, C3dVector(), 0, value);
    Step();
    EXPECT_EQ(mgr->RunningCount(), 0u) << value;
  }
  auto* three = Launch<CEternalSlashCountEffect>(effect_ids::kEternalSlashCount, 7, C3dVector(), 0, 3);
  ASSERT_NE(three->clip, nullptr);
  EXPECT_NE(three->clip->filePath.find("eternal_slash_count_03.str"), std::string::npos);
  auto* slash = Launch<CEternalSlashAttackEffect>(effect_ids::kEternalSlashAttack, 7);
  EXPECT_EQ(slash->clips.size(), 2u);
  // Owner 7 is still present, so the counter and the slash must both end by themselves within
  // these 40 steps.
  Step(40);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(BoundTest, TheFeatherDriftsBackTowardItsStartAndARestartKeepsOneClip) {
  auto* angel = Launch<CFallenAngelEffect>(effect_ids::kFallenAngel, 7);
  ASSERT_NE(angel->clip, nullptr);
  Step();  // standing on the start point: no drift, finite
  EXPECT_TRUE(std::isfinite(angel->clip->position.x));
  world.owners[7].position = C3dVector(10.0f, 0.0f, 0.0f);
  angel->MoveTo(10.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(angel->clip->position.y, 10.0f);
  Step();
  // The start point is x = 0 and the clip now stands at x = 10, so one step pulls it back by 0.09
  // to 9.91.
  EXPECT_NEAR(angel->clip->position.x, 10.0f - 0.09f, 1e-4);
  CEZ2STRParticle* first = angel->clip;
  // Both the pointer and the count in use are compared, because a restart that took a second
  // particle would leave the first one held.
  const size_t held = InUse();
  angel->Init();
  EXPECT_EQ(angel->clip, first);
  EXPECT_EQ(InUse(), held);
}

}  // namespace

namespace {

using effect_test::EffectClassTest;

class EvilEyeTest : public EffectClassTest {
 protected:
  EvilEyeTest() {
    clip = effect_test::MakeClip({{}, effect_test::SimpleLayer(10)});
    world.anyClip = clip.get();
    world.owners[7].position = C3dVector();
  }
  // The beam list can hold null entries, so its size does not tell how many beams are alive; each
  // non-null pointer adds one.
  size_t Beams(const CCaneOfEvilEyeEffect& e) const {
    size_t n = 0;
    for (const CEZ2STRParticle* b : e.lightClips) n += b != nullptr;
    return n;
  }
  std::unique_ptr<CEZeffectRes> clip;
};

TEST_F(EvilEyeTest, EyesLoopAndBeamsComeOnceASecondAndCatchUpOneSetAFrameAfterAStall) {
  auto* eye = Launch<CCaneOfEvilEyeEffect>(effect_ids::kCaneOfEvilEye, 7);
  ASSERT_NE(eye, nullptr);
  ASSERT_EQ(eye->eyeClips.size(), 8u);
  EXPECT_EQ(Beams(*eye), 8u);
  Step(60);  // start clips ended: every eye loops, the first beams are gone
  for (const CEZ2STRParticle* e : eye->eyeClips) EXPECT_EQ(CCaneOfEvilEyeEffect::PhaseOf(*e), 2);
  EXPECT_EQ(Beams(*eye), 0u);
  // Beams follow world.now, not the number of steps: the 60 steps before brought no new set, while
  // moving the clock on by 1000 brings one.
  world.now += 1000;
  Step();
  EXPECT_EQ(Beams(*eye), 8u);
  for (const CEZ2STRParticle* b : eye->lightClips)
    if (b) {
      EXPECT_TRUE(std::isfinite(b->angle) && std::isfinite(b->scale));
    }
  Step(60);
  ASSERT_EQ(Beams(*eye), 0u);
  world.now += 10000;  // a stall of ten seconds: ten sets, one a frame
  // The expected count grows by 8 a frame up to 80, which also needs the first set to live through
  // all ten frames. The step after the loop shows that the time owed is used up.
  for (size_t frame = 1; frame <= 10; ++frame) {
    Step();
    EXPECT_EQ(Beams(*eye), 8u * frame) << frame;
  }
  Step();
  EXPECT_EQ(Beams(*eye), 80u) << "caught up: no eleventh set";
  eye->PlayEnd();
  for (const CEZ2STRParticle* e : eye->eyeClips) EXPECT_EQ(CCaneOfEvilEyeEffect::PhaseOf(*e), 3);
  Step(60);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

}  // namespace
