// The skill effect object: its frames and its end, the passes without a
// logic frame, the owner's per-frame draw flags, its messages and the ".str"
// animation of its type (random, reduced and restarting names).
#include <gtest/gtest.h>

#include <set>

#include "SkillFixture.h"

namespace {

using effect_test::MakeClip;
using effect_test::SimpleLayer;
using effect_test::SkillTest;

class TovEffectTest : public SkillTest {};

TEST_F(TovEffectTest, AnEffectStepsItsDurationTimesAndADurationOfZeroStillOnce) {
  CTovEffect* e = Launch(105);
  e->duration = 50;
  int frames = 0;
  while (Alive(e)) {
    Step();
    ++frames;
    ASSERT_LT(frames, 100);
  }
  EXPECT_EQ(frames, 50);
  CTovEffect* once = Launch(161);
  once->duration = 0;
  Step();
  EXPECT_FALSE(Alive(once));
}

TEST_F(TovEffectTest, OnlyAlwaysRunTypesStepInPassesWithoutALogicFrame) {
  CTovEffect* plain = Launch(105);
  CTovEffect* always = Launch(489);
  plain->duration = always->duration = 100;
  Pass(0);
  Pass(0);
  EXPECT_EQ(plain->frameCount, 0);
  EXPECT_EQ(always->frameCount, 2);
}

TEST_F(TovEffectTest, TheFirstStepOfALogicFrameAfterADrawClearsTheOwnersDrawFlags) {
  CTovEffect* e = Launch(489);
  e->duration = 100;
  owner->renderFlags = 0x20;
  owner->drawnFlag = 1;
  Pass(0);  // stepped (always run) but no logic frame: the flags stay
  EXPECT_EQ(owner->renderFlags, 0x20u);
  Pass(1);
  EXPECT_EQ(owner->renderFlags, 0u);
  EXPECT_EQ(owner->drawnFlag, 0);
}

TEST_F(TovEffectTest, AnEffectWhoseOwnerIsGoneEndsWithoutItsStep) {
  CTovEffect* e = Launch(105);
  e->duration = 100;
  Step(3);
  world->RemoveActor(kOwner);
  Step();
  EXPECT_FALSE(Alive(e));
}

TEST_F(TovEffectTest, MessagesSetTheTargetTheLevelTheParametersAndTheDuration) {
  CTovEffect* e = Launch(105);
  const C3dVector target(1, 2, 3), step(4, 5, 6);
  e->SendEffectMsg(owner, 14, reinterpret_cast<intptr_t>(&target), reinterpret_cast<intptr_t>(&step));
  EXPECT_EQ(e->targetPos, target);
  EXPECT_EQ(e->stepVec, step);
  e->SendEffectMsg(owner, 14, 0, 0);  // neither given: nothing changes
  EXPECT_EQ(e->targetPos, target);
  e->SendEffectMsg(owner, 44, 7, 0);
  EXPECT_EQ(e->level, 7);
  e->SendEffectMsg(owner, 44, 99, 0);
  EXPECT_EQ(e->level, 50);
  const TovParamBlock block{{3, -1, 0, 12}};
  e->SendEffectMsg(owner, 46, reinterpret_cast<intptr_t>(&block), 0);
  EXPECT_EQ(e->param[0], 3.0f);
  EXPECT_EQ(e->param[3], 12.0f);
  e->SendEffectMsg(owner, 80, 250, 0);
  EXPECT_EQ(e->GetDuration(), 250);
  e->SetColourOverride(10, 20, 30);
  EXPECT_EQ(e->colorOverride[2], 30);
  EXPECT_EQ(e->colorOverride[3], -1);
  CTovEffect* trail = Launch(925);
  trail->SendEffectMsg(owner, 44, 65534, 925);
  EXPECT_EQ(trail->pos, C3dVector(-2, -2, -2));
}

TEST_F(TovEffectTest, TheTargetIsTheLaunchVectorAndTheStartTakesTheOwnersPlace) {
  owner->pos = C3dVector(10, -2, 4);
  CTovEffect* e = Launch(105, nullptr, C3dVector(5, 0, 0));
  EXPECT_EQ(e->pos, owner->pos);
  EXPECT_EQ(e->targetPos, C3dVector(5, 0, 0));
  EXPECT_EQ(e->Carrier(), owner);
}

// ---------------------------------------------------------------------------
// ".str" names

TEST_F(TovEffectTest, RandomNamesFillTheirPatternWith1ToN) {
  std::set<std::string> names;
  for (int i = 0; i < 200; ++i) names.insert(CTovEffect::StrNameOf(25, 0, &fx, nullptr));
  EXPECT_EQ(names, (std::set<std::string>{"Firewall1.str", "Firewall2.str"}));
  names.clear();
  for (int i = 0; i < 200; ++i) names.insert(CTovEffect::StrNameOf(1020, 0, &fx, nullptr));
  EXPECT_EQ(names.size(), 4u);
  EXPECT_TRUE(names.count("bubble4_1.str"));
}

TEST_F(TovEffectTest, TheMinimalOptionPicksTheReducedNameWhereThereIsOne) {
  EXPECT_EQ(CTovEffect::StrNameOf(717, 1, &fx, nullptr), "jong_mini.str");
  EXPECT_EQ(CTovEffect::StrNameOf(717, 0, &fx, nullptr), "Angelus.str");
  EXPECT_EQ(CTovEffect::StrNameOf(40, 1, &fx, nullptr), "Cross.str");
  EXPECT_EQ(CTovEffect::StrNameOf(104, 2, &fx, nullptr), "maximize_min.str");  // any value but 0
  EXPECT_EQ(CTovEffect::StrNameOf(0, 0, &fx, nullptr), "");
  EXPECT_EQ(CTovEffect::StrNameOf(1057, 0, &fx, nullptr), "AB_OFFERTORIUM_ring.str");
  fx.minEffect = 1;
  Launch(717);
  ASSERT_FALSE(fx.loadedNames.empty());
  EXPECT_EQ(fx.loadedNames.back(), "jong_mini.str");
}

TEST_F(TovEffectTest, ARestartingAnimationPlaysItsLimitPlusOneTimes) {
  fx.clips["dust.str"] = MakeClip({SimpleLayer(3), SimpleLayer(3)}, 4);
  CTovEffect* e = Launch(1021);
  ASSERT_TRUE(e->HasStr());
  EXPECT_EQ(e->strLoopMax, 10);
  int frames = 0;
  while (e->RunStrUntilDone()) {
    ++frames;
    ASSERT_LT(frames, 1000);
  }
  EXPECT_EQ(e->strLoops, 10);
  const int perPlay = frames / 11;
  EXPECT_GT(perPlay, 0);
  EXPECT_EQ(frames, perPlay * 11);
  // Without its file the animation ends at once, and RunStrOrFinish ends the effect.
  CTovEffect* none = Launch(23);
  EXPECT_FALSE(none->HasStr());
  EXPECT_FALSE(none->RunStrUntilDone());
  EXPECT_FALSE(none->RunStrOrFinish());
  EXPECT_EQ(none->frameCount, 9999);
}

}  // namespace
