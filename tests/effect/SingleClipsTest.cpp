// Hits in turn, the petitio, the rain under its target mark and the savage
// impact's screen angle.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectClassFixture.h"
#include "effect/classes/single/SingleClips.h"

namespace {

using effect_test::EffectClassTest;

// Each test launches on owner 7, which stands at the origin, and every clip asked for is the same
// short one, so a few dozen steps are enough to see a one-shot effect end.
class SingleClipTest : public EffectClassTest {
 protected:
  SingleClipTest() {
    clip = effect_test::MakeClip({{}, effect_test::SimpleLayer(20)});
    world.anyClip = clip.get();
    world.owners[7].position = C3dVector();
  }
  std::unique_ptr<CEZeffectRes> clip;
};

TEST_F(SingleClipTest, HitsTakeTheSharedCounterInTurnAcrossBothTypes) {
  // The types alternate, so one shared counter gives 0, 320, 40, 0. A counter for each type would
  // give 0, 0, 320, 320. The test relies on the counter standing at zero when it starts.
  const float angles[4] = {0.0f, 320.0f, 40.0f, 0.0f};
  const int32_t types[4] = {2080, 2082, 2080, 2082};
  for (int i = 0; i < 4; ++i) {
    auto* hit = Launch<CRandomHitEffect>(types[i], 7);
    ASSERT_NE(hit->particle, nullptr);
    EXPECT_EQ(hit->particle->angle, angles[i]) << i;
    EXPECT_EQ(hit->particle->startDelay, (i % 3) * 200) << i;
  }
  Step(40);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(SingleClipTest, RainSpreadsByLevelUnderItsLoopingMark) {
  EXPECT_FLOAT_EQ(CPneumaticusProcellaEffect::ScaleOf(2), 0.6f);
  EXPECT_FLOAT_EQ(CPneumaticusProcellaEffect::ScaleOf(10), 1.2f);
  EXPECT_FLOAT_EQ(CPneumaticusProcellaEffect::ScaleOf(-1), 1.0f);
  auto* rain = Launch<CPneumaticusProcellaEffect>(effect_ids::kPneumaticusProcella, 7, C3dVector(), 0, 10);
  ASSERT_EQ(rain->rain.size(), 40u);
  for (const CEZ2STRParticle* drop : rain->rain) {
    // Level 10 has scale 1.2, and 21.6 is 18 * 1.2; the small extra allows for float rounding.
    EXPECT_LE(std::abs(drop->userVectorA.x), 21.6f + 1e-3f);
    EXPECT_LE(std::abs(drop->userVectorA.z), 21.6f + 1e-3f);
    EXPECT_LT(drop->startDelay, 10100);
  }
  // At 16 ms a frame this is 11200 ms, past the latest start delay of 10100.
  Step(700);
  for (const CEZ2STRParticle* drop : rain->rain) EXPECT_EQ(drop, nullptr);
  EXPECT_NE(rain->targetClip, nullptr);  // the mark loops on with its owner
  world.owners.erase(7);
  Step();
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(SingleClipTest, SavageImpactPointsAtItsTargetOnTheScreen) {
  world.owners[50].position = C3dVector(20.0f, 0.0f, 0.0f);
  auto* right = Launch<CSavageImpactEffect>(effect_ids::kSavageImpact, 7, C3dVector(), 50);
  ASSERT_NE(right->particle, nullptr);
  EXPECT_NEAR(right->particle->angle, 0.0f, 1e-3);
  // The target now stands on the owner, so there is no direction to measure and the angle must be
  // exactly 0.
  world.owners[50].position = C3dVector();
  auto* same = Launch<CSavageImpactEffect>(effect_ids::kSavageImpact, 7, C3dVector(), 50);
  EXPECT_EQ(same->particle->angle, 0.0f);
  Step(30);
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

TEST_F(SingleClipTest, PetitioQuakesAndEndsWithItsClips) {
  auto* petitio = Launch<CPetitioEffect>(effect_ids::kPetitio, 7);
  ASSERT_EQ(petitio->particles.size(), 2u);
  Step(8);
  // Exactly one shake by frame 8: a second one would fail here.
  EXPECT_EQ(world.shakes, 1);
  Step(30);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  // Clips that never load end it too.
  world.anyClip = nullptr;
  Launch<CPetitioEffect>(effect_ids::kPetitio, 7);
  Step(2);
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

}  // namespace
