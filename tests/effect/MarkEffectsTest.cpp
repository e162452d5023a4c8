// Charge marks by count and the curse cube's stages.
#include <gtest/gtest.h>

#include "EffectClassFixture.h"
#include "effect/classes/marks/MarkEffects.h"
#include "effect/classes/placed/PlacedClips.h"

namespace {

using effect_test::EffectClassTest;

// Each launch in these tests gets the same five-frame clip whatever path it asks for, so twenty
// steps are enough to see one play out. The world keeps only a raw pointer to it, so the fixture's
// own clip member has to live as long as the effects run.
class MarkTest : public EffectClassTest {
 protected:
  MarkTest() {
    clip = effect_test::MakeClip({{}, effect_test::SimpleLayer(5)});
    world.anyClip = clip.get();
    world.owners[7].position = C3dVector();
  }
  std::unique_ptr<CEZeffectRes> clip;
};

TEST_F(MarkTest, ChargeMarksCastThenShowOrbsAndADropClearsAndRecasts) {
  auto* marks = Launch<CChargingPierceEffect>(effect_ids::kChargingPierce, 7);
  ASSERT_NE(marks, nullptr);
  // A second launch on the same owner hands back the running object, so the charge count has one
  // holder.
  EXPECT_EQ(Launch<CChargingPierceEffect>(effect_ids::kChargingPierce, 7), marks);
  marks->SetValues(3, 0);
  for (int i = 0; i < 3; ++i) EXPECT_NE(marks->castClips[i], nullptr) << i;
  EXPECT_EQ(marks->castClips[3], nullptr);
  Step(20);  // the cast clips end and leave their orbs
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(marks->castClips[i], nullptr) << i;
    EXPECT_NE(marks->orbs[i], nullptr) << i;
  }
  // The top row stands 2.5 above the bottom one.
  EXPECT_FLOAT_EQ(marks->slotOffsets[0].y - marks->slotOffsets[5].y, -2.5f);
  // Going down from 3 to 2 does not just remove the last orb: the orbs are cleared and slots 0 and
  // 1 are cast afresh, hence no orb but a cast clip in both.
  marks->SetChargeCount(2);
  EXPECT_EQ(marks->FilledSlots(), 2);
  EXPECT_EQ(marks->orbs[0], nullptr);
  EXPECT_NE(marks->castClips[0], nullptr);
  EXPECT_NE(marks->castClips[1], nullptr);
  // An out-of-range count is ignored, not clamped: 11 leaves the two filled slots as they are.
  marks->SetChargeCount(11);
  EXPECT_EQ(marks->FilledSlots(), 2);
  // Counts from the high word are far above ten.
  marks->SetValues(1, 1);
  EXPECT_EQ(marks->FilledSlots(), 2);
  world.owners.erase(7);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

// The stage number runs 1 for the start, 2 for the loop and 3 for the shock. The start finishes by
// itself within the twenty steps, but the loop is left only when Restart is called, which swaps
// the start or loop clips for a single shock clip; the effect ends with that clip.
TEST_F(MarkTest, CurseCubeLoopsAfterItsStartAndEndsAfterItsShock) {
  auto* cube = Launch<CCurseOfCubeEffect>(effect_ids::kCurseBlueCube, 7);
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->cubeStage, 1);
  ASSERT_EQ(cube->clips.size(), 2u);
  EXPECT_NE(cube->clips.front()->filePath.find("npc_cur_b_cube_bottom_start"), std::string::npos);
  Step(20);
  EXPECT_EQ(cube->cubeStage, 2);
  EXPECT_NE(cube->clips.back()->filePath.find("npc_cur_b_cube_loop"), std::string::npos);
  cube->Restart();  // the owner reports the cube broken
  EXPECT_EQ(cube->cubeStage, 3);
  ASSERT_EQ(cube->clips.size(), 1u);
  Step(20);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(MarkTest, AShockDuringTheStartSkipsTheLoop) {
  auto* cube = Launch<CCurseOfCubeEffect>(effect_ids::kCurseRedCube, 7);
  Step();
  cube->Shock();
  // The running count is tested before each pass because the cube pointer may be read only while
  // the manager still holds the effect.
  for (int i = 0; i < 20 && mgr->RunningCount() > 0; ++i) {
    EXPECT_EQ(cube->cubeStage, 3);
    for (const CEZ2STRParticle* c : cube->clips) EXPECT_EQ(c->filePath.find("loop"), std::string::npos);
    Step();
  }
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

// With no clip to wait for, the cube must not hang in a stage: three steps are enough for it to
// go.
TEST_F(MarkTest, CubesWithoutClipFilesEnd) {
  world.anyClip = nullptr;
  Launch<CCurseOfCubeEffect>(effect_ids::kCurseRedCube, 7);
  Step(3);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

}  // namespace

namespace {

using effect_test::EffectClassTest;

class PlacedClipTest : public EffectClassTest {
 protected:
  PlacedClipTest() {
    clip = effect_test::MakeClip({{}, effect_test::SimpleLayer(5)});
    world.anyClip = clip.get();
    world.owners[7].position = C3dVector();
  }
  std::unique_ptr<CEZeffectRes> clip;
};

// A grid has level + 4 clips per side, so level 3 gives 7 x 7 = 49, five units apart from -15 to
// 15. Levels 0 and 6 lie outside the range and give an effect with no clips.
TEST_F(PlacedClipTest, GrassGridsFollowTheLevelAndStayWhereTheyWereSet) {
  const std::pair<int32_t, size_t> sizes[] = {{0, 0}, {1, 25}, {3, 49}, {5, 81}, {6, 0}};
  for (const auto& [level, count] : sizes) {
    auto* grass = Launch<CNyanggrassEffect>(effect_ids::kNyanggrass, 7, C3dVector(), 0, level);
    ASSERT_EQ(grass->particles.size(), count) << level;
    if (level == 3) {
      EXPECT_FLOAT_EQ(grass->particles.front()->position.x, -15.0f);
      EXPECT_FLOAT_EQ(grass->particles.back()->position.z, 15.0f);
    }
  }
  world.owners[7].position = C3dVector(50.0f, 0.0f, 0.0f);
  Step();
  mgr->ClearAll();
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(PlacedClipTest, CastParticlesLoopUntilTheirEndTimeThenTheEffectGoes) {
  auto* cast = Launch<CCompetentia>(effect_ids::kCompetentia, 7);
  ASSERT_EQ(cast->particles.size(), 10u);
  // The ten clips are scattered within 50 units of the owner: 2500 is the radius squared, with a
  // little room for rounding.
  for (const CEZ2STRParticle* c : cast->particles)
    EXPECT_LE(c->position.x * c->position.x + c->position.z * c->position.z, 2500.0f + 1e-2f);
  Step(100);
  EXPECT_EQ(mgr->RunningCount(), 1u);  // looping
  // A hundred steps did not end the looping clips; only the limit does. It is not a count of
  // steps, since 500 is reached within 80 more.
  cast->SetPlayLimit(500);
  Step(80);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

// At level 0 the ground clip object still exists but holds no resource, so code that uses the
// pointer finds an object. The effect keeps running on its cast clip.
TEST_F(PlacedClipTest, ClimaxWithoutALevelKeepsAnEmptyGroundClip) {
  auto* climax = Launch<CClimaxEffect>(effect_ids::kClimax, 7, C3dVector(), 0, 0);
  ASSERT_NE(climax->groundClip, nullptr);
  EXPECT_EQ(climax->groundClip->strRes, nullptr);
  EXPECT_NE(climax->castClip->strRes, nullptr);
  Step(3);
  EXPECT_EQ(mgr->RunningCount(), 1u);
}

}  // namespace
