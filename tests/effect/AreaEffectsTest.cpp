// The rising walls, the powder cloud and the warning planes.
#include <gtest/gtest.h>

#include "EffectClassFixture.h"
#include "effect/classes/areas/AreaEffects.h"

namespace {

using effect_test::EffectClassTest;

TEST_F(EffectClassTest, WallsRiseFromTheGroundAndDrawFourPanelsPerCell) {
  world.owners[7].position = C3dVector();
  auto* walls = Launch<CRectUpEffect>(effect_ids::kRectUp, 7);
  ASSERT_NE(walls, nullptr);
  ASSERT_EQ(walls->particles.size(), 45u);
  Step();
  EXPECT_EQ(walls->particles[0]->velocity.y, 0.0f);  // age 0: no height yet
  EXPECT_EQ(Draw().size(), 36u);
  Step(100);
  for (const CParticle* p : walls->particles) {
    EXPECT_GE(p->velocity.y, 16.0f * 0.3f - 1e-3f);
    EXPECT_LE(p->velocity.y, 16.0f + 1e-3f);
  }
}

TEST_F(EffectClassTest, PowderCloudsFollowTheLevelAndFinishTheirCyclesAfterTheOwner) {
  world.owners[7].position = C3dVector();
  auto* none = Launch<CPowderingEffect>(effect_ids::kPowdering, 7, C3dVector(), 0, 0);
  EXPECT_TRUE(none->smokeParticles.empty());
  auto* powder = Launch<CPowderingEffect>(effect_ids::kPowdering, 8, C3dVector(), 0, 3);
  world.owners[8].position = C3dVector();
  EXPECT_EQ(powder->smokeParticles.size(), 25u);
  EXPECT_EQ(powder->dustParticles.size(), 25u);
  for (const CParticle* p : powder->smokeParticles) {
    EXPECT_GE(p->userVectorA.x, -11.0f);
    EXPECT_LE(p->userVectorA.x, 13.0f);
  }
  Step();
  EXPECT_EQ(mgr->RunningCount(), 1u);  // the empty cloud has gone
  Step(200);
  EXPECT_EQ(mgr->RunningCount(), 1u);
  world.owners.erase(8);
  Step(400);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(EffectClassTest, WarningPlanesPulseOnlyOnceTheyHaveAnExpiry) {
  world.owners[7].position = C3dVector();
  auto* warning = Launch<CWarningPlaneEffect>(effect_ids::kWarningPlane, 7);
  warning->AddWarningCell(0, 0, 0);
  warning->AddWarningCell(5, 0, 0);
  Step(3);
  EXPECT_TRUE(Draw().empty());
  EXPECT_EQ(warning->particles[0]->alpha, 150);
  warning->SetExpireTime(world.now + 2000);
  Step(50);
  EXPECT_EQ(warning->particles[0]->alpha, 50);
  EXPECT_EQ(warning->particles[1]->alpha, 54);
  EXPECT_EQ(Draw().size(), 2u);
  world.now += 2001;
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

}  // namespace
