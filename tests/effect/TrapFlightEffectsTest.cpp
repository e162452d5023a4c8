// The trap square and song column, the cannon ball's flight, the thrown
// blade's flight and impact loop, and the size marker.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectClassFixture.h"
#include "effect/classes/flying/FlyingClips.h"
#include "effect/classes/traps/TrapEffects.h"
#include "effect/core/ActorEffectPort.h"

namespace {

using effect_test::EffectClassTest;

TEST_F(EffectClassTest, TrapSquaresComeInThreeSizesAndKeepTheirWorldTurn) {
  world.owners[7].position = C3dVector();
  for (int32_t type : {1069, 1070, 1071}) {
    auto* trap = Launch<CBindTrapEffect>(type, 7);
    ASSERT_EQ(trap->particles.size(), 1u);
    // Sizes grow by 6 per type: 9 for 1069, 15 for 1070 and 21 for 1071.
    EXPECT_EQ(trap->particles[0]->size, 9.0f + 6.0f * static_cast<float>(type - 1069));
  }
  // The drawn square is the same whatever the heading: the two turns cancel.
  mgr->ClearAll();
  Launch<CBindTrapEffect>(1071, 7);
  std::vector<float> xs;
  // Only the heading changes between the two draws, so a turn that was applied once instead of
  // cancelled would move the first corner's x.
  for (float heading : {0.0f, 90.0f}) {
    world.heading = heading;
    Step();
    const auto quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    xs.push_back(quads[0].v[0].x);
  }
  EXPECT_NEAR(xs[0], xs[1], 1e-3);
}

TEST_F(EffectClassTest, SongColumnClosesItsRingRisesAndSinksWithin350Frames) {
  auto* song = Launch<CFriggSongEffect>(effect_ids::kFriggSong);
  ASSERT_NE(song, nullptr);
  // The ring is made of entries 1 to 20, which matches the 20 quads drawn below; entry 0 is not
  // one of them.
  ASSERT_EQ(song->segments.size(), 21u);
  const CParticle& first = *song->segments[1];
  const CParticle& last = *song->segments[20];
  EXPECT_NEAR(last.corners[3].x, first.corners[2].x, 1e-4);  // segment 20 ends where 1 begins
  EXPECT_NEAR(last.corners[3].z, first.corners[2].z, 1e-4);
  float speed = 120.0f;
  // The factor is 1 up to frame 19, drops to 0 at frame 20 and has reached the given speed of 120
  // at frame 110.
  EXPECT_EQ(CFriggSongEffect::HeightFactor(19, speed), 1.0f);
  EXPECT_EQ(CFriggSongEffect::HeightFactor(20, speed), 0.0f);
  EXPECT_NEAR(CFriggSongEffect::HeightFactor(110, speed), 120.0f, 1e-3);
  EXPECT_EQ(Draw().size(), 20u);
  // Still running after 349 steps and gone after 351, which allows the end to fall on either of
  // the two last steps.
  Step(349);
  EXPECT_EQ(mgr->RunningCount(), 1u);
  Step(2);
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

TEST_F(EffectClassTest, CannonBallsFlyTenStepsAndATargetOnTheLaunchPointStaysFinite) {
  world.owners[50].position = C3dVector(100.0f, 0.0f, 0.0f);
  auto* ball = Launch<CCartCannon>(effect_ids::kCartCannon, 0, C3dVector(), 50);
  ASSERT_NE(ball, nullptr);
  std::vector<float> xs;
  for (int i = 0; i < 30 && mgr->RunningCount() > 0; ++i) {
    const int32_t before = ball->flyCount;
    Step();
    // A position counts only if this step advanced flyCount. The running count is tested first, so
    // the ball is not read once its effect has ended.
    if (mgr->RunningCount() > 0 && ball->flyCount > before) xs.push_back(ball->flyPos.x);
  }
  // 11 positions 10 apart, from 4 along the way to 4 beyond the target.
  ASSERT_EQ(xs.size(), 11u);
  // The last of the 11 positions is 4 + 10 * 10 = 104, which is 4 past the target at 100.
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 4.0f + 10.0f * static_cast<float>(i), 1e-3) << i;
  // A target 20 away: steps of 4 for 6 positions; on the launch point: finite.
  for (float distance : {20.0f, 0.0f}) {
    world.owners[50].position = C3dVector(distance, 0.0f, 0.0f);
    auto* c = Launch<CCartCannon>(effect_ids::kCartCannon, 0, C3dVector(), 50);
    // At distance 0 there is no direction to fly in, so a division by the length would show up
    // here as a value that is not finite.
    EXPECT_TRUE(std::isfinite(c->flyStep.x) && std::isfinite(c->flyPos.x) && std::isfinite(c->speedFactor));
    if (distance > 0) {
      EXPECT_FLOAT_EQ(c->speedFactor, 2.0f);
    }
    for (int i = 0; i < 20; ++i) {
      Step();
      for (const auto& q : Draw()) EXPECT_TRUE(q.Finite());
    }
  }
  // Both short flights must also end by themselves within their 20 steps.
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

TEST_F(EffectClassTest, ACannonBallWaitsOutItsStartDelay) {
  auto* c = dynamic_cast<CCartCannon*>(mgr->LaunchEffect(0, effect_ids::kCartCannon, 0, 0, 0, 0, -1, false, 0));
  c->SetStartDelay(100);
  // The delay is not counted in steps: 100 holds the ball for seven of them and is used up on the
  // eighth.
  Step(7);
  EXPECT_EQ(c->flyCount, 0);
  Step();
  EXPECT_EQ(c->flyCount, 1);
}

TEST_F(EffectClassTest, SizeMarkerCarriesTheFactorItsOwnerIsDrawnWith) {
  world.owners[7].position = C3dVector();
  EffectMgrActorEffects port([this] { return mgr.get(); });
  // 0 means that the owner has no marker, not a factor of zero.
  EXPECT_EQ(port.EffectSize(7, effect_ids::kChangeSize), 0.0f);
  CEffect* marker = mgr->LaunchEffect(7, effect_ids::kChangeSize, 0, 0, 0, 0, -1, false, 0);
  ASSERT_NE(marker, nullptr);
  marker->SetParam(150);
  // The parameter is a percentage: 150 gives 1.5.
  EXPECT_FLOAT_EQ(port.EffectSize(7, effect_ids::kChangeSize), 1.5f);
  EXPECT_TRUE(Draw().empty());
  mgr->StopEffect(7, effect_ids::kChangeSize);
  // The size is read again only after a step has followed the stop.
  Step();
  EXPECT_EQ(port.EffectSize(7, effect_ids::kChangeSize), 0.0f);
}

TEST_F(EffectClassTest, ThrownBladeFliesTwoUnitsAFrameThenLoopsItsImpact) {
  world.owners[7].position = C3dVector();
  world.owners[50].position = C3dVector(30.0f, 0.0f, 0.0f);
  auto* blade = Launch<CFuumaShouakuEffect>(effect_ids::kFuumaShouaku, 7, C3dVector(), 50);
  ASSERT_NE(blade, nullptr);
  // 30 units at 2 a frame make 15 frames.
  EXPECT_EQ(blade->flyFrames, 15);
  // After step 15 the blade is at the target and still the flying particle; step 16 replaces it
  // with the impact loop.
  Step(15);
  ASSERT_NE(blade->flyParticle, nullptr);
  EXPECT_NEAR(blade->flyParticle->position.x, 30.0f, 1e-3);
  Step();
  EXPECT_EQ(blade->flyParticle, nullptr);
  EXPECT_NE(blade->loopParticle, nullptr);
  // A target on the launch point: no flight, straight to the impact.
  mgr->ClearAll();
  world.owners[50].position = C3dVector();
  blade = Launch<CFuumaShouakuEffect>(effect_ids::kFuumaShouaku, 7, C3dVector(), 50);
  EXPECT_EQ(blade->flyFrames, 0);
  EXPECT_TRUE(std::isfinite(blade->flyStep.x));
  Step();
  EXPECT_NE(blade->loopParticle, nullptr);
}

}  // namespace

namespace {

using effect_test::EffectClassTest;

TEST_F(EffectClassTest, BoomerangCirclesThroughOwnerAndTargetByTheClockThenDrainsItsTrail) {
  world.owners[7].position = C3dVector();
  world.owners[50].position = C3dVector(10.0f, 0.0f, 0.0f);
  auto* boomerang = Launch<CHawkVumerangEffect>(effect_ids::kHawkBoomerang, 7, C3dVector(), 50);
  ASSERT_NE(boomerang, nullptr);
  ASSERT_EQ(boomerang->active.size(), 10u);
  boomerang->lifetime = 1000;  // a full circle in two seconds
  Step();
  const C3dVector first = boomerang->active.front()->position;
  // Owner and target are opposite points of the circle: x is 0 at the start and 10 after half a
  // turn.
  EXPECT_NEAR(first.x, 0.0f, 1e-3);
  EXPECT_NEAR(first.y, -17.0f, 1e-3);
  EXPECT_EQ(boomerang->active.front()->scale, 1.0f);
  // The ten pieces shrink along the trail, from 1 at the front to 0.1 at the back.
  EXPECT_NEAR(boomerang->active.back()->scale, 0.1f, 1e-6);
  // The place follows the world's clock, not the number of steps, so one step after 1000 more is
  // enough for the half turn.
  world.now += 1000;
  Step();
  EXPECT_NEAR(boomerang->active.front()->position.x, 10.0f, 1e-3);
  world.now += 1000;
  // The circle is complete here, but the effect lives on while its ten pieces drain: running after
  // 9 steps, gone after 11 with nothing left in use.
  Step(9);
  EXPECT_EQ(mgr->RunningCount(), 1u);
  Step(2);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
  // A target on the owner: no circle, finite places.
  world.owners[50].position = C3dVector();
  boomerang = Launch<CHawkVumerangEffect>(effect_ids::kHawkBoomerang, 7, C3dVector(), 50);
  Step();
  EXPECT_TRUE(std::isfinite(boomerang->active.front()->position.x));
}

}  // namespace
