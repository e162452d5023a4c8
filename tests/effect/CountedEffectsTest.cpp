// Effects shown for a count or an object: coins by count, shadow balls that
// appear and vanish as their count changes, option ribbons bound to a ground
// item, the thunder flash's texture cycle, and the lasting cloud's restarts
// on the wrapping millisecond clock.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectClassFixture.h"
#include "effect/classes/counted/CountedEffects.h"
#include "effect/classes/sky/NewCloudKill.h"

namespace {

using effect_test::EffectClassTest;

float AngleDeg(const CParticle& p) { return p.angle / 3.141592f * 180.0f; }

TEST_F(EffectClassTest, CoinsOrbitByCountAndCoinsPastFiveBecomeLights) {
  world.owners[7].position = C3dVector();
  CRichsCoinEffect* coins = Launch<CRichsCoinEffect>(effect_ids::kRichsCoin, 7);
  ASSERT_NE(coins, nullptr);
  EXPECT_TRUE(coins->coins.empty());  // the launch alone takes nothing
  coins->SetParam(3);
  ASSERT_EQ(coins->coins.size(), 3u);
  EXPECT_TRUE(coins->lights.empty());
  EXPECT_NEAR(AngleDeg(*coins->coins[1]) - AngleDeg(*coins->coins[0]), 120.0f, 1e-3);
  EXPECT_NEAR(AngleDeg(*coins->coins[2]) - AngleDeg(*coins->coins[1]), 120.0f, 1e-3);
  coins->SetParam(8);
  ASSERT_EQ(coins->coins.size(), 5u);
  ASSERT_EQ(coins->lights.size(), 3u);
  for (size_t j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(coins->lights[j]->angle, coins->coins[j]->angle) << j;
  EXPECT_NEAR(AngleDeg(*coins->coins[4]) - AngleDeg(*coins->coins[3]), 72.0f, 1e-3);
  Step();
  // Ten units up at radius 7.
  const CParticle& first = *coins->coins[0];
  EXPECT_FLOAT_EQ(first.position.y, -10.0f);
  EXPECT_NEAR(std::hypot(first.position.x, first.position.z), 7.0f, 1e-4);
  EXPECT_EQ(Draw().size(), 8u);
  coins->SetParam(0);
  EXPECT_TRUE(coins->coins.empty() && coins->lights.empty());
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(EffectClassTest, ShadowBallsAppearAndVanishAsTheirCountChanges) {
  world.owners[7].position = C3dVector();
  using Abyss = CFromTheAbyssEffect;
  Abyss* abyss = Launch<Abyss>(effect_ids::kShadowBalls, 7);
  ASSERT_NE(abyss, nullptr);
  EXPECT_EQ(Launch<Abyss>(effect_ids::kShadowBalls, 7), abyss);
  abyss->SetBallCount(3);
  for (int64_t i = 0; i < 3; ++i) {
    EXPECT_EQ(abyss->balls[i].state, Abyss::kAppearing) << i;
    EXPECT_FLOAT_EQ(abyss->balls[i].clip->scale, Abyss::SlotOf(i).scale) << i;
  }
  abyss->SetBallCount(1);
  EXPECT_EQ(abyss->balls[0].state, Abyss::kAppearing);
  EXPECT_EQ(abyss->balls[1].state, Abyss::kVanishing);
  EXPECT_EQ(abyss->balls[2].state, Abyss::kVanishing);
  EXPECT_FLOAT_EQ(abyss->balls[1].clip->scale, 0.6f);
  EXPECT_FLOAT_EQ(abyss->balls[2].clip->scale, 0.5f);
  for (int64_t ignored : {6, -1}) {
    abyss->SetBallCount(ignored);
    EXPECT_EQ(abyss->ballCount, 1);
  }
  // Raising again while slot 1 still vanishes starts it appearing at once.
  abyss->SetBallCount(2);
  EXPECT_EQ(abyss->balls[1].state, Abyss::kAppearing);
  const size_t held = InUse();
  EXPECT_EQ(held, 3u);  // balls 0 and 1, and ball 2 still vanishing
  // Without clip files the appearing balls go on floating and the vanishing
  // one is gone: nothing is left waiting forever.
  Step(2);
  EXPECT_EQ(abyss->balls[0].state, Abyss::kFloating);
  EXPECT_EQ(abyss->balls[2].state, Abyss::kNoBall);
  world.owners.erase(7);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(EffectClassTest, ShadowBallsKeepTheirArcOnTheScreenWhateverTheHeading) {
  world.owners[7].position = C3dVector(10.0f, 0.0f, 5.0f);
  auto* abyss = Launch<CFromTheAbyssEffect>(effect_ids::kShadowBalls, 7);
  abyss->SetBallCount(1);
  const C3dVector at(10.0f, 0.0f, 5.0f);
  for (float heading : {0.0f, 1.2f}) {
    world.view.MakeRotY(heading);
    world.view.AppendTranslate(C3dVector(0.0f, 0.0f, 100.0f));
    Step(2);  // without a clip file the ball floats at once, placed from the next frame
    const C3dVector offset = world.view.TransformPoint(abyss->balls[0].clip->position) - world.view.TransformPoint(at);
    EXPECT_NEAR(offset.x, -4.8f, 1e-3) << heading;
    EXPECT_NEAR(offset.y, -9.1f, 1e-3) << heading;
    EXPECT_NEAR(offset.z, 0.0f, 1e-3) << heading;
  }
}

TEST_F(EffectClassTest, OptionRibbonsHangOnTheirItemInThreeChainsAndKeepTheirAnglesInATurn) {
  world.groundItems.insert(55);
  auto* ribbons = Launch<CRandomOptEffect>(effect_ids::kOptionRibbonBlue, 55);
  ASSERT_NE(ribbons, nullptr);
  ASSERT_EQ(ribbons->particles.size(), 66u);
  EXPECT_EQ(ribbons->particles[0]->red, 0);
  EXPECT_EQ(ribbons->particles[0]->blue, 150);
  Step();
  EXPECT_EQ(Draw().size(), 63u);  // quad 0 of each ring only starts its chain
  ribbons->SetRGB(-1, 7, -1);
  for (const CParticle* p : ribbons->particles) EXPECT_EQ(p->green, 7);
  Step(200);
  for (const CParticle* p : ribbons->particles) {
    EXPECT_GE(p->angle, 0.0f);
    EXPECT_LT(p->angle, 360.0f);
  }
  world.groundItems.erase(55);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

TEST_F(EffectClassTest, ThunderFlashHidesTenFramesThenCyclesItsTexturesFromTheSecond) {
  auto* flash = Launch<CJupitelThunderHit>(effect_ids::kJupitelThunderHit);
  ASSERT_NE(flash, nullptr);
  Step(9);
  EXPECT_TRUE(Draw().empty());
  Step();
  EXPECT_EQ(flash->flashes[0]->userData[0], 1u);
  EXPECT_EQ(Draw().size(), 1u);
  Step(4);
  EXPECT_EQ(flash->flashes[0]->userData[0], 0u);  // back at the first name
}

TEST(NewCloudKill, RestartsOnlyAfterMoreThanFiveSecondsAlsoAcrossTheClockWrap) {
  struct Case {
    uint32_t now, timer;
    bool due;
  } cases[] = {{6000, 1000, false}, {6001, 1000, true}, {900, 0xFFFFF000u, false}, {905, 0xFFFFF000u, true}};
  for (const Case& c : cases) EXPECT_EQ(CNewCloudKillEffect::RestartDue(c.now, c.timer), c.due) << c.now;
}

TEST_F(EffectClassTest, CloudKillRingAndBurstComeBackFiveSecondsLater) {
  world.owners[7].position = C3dVector();
  world.now = 0xFFFFFFFFu - 2000;  // the clock wraps while the cloud lasts
  auto* cloud = Launch<CNewCloudKillEffect>(effect_ids::kNewCloudKill, 7);
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(cloud->burst.size(), 100u);
  EXPECT_EQ(cloud->puffs.size() + cloud->smoke.size(), 60u);
  Step(100);  // the ring (60 frames) and the burst (85) have faded
  EXPECT_EQ(cloud->ring[0]->userData[0], 1u);
  world.now += 5000;
  Step();
  EXPECT_EQ(cloud->ring[0]->userData[0], 1u);
  world.now += 1;
  Step();
  EXPECT_EQ(cloud->ring[0]->userData[0], 0u);
  EXPECT_EQ(cloud->ring[0]->alpha, 255);
  for (const CParticle* flake : cloud->burst) EXPECT_EQ(flake->alpha, 252);
  world.owners.erase(7);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

}  // namespace
