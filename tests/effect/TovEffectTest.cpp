// The skill effect object: its frames and its end, the passes without a
// logic frame, the owner's per-frame draw flags, its messages and the ".str"
// animation of its type (random, reduced and restarting names).
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "SkillFixture.h"
#include "effect/core/ActorEffectPort.h"
#include "effect/skill/TovClip.h"
#include "world/actors/ActorRecords.h"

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

// The actors' effect port starts a bounded number of skill effects: past the
// cap it makes none, the rolling cutter neither, until one of those alive
// ends; the fixture's effects count where the port's do not.
TEST_F(TovEffectTest, ThePortMakesNoSkillEffectPastTheCapUntilOneEnds) {
  EffectMgrActorEffects port([]() -> CEffectMgr* { return nullptr; });
  std::vector<std::unique_ptr<AttachedEffect>> alive;
  for (int i = 0; i < SkillShared::kMaxEffects; ++i) {
    alive.push_back(port.MakeAttachedEffect(105, objects));
    ASSERT_NE(alive.back(), nullptr) << i;
  }
  EXPECT_EQ(port.MakeAttachedEffect(105, objects), nullptr);
  EXPECT_EQ(port.MakeAttachedEffect(837, objects), nullptr);
  EXPECT_EQ(shared.effects, 0);
  alive.pop_back();
  EXPECT_NE(port.MakeAttachedEffect(837, objects), nullptr);
  EXPECT_NE(port.MakeAttachedEffect(105, objects), nullptr);
  alive.push_back(port.MakeAttachedEffect(105, objects));
  EXPECT_EQ(port.MakeAttachedEffect(105, objects), nullptr);
  Launch(105);
  EXPECT_EQ(shared.effects, 1);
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
  e->SendEffectMsg(owner, EffectMsg::TargetVectors, reinterpret_cast<intptr_t>(&target),
                   reinterpret_cast<intptr_t>(&step));
  EXPECT_EQ(e->targetPos, target);
  EXPECT_EQ(e->stepVec, step);
  e->SendEffectMsg(owner, EffectMsg::TargetVectors, 0, 0);  // neither given: nothing changes
  EXPECT_EQ(e->targetPos, target);
  e->SendEffectMsg(owner, EffectMsg::Level, 7, 0);
  EXPECT_EQ(e->level, 7);
  e->SendEffectMsg(owner, EffectMsg::Level, 99, 0);
  EXPECT_EQ(e->level, 50);
  const TovParamBlock block{{3, -1, 0, 12}};
  e->SendEffectMsg(owner, EffectMsg::Params, reinterpret_cast<intptr_t>(&block), 0);
  EXPECT_EQ(e->param[0], 3.0f);
  EXPECT_EQ(e->param[3], 12.0f);
  e->SendEffectMsg(owner, EffectMsg::Duration, 250, 0);
  EXPECT_EQ(e->GetDuration(), 250);
  e->SetColourOverride(10, 20, 30);
  EXPECT_EQ(e->colorOverride[2], 30);
  EXPECT_EQ(e->colorOverride[3], -1);
  // The presets: 0xFFFE marks the footprint trail's mode by the effect id
  // given, 0xFFFF places fixed values; other ids change nothing.
  CTovEffect* trail = Launch(925);
  trail->SendEffectMsg(owner, EffectMsg::Level, kEffectMarker, 128);
  EXPECT_EQ(trail->pos, C3dVector(-1, -1, -1));
  trail->SendEffectMsg(owner, EffectMsg::Level, kEffectMarker, 130);
  EXPECT_EQ(trail->pos, C3dVector(-2, -2, -2));
  trail->SendEffectMsg(owner, EffectMsg::Level, kEffectMarker, 925);
  EXPECT_EQ(trail->pos, C3dVector(-2, -2, -2));
  trail->ReceiveMsg(owner, EffectMsg::Level, kEffectPreset, 243, 31);
  EXPECT_EQ(trail->pos, C3dVector(250, 250, 250));
  EXPECT_EQ(trail->GetDuration(), 31);
  const TovPresetPoint point{C3dVector(4, 5, 6)};
  trail->ReceiveMsg(owner, EffectMsg::Level, kEffectPreset, 1058, RecordParam(&point));
  EXPECT_EQ(trail->targetPos, point.point);
  EXPECT_EQ(trail->GetDuration(), 20);
  trail->ReceiveMsg(owner, EffectMsg::Level, kEffectPreset, 1058, 0);  // no record: the point stays
  EXPECT_EQ(trail->targetPos, point.point);
  trail->ReceiveMsg(owner, EffectMsg::ColourOverride, 10, 200, 30);
  EXPECT_EQ(trail->colorOverride[1], 200);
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
  // Eleven passes completed: the one that made the count pass its limit too.
  EXPECT_EQ(e->strLoops, 11);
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

// ---------------------------------------------------------------------------
// The clip player

STR_KEYFRAME BaseKey(int32_t frame, float x) {
  STR_KEYFRAME k = effect_test::Key(frame, 0);
  k.x = x;
  return k;
}

// Layer 1 with base keys at 0, 5 and 9: key 0 on frames 0-4, key 1 on 5-8,
// the last key on frame 9 only; the pass is over from frame 10.
TEST_F(TovEffectTest, ClipLayersTakeTheirKeysOnTheirFramesAndTheLastKeyForOneFrame) {
  fx.clips["dust.str"] = MakeClip({{}, {BaseKey(0, 1), BaseKey(5, 2), BaseKey(9, 3)}});
  CTovEffect* e = Launch(1021);
  ASSERT_NE(e->Clip(), nullptr);
  e->strLoopMax = 0;
  const float expected[] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 3};
  for (int f = 0; f < 10; ++f) {
    ASSERT_TRUE(e->RunStrUntilDone()) << f;
    EXPECT_TRUE(e->Clip()->LayerShown(1)) << f;
    EXPECT_EQ(e->Clip()->LayerState(1).posX, expected[f]) << f;
  }
  EXPECT_FALSE(e->RunStrUntilDone());
}

// A layer of one key shows on its key's frame and is done: nothing is read
// past its key.
TEST_F(TovEffectTest, AClipLayerOfOneKeyEndsOnItsFrame) {
  fx.clips["dust.str"] = MakeClip({{}, {BaseKey(2, 7)}});
  CTovEffect* e = Launch(1021);
  e->strLoopMax = 0;
  EXPECT_TRUE(e->RunStrUntilDone());
  EXPECT_FALSE(e->Clip()->LayerShown(1));
  EXPECT_TRUE(e->RunStrUntilDone());
  EXPECT_TRUE(e->RunStrUntilDone());
  EXPECT_TRUE(e->Clip()->LayerShown(1));
  EXPECT_EQ(e->Clip()->LayerState(1).posX, 7.0f);
  EXPECT_FALSE(e->RunStrUntilDone());
}

TEST_F(TovEffectTest, ClipPassLimitsEndTheFirstPassOrRepeat) {
  fx.clips["dust.str"] = MakeClip({SimpleLayer(3), SimpleLayer(3)});
  CTovEffect* once = Launch(1021);
  once->strLoopMax = 0;
  int frames = 0;
  while (once->RunStrUntilDone()) ASSERT_LT(++frames, 100);
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(once->strLoops, 1);
  CTovEffect* loops = Launch(1021);
  loops->strLoopMax = 9999;
  for (int f = 0; f < 400; ++f) ASSERT_TRUE(loops->RunStrUntilDone()) << f;
  EXPECT_EQ(loops->strLoops, 99);
  // A new pass starts the effect's frames again.
  EXPECT_LT(loops->frameCount, 4);
}

TEST_F(TovEffectTest, TheClipAnchorIsShiftedByAnyOffsetButTheDefault) {
  fx.clips["dust.str"] = MakeClip({SimpleLayer(30), SimpleLayer(30)});
  CTovEffect* e = Launch(1021);
  EXPECT_TRUE(e->RunStrAnimation(0.0f, -80.0f, 0.0f));
  EXPECT_FALSE(e->Clip()->AnchorShifted());
  EXPECT_EQ(e->strOffsetSet, 0);
  const float y = e->strAnchor.y;
  EXPECT_TRUE(e->RunStrAnimation(0.0f, -79.9f, 0.0f));
  EXPECT_TRUE(e->Clip()->AnchorShifted());
  EXPECT_NEAR(e->strAnchor.y, y + 0.1f, 1e-3f);
}

// The texture frame of a delta key by its type, from frame 0 with the given
// texture count and speed, over four frames of the key.
TEST(TovClipTextures, DeltaKeysMoveTheTextureFrameByTheirType) {
  struct Row {
    int32_t type, textures;
    float speed, keyFrame;
    std::vector<float> frames;
  };
  const Row rows[] = {
      {1, 4, 0.0f, 0.5f, {0.5f, 1.0f, 1.5f, 2.0f}},
      {2, 4, 1.5f, 0.0f, {1.5f, 3.0f, 3.0f, 3.0f}},
      {3, 4, 1.5f, 0.0f, {1.5f, 3.0f, 0.5f, 2.0f}},
      {4, 4, 1.5f, 0.0f, {2.5f, 1.0f, 3.5f, 2.0f}},
      {4, 0, 1.0f, 0.0f, {-1.0f, -2.0f, -3.0f, -4.0f}},  // no textures: no wrap, no hang
      {5, 4, 1.0f, 0.0f, {0.0f, 1.0f, 2.0f, 3.0f}},
      {5, 1, 1.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},  // one texture: no division by 0
      {5, 0, 1.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
      {9, 4, 1.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
  };
  for (const Row& r : rows) {
    STR_KEYFRAME k = effect_test::Key(0, 1);
    k.animType = r.type, k.animStep = r.speed, k.textureIndex = r.keyFrame;
    float t = 0.0f;
    for (size_t d = 0; d < r.frames.size(); ++d) {
      t = StepTexFrame(t, k, r.textures, static_cast<int32_t>(d));
      EXPECT_FLOAT_EQ(t, r.frames[d]) << "type " << r.type << " frame " << d;
    }
  }
  // Type 5 goes back and forth over 0..3.
  STR_KEYFRAME k = effect_test::Key(0, 1);
  k.animType = 5, k.animStep = 1.0f;
  std::vector<float> pingPong;
  for (int d = 0; d < 8; ++d) pingPong.push_back(StepTexFrame(0.0f, k, 4, d));
  EXPECT_EQ(pingPong, (std::vector<float>{0, 1, 2, 3, 2, 1, 0, 1}));
  k.animStep = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(StepTexFrame(0.0f, k, 4, 3), 0.0f);
}

}  // namespace
