// The gale storm's area table and spawn frames, and the flower road's delays.
#include <gtest/gtest.h>

#include "EffectClassFixture.h"
#include "effect/classes/scatter/ScatterClips.h"

namespace {

using effect_test::EffectClassTest;

// Both tests launch through the manager on owner 7, step frames, and end by checking that the
// running count and the use count are back to zero.
class ScatterTest : public EffectClassTest {
 protected:
  ScatterTest() {
    clip = effect_test::MakeClip({{}, effect_test::SimpleLayer(300)});
    // The world gets a bare pointer, so the fixture owns the clip as a member.
    world.anyClip = clip.get();
    world.owners[7].position = C3dVector();
  }
  std::unique_ptr<CEZeffectRes> clip;
};

TEST_F(ScatterTest, GaleStormAreaFollowsTheExtraValue) {
  // Values above 9 and the negative one all give 11, while 0 gives the same 5 as 3.
  const std::pair<int32_t, int64_t> table[] = {{3, 5}, {7, 7}, {9, 9}, {10, 11}, {250, 11}, {-1, 11}, {0, 5}};
  for (const auto& [extra, n] : table) EXPECT_EQ(CGaleStorm::AreaOf(extra), n) << extra;
}

TEST_F(ScatterTest, GaleStormSpawnsFourWhirlwindsAndElevenArrowsWithinItsSquare) {
  auto* storm = Launch<CGaleStorm>(effect_ids::kGaleStorm, 7, C3dVector(), 0, 3);
  ASSERT_NE(storm, nullptr);
  Step(70);
  ASSERT_EQ(storm->clips.size(), 15u);
  size_t arrows = 0;
  for (const CEZ2STRParticle* c : storm->clips) {
    arrows += c->filePath.find("arrow") != std::string::npos;
    // The extra value 3 gives an area of 5, and 12.5 is 5 * 2.5.
    EXPECT_LE(std::abs(c->position.x), 12.5f);
    EXPECT_LE(std::abs(c->position.z), 12.5f);
  }
  EXPECT_EQ(arrows, 11u);
  // Clips that never load are retired: the storm still ends.
  mgr->ClearAll();
  world.anyClip = nullptr;
  Launch<CGaleStorm>(effect_ids::kGaleStorm, 7, C3dVector(), 0, 3);
  Step(63);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(ScatterTest, FlowersBloomOneAfterAnotherWithTheirSounds) {
  auto* road = Launch<CFloralFlareRoad>(effect_ids::kFloralFlareRoad, 7);
  ASSERT_NE(road, nullptr);
  ASSERT_EQ(road->flowers.size(), 15u);
  ASSERT_NE(road->groundClip, nullptr);
  std::vector<int32_t> cues;
  for (const SoundCue& cue : road->soundCues) cues.push_back(cue.frame);
  // Cue k falls on the whole part of 300 * k / 16: k = 3 gives 900 / 16 = 56, matching that
  // flower's delay of 900 ms.
  EXPECT_EQ(cues, (std::vector<int32_t>{0, 18, 37, 56, 75, 93, 112, 131, 150, 168, 187, 206, 225, 243, 262}));
  int k = 0;
  for (const CEZ2STRParticle* f : road->flowers) EXPECT_EQ(f->startDelay, 300 * k++);
  // Removing the owner must end the road within a single step.
  world.owners.erase(7);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

}  // namespace
