// The storm rain family's spawn schedules and ends, the frost overlay's
// quadrants on the screen and the cast cylinder's time.
#include <gtest/gtest.h>

#include "EffectClassFixture.h"
#include "effect/classes/screen/ScreenEffects.h"
#include "effect/classes/storms/StormEffects.h"

namespace {

using effect_test::EffectClassTest;

class StormTest : public EffectClassTest {
 protected:
  StormTest() {
    clip = effect_test::MakeClip({{}, effect_test::SimpleLayer(30)});
    world.anyClip = clip.get();
  }
  std::unique_ptr<CEZeffectRes> clip;
};

TEST_F(StormTest, SevereRainSpawns81ClipsIn241Updates) {
  CSevereRainStorm* storm = Launch<CSevereRainStorm>(effect_ids::kSevereRainStorm);
  ASSERT_NE(storm, nullptr);
  int32_t updates = 0, spawned = 0;
  for (int frame = 0; frame < 1000 && mgr->RunningCount() > 0; ++frame) {
    updates = storm->stormFrame, spawned = storm->spawnedClips;
    Step();
  }
  EXPECT_EQ(updates, 241);
  EXPECT_EQ(spawned, 81);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(StormTest, SchedulesFollowTypeAndLevelAndNeverDivideByZero) {
  struct Case {
    int32_t type, level, period;
  } cases[] = {
      {effect_ids::kCrystalRain, -1, 4}, {effect_ids::kCrystalRain, 0, 4}, {effect_ids::kCrystalRain, 1, 3},
      {effect_ids::kCrystalRain, 5, 1},  {effect_ids::kCrystalRain, 7, 1}, {effect_ids::kCrystalRain, 8, 1},
      {effect_ids::kCrossRain, -1, 9},   {effect_ids::kCrossRain, 10, 6},  {effect_ids::kCrossRain, 40, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CSevereRainStorm::PeriodOf(c.type, c.level), c.period) << c.type << "/" << c.level;
  // Levels outside the tables take their first or last row.
  const int crystal[] = {11, 13, 15, 17, 19};
  EXPECT_EQ(CSevereRainStorm::SquareOf(crystal, 5, 0), 11);
  EXPECT_EQ(CSevereRainStorm::SquareOf(crystal, 5, 3), 15);
  EXPECT_EQ(CSevereRainStorm::SquareOf(crystal, 5, -1), 19);
  EXPECT_EQ(CSevereRainStorm::SquareOf(crystal, 5, 9), 19);

  // Without a level the crystal rain spawns two clips every 4 frames; levels
  // 0, 7 and 8 run; the grenades spawn nothing without a level.
  world.owners[7].position = C3dVector();
  for (int32_t level : {-1, 0, 7, 8}) {
    CSevereRainStorm* rain = Launch<CSevereRainStorm>(effect_ids::kCrystalRain, 7, C3dVector(), 0, level);
    ASSERT_NE(rain, nullptr);
    Step(12);
    EXPECT_EQ(rain->spawnedClips, level == -1 || level == 0 ? 6 : 24) << level;
    for (CEZ2STRParticle* c : rain->clips) {
      EXPECT_LE(std::abs(c->position.x), 2.5f * 19 + 0.01f);
      EXPECT_LE(std::abs(c->position.z), 2.5f * 19 + 0.01f);
    }
    mgr->ClearAll();
  }
  CSevereRainStorm* grenades = Launch<CSevereRainStorm>(effect_ids::kGrenadesDropping, 7);
  Step(40);
  EXPECT_EQ(grenades->spawnedClips, 0);
  mgr->ClearAll();
  grenades = Launch<CSevereRainStorm>(effect_ids::kGrenadesDropping, 7, C3dVector(), 0, 5);
  Step(16);  // stormFrame 0 and 15: three pairs each
  EXPECT_EQ(grenades->spawnedClips, 12);
}

TEST_F(StormTest, OwnerBoundStormsOutliveTheirOwnerUntilTheLastClipAndMissingClipsEndThem) {
  world.owners[7].position = C3dVector();
  CSevereRainStorm* star = Launch<CSevereRainStorm>(effect_ids::kStarCannon, 7, C3dVector(), 0, 3);
  Step(2);
  EXPECT_EQ(star->clips.size(), 2u);
  world.owners.erase(7);
  Step(20);  // no new spawn without the owner; the clips play out
  EXPECT_EQ(star->spawnedClips, 2);
  Step(40);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);

  // A clip that cannot be loaded is given back, so the storm still ends.
  world.anyClip = nullptr;
  world.owners[8].position = C3dVector();
  Launch<CSevereRainStorm>(effect_ids::kGalaxyStrike, 8, C3dVector(), 0, 1);
  Step(3);
  world.owners.erase(8);
  Step(3);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(StormTest, TheGalaxyCyclesItsFourClipsAndASecondLaunchReturnsTheRunningOne) {
  world.owners[7].position = C3dVector();
  CSevereRainStorm* galaxy = Launch<CSevereRainStorm>(effect_ids::kTwinklingGalaxy, 7);
  ASSERT_NE(galaxy, nullptr);
  EXPECT_EQ(Launch<CSevereRainStorm>(effect_ids::kTwinklingGalaxy, 7), galaxy);
  Step(61);
  std::vector<std::string> tops;
  for (CEZ2STRParticle* c : galaxy->clips)
    if (c->drawFlags == 5) tops.push_back(c->filePath.substr(c->filePath.size() - 6));
  // Clips of 30 frames at double speed: the last two spawns still play.
  ASSERT_GE(tops.size(), 1u);
  EXPECT_EQ(tops.back(), "00.str");  // stormFrame 60 starts again at 00
  // Each spawn brings its wave at the next frame: 0, 15, 30 and 45 so far.
  size_t cannon = 0;
  for (const auto& w : world.waves) cannon += w.name.find("ske_star_cannon") != std::string::npos;
  EXPECT_EQ(cannon, 4u);
}

TEST_F(EffectClassTest, FrostOverlayCoversTheScreenInFourMirroredQuadrantsAndFollowsAResize) {
  world.owners[1].position = C3dVector();
  world.renderer.SetSize(1024, 768);
  CFullScreenEffect* frost = Launch<CFullScreenEffect>(effect_ids::kFrostOverlay, 1);
  ASSERT_NE(frost, nullptr);
  EXPECT_EQ(Launch<CFullScreenEffect>(effect_ids::kFrostOverlay, 1), frost);
  Step();
  const auto quads = Draw();
  ASSERT_EQ(quads.size(), 4u);
  const auto& q1 = quads[1];
  EXPECT_EQ(q1.flags, 513);
  EXPECT_EQ(q1.v[0].x, 512.0f);
  EXPECT_EQ(q1.v[0].y, 0.0f);
  EXPECT_EQ(q1.v[3].x, 1024.0f);
  EXPECT_EQ(q1.v[3].y, 384.0f);
  EXPECT_LT(q1.v[0].u, q1.v[1].u);         // as stored
  EXPECT_GT(quads[0].v[0].u, quads[0].v[1].u);  // mirrored left-right
  EXPECT_GT(quads[2].v[0].v, quads[2].v[2].v);  // mirrored top-bottom
  EXPECT_EQ(quads[3].v[0].x, 512.0f);
  EXPECT_EQ(quads[3].v[0].y, 384.0f);
  world.renderer.SetSize(800, 600);
  EXPECT_EQ(Draw()[3].v[3].x, 800.0f);
  mgr->StopEffect(1, effect_ids::kFrostOverlay);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

TEST_F(EffectClassTest, CastCylinderTurnsItsClosedFunnelForItsTimeInMilliseconds) {
  CCylinderEffect* cylinder = Launch<CCylinderEffect>(effect_ids::kCastCylinder);
  ASSERT_NE(cylinder, nullptr);
  cylinder->lifetime = 3000;
  Step();
  ASSERT_EQ(cylinder->strips.size(), 21u);
  // The last strip ends where the first begins.
  const CParticle& first = *cylinder->strips.front();
  const CParticle& last = *cylinder->strips.back();
  EXPECT_NEAR(last.corners[3].x, first.corners[2].x, 1e-4);
  EXPECT_NEAR(last.corners[3].z, first.corners[2].z, 1e-4);
  EXPECT_NEAR(first.corners[0].y, -23.49f, 0.01f);
  EXPECT_EQ(Draw().size(), 21u);
  world.now += 3000;
  Step();
  EXPECT_EQ(mgr->RunningCount(), 1u);
  world.now += 1;
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

}  // namespace
