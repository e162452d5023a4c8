// The storm cannon's fade, the triangle shot's delay and steps, and the
// quake clips.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectClassFixture.h"
#include "effect/classes/travel/TravelClips.h"

namespace {

using effect_test::EffectClassTest;

class TravelTest : public EffectClassTest {
 protected:
  TravelTest() {
    // The clip's length of ten is what the later frame counts rest on. The fixture keeps ownership
    // and the world gets a raw pointer, so the clip has to stay alive while effects play it.
    clip = effect_test::MakeClip({{}, effect_test::SimpleLayer(10)});
    world.anyClip = clip.get();
  }
  std::unique_ptr<CEZeffectRes> clip;
};

TEST_F(TravelTest, StormCannonFadesOutAfterPassingItsTargetDistance) {
  world.owners[50].position = C3dVector(17.0f, 0.0f, 0.0f);  // ten frames of flight at 1.7
  auto* shot = Launch<CStormCannonEffect>(effect_ids::kStormCannon, 0, C3dVector(), 50);
  ASSERT_EQ(shot->clips.size(), 2u);
  int frames = 0;
  // The cap of 200 keeps a shot that does not end from hanging the test; the upper bound below
  // then fails instead.
  while (mgr->RunningCount() > 0 && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_GE(frames, 36);
  EXPECT_LE(frames, 38);
  EXPECT_EQ(InUse(), 0u);
  // A target on the launch point: it fades where it is, finite.
  world.owners[50].position = C3dVector();
  // With the target on the launch point the distance is zero, so a direction made by dividing by
  // it would not be finite.
  shot = Launch<CStormCannonEffect>(effect_ids::kStormCannon, 0, C3dVector(), 50);
  Step();
  EXPECT_TRUE(std::isfinite(shot->position.x));
  Step(30);
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

TEST_F(TravelTest, TriangleShotWaitsItsDelayThenFliesItsSteps) {
  world.owners[50].position = C3dVector(20.0f, 0.0f, 0.0f);
  auto* arrow = Launch<CTriangleShotArrow>(effect_ids::kTriangleShot, 0, C3dVector(), 50);
  ASSERT_NE(arrow, nullptr);
  EXPECT_FLOAT_EQ(arrow->lengthFactor, 2.0f);
  arrow->SetStartDelay(500);
  // The delay of 500 holds the arrow for 32 frames without a step. The next five frames give one
  // step each, and the frame after them ends the effect.
  Step(32);
  EXPECT_EQ(arrow->stepCount, 0);
  Step(5);
  EXPECT_EQ(arrow->stepCount, 5);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
  world.owners[50].position = C3dVector();
  arrow = Launch<CTriangleShotArrow>(effect_ids::kTriangleShot, 0, C3dVector(), 50);
  EXPECT_TRUE(std::isfinite(arrow->stepVector.x) && std::isfinite(arrow->basePoint.x));
}

TEST_F(TravelTest, QuakesAndBombsEndWithTheirClips) {
  auto* quake = Launch<CViolentQuakeEffect>(effect_ids::kViolentQuake);
  ASSERT_EQ(quake->clips.size(), 1u);
  auto* bomb = Launch<CViolentQuakeEffect>(effect_ids::kAllBloomBomb);
  ASSERT_EQ(bomb->clips.size(), 2u);
  Step(20);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

}  // namespace
