// Shots and bolts turned toward their target, and the thunder storm's ball
// and strikes by level.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectClassFixture.h"
#include "effect/classes/aimed/AimedStrikes.h"

namespace {

using effect_test::EffectClassTest;

class AimedTest : public EffectClassTest {
 protected:
  AimedTest() {
    clip = effect_test::MakeClip({{}, effect_test::SimpleLayer(20)});
    world.anyClip = clip.get();
    world.owners[7].position = C3dVector();
    world.owners[50].position = C3dVector(20.0f, 0.0f, 0.0f);  // to the right on the screen
  }
  std::unique_ptr<CEZeffectRes> clip;
};

TEST_F(AimedTest, ShotsAndBoltsTurnAlongTheScreenDirection) {
  auto* arrow = Launch<CCrimsonArrowEffect>(effect_ids::kCrimsonArrow, 7, C3dVector(), 50);
  EXPECT_NEAR(arrow->shot->angle, 0.0f, 1e-3);
  auto* rhythm = Launch<CCrimsonArrowEffect>(effect_ids::kRhythmShooting, 7, C3dVector(), 50);
  EXPECT_NEAR(rhythm->shot->angle, 180.0f, 1e-3);
  auto* bolt = Launch<CCresciveBolt>(effect_ids::kCresciveBolt, 7, C3dVector(), 50);
  EXPECT_NEAR(bolt->bolt->angle, 180.0f, 1e-3);
  world.owners[50].position = C3dVector();  // on the launch point: angle 0, finite
  auto* same = Launch<CCresciveBolt>(effect_ids::kCresciveBolt, 7, C3dVector(), 50);
  EXPECT_EQ(same->bolt->angle, 0.0f);
  Step(30);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(AimedTest, ThunderStormStrikesByLevelAndItsBallArrivesInTenFrames) {
  const std::pair<int32_t, size_t> counts[] = {{1, 11}, {3, 13}, {5, 15}, {10, 18}, {0, 11}, {-1, 9}};
  for (const auto& [level, n] : counts) {
    auto* storm = Launch<CJupitelThunderStormEffect>(effect_ids::kJupitelThunderStorm, 7, C3dVector(), 50, level);
    EXPECT_EQ(storm->strikes.size(), n) << level;
  }
  mgr->ClearAll();
  auto* storm = Launch<CJupitelThunderStormEffect>(effect_ids::kJupitelThunderStorm, 7, C3dVector(), 50, 3);
  std::vector<int32_t> cues;
  for (const SoundCue& cue : storm->soundCues) cues.push_back(cue.frame);
  EXPECT_EQ(cues, (std::vector<int32_t>{6, 26, 46, 66}));
  for (const CEZ2STRParticle* s : storm->strikes) {
    EXPECT_LE(std::abs(s->position.x - 20.0f), 12.5f);
    EXPECT_LE(std::abs(s->position.z), 12.5f);
  }
  Step(10);
  EXPECT_NEAR(storm->ball->position.x, 20.0f, 1e-3);
  // A target on the launch point keeps the ball finite where it is.
  world.owners[50].position = C3dVector();
  auto* still = Launch<CJupitelThunderStormEffect>(effect_ids::kJupitelThunderStorm, 7, C3dVector(), 50, 1);
  EXPECT_TRUE(std::isfinite(still->ballStep.x));
  Step(200);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

}  // namespace
