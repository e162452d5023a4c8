// Sprite animation of render objects and actors: the loop and play-once
// rules, the motion tables' overrides, replay delays, the scripted plays and
// frame sounds; the ground pointer's looping action.
#include "ActorFixture.h"
#include "resource/ActRes.h"
#include "world/view/GameObject.h"

namespace actortest {
namespace {

class SpriteAnimation : public ActorWorld {
 protected:
  TestActor* Walker(const std::string& name, int actions, int motions, const std::vector<std::string>& events = {},
                    int soundMotion = -1) {
    WriteWalker(folder, name, actions, motions, 8, 16, events, soundMotion);
    TestActor* actor = AddActor(5000, 1002);
    actor->SetActRes((name + ".act").c_str());
    actor->SetSprRes((name + ".spr").c_str());
    return actor;
  }
  // The motions shown by `updates` updates, one every tick.
  static std::vector<int> Shown(TestActor* actor, int updates) {
    std::vector<int> shown;
    for (int k = 0; k < updates; ++k) {
      actor->UpdateMotion();
      shown.push_back(actor->curMotion);
    }
    return shown;
  }
};

TEST_F(SpriteAnimation, LoopAndOnceByElapsedTicks) {
  struct Case {
    int type;
    uint32_t ticks;
    int motion;
    int finished;
  };
  const Case cases[] = {{1, 7, 3, 0}, {1, 8, 3, 1}, {0, 9, 0, 0}, {0, 7, 3, 0}};
  TestActor* actor = Walker("walker", 8, 4);
  ASSERT_NE(actor->GetActRes(), nullptr);
  for (const Case& c : cases) {
    actor->SetAction(0, 0, c.type);
    actor->motionDelay = 2.0f;
    actor->motionStartTime = platform::GetTickMs() - c.ticks * 24;
    actor->UpdateMotion();
    EXPECT_EQ(actor->curMotion, c.motion) << c.type << " " << c.ticks;
    EXPECT_EQ(actor->motionFinished, c.finished) << c.type << " " << c.ticks;
  }
}

TEST_F(SpriteAnimation, MotionTablesOverrideDelaysAndOnlyPlayOnceCounts) {
  // "mavka_bullet.act": the tables give 8 ticks and 7 motions for action 0 and
  // nothing for action 8; the file says 2 ticks and 4 motions.
  TestActor* actor = Walker("mavka_bullet", 9, 4);
  actor->SetAction(0, 0, 1);
  EXPECT_FLOAT_EQ(actor->motionDelay, 8.0f);
  actor->motionDelay = 1.0f;
  actor->motionStartTime = platform::GetTickMs() - 5 * 24;
  actor->UpdateMotion();
  EXPECT_EQ(actor->curMotion, 5);  // of 7 motions, where the file has 4
  actor->SetAction(0, 0, 0);
  actor->motionDelay = 1.0f;
  actor->motionStartTime = platform::GetTickMs() - 5 * 24;
  actor->UpdateMotion();
  EXPECT_EQ(actor->curMotion, 1);  // looping keeps the file's 4
  actor->SetAction(8, 0, 0);
  EXPECT_FLOAT_EQ(actor->motionDelay, 2.0f);
}

TEST_F(SpriteAnimation, ReplaySpeedScalesTheDelayTwice) {
  TestActor* actor = Walker("walker", 8, 4);
  mode.replay = 0.8f;  // playback at speed 2
  actor->nextDelayFactor = 1.0f;
  actor->SetAction(0, 0, 0);
  EXPECT_FLOAT_EQ(actor->motionDelay, 2.0f * 0.8f * 0.8f);
}

// The ground pointer starts action 3 of "cursors.act" looping as every object
// starts an action: a file delay under one tick becomes one tick, and a
// replay's speed factor scales the delay.
TEST_F(SpriteAnimation, TheGroundPointerStartsItsActionAsEveryObjectDoes) {
  WriteWalker(folder, "cursors", 4, 2);
  restest::ActSpec act;
  for (int a = 0; a < 4; ++a) {
    restest::ActMotionSpec motion;
    motion.clips = {restest::ActClipSpec{}};
    act.actions.push_back({motion, motion});
    act.delays.push_back(a == 3 ? 0.5f : 2.0f);
  }
  folder.Write("sprite/cursors.act", restest::MakeAct(act));
  const struct {
    float replay;
    float delay;
  } cases[] = {{0.0f, 1.0f}, {2.0f, 2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replay);
    mode.replay = c.replay;
    CMousePointer pointer(Context());
    ASSERT_NE(pointer.GetActRes(), nullptr);
    EXPECT_FLOAT_EQ(pointer.motionDelay, c.delay);
    EXPECT_EQ(pointer.baseAction, 3);
    EXPECT_EQ(pointer.curAction, 3);
    EXPECT_EQ(pointer.motionType, 0);
  }
}

TEST_F(SpriteAnimation, SinglePlaysBounceCycleOrStop) {
  struct Case {
    int finalAction;
    bool repeat;
    std::vector<int> motions;
  };
  const Case cases[] = {
      {0, true, {1, 2, 3, 2, 1, 2, 3, 2, 1}},
      {8, true, {1, 2, 3, 1, 2, 3, 1, 2, 3}},
      {8, false, {1, 2, 3, 5, 5, 5, 5, 5, 5}},
  };
  TestActor* actor = Walker("walker", 16, 8);
  for (const Case& c : cases) {
    actor->SetActionPlay(0, 1, 3, c.finalAction, c.finalAction ? 5 : 0, true, 100000, c.repeat);
    actor->SetPlayHold(1);
    EXPECT_EQ(Shown(actor, 9), c.motions) << c.finalAction << " " << c.repeat;
  }
  // Without repeat the final action is shown after the last motion.
  EXPECT_EQ(actor->baseAction, 8);
  // An untimed play never advances.
  actor->SetActionPlay(0, 1, 3, 0, 0, false, 0, true);
  actor->SetPlayHold(1);
  EXPECT_EQ(Shown(actor, 4), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(SpriteAnimation, SequencePlayStepsByHoldCountAndEndsAtItsTime) {
  TestActor* actor = Walker("walker", 16, 8);
  const int steps[10] = {8, 0, 8, 1, 8, 2, 0, 3, 0, 4};
  actor->SetActionSequence(steps, true, 1000, false);
  actor->SetPlayHold(2);
  EXPECT_EQ(Shown(actor, 12), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4}));
  EXPECT_EQ(actor->baseAction, 0);
  clock.Advance(1000);
  actor->UpdateMotion();
  EXPECT_EQ(actor->play.sequenceActive, 0u);
  EXPECT_EQ(actor->motionFinished, 1);
  EXPECT_EQ(actor->motionType, 1);
}

TEST_F(SpriteAnimation, FrameSoundPlaysOncePerLoopEvenWhenItsMotionIsSkipped) {
  TestActor* actor = Walker("walker", 8, 4, {"step.wav"}, 2);
  actor->SetAction(0, 0, 0);
  // The first loop skips motion 2 (1 -> 3), the second shows it and stays on it.
  for (int motion : {1, 3, 0, 1, 2, 2, 3, 1}) {
    actor->curMotion = motion;
    actor->PlayFrameSounds();
  }
  EXPECT_EQ(sounds.waves, (std::vector<std::string>{"step.wav", "step.wav"}));
  // Wrapping from 1 to 0 passes 2 and 3.
  actor->curMotion = 0;
  actor->PlayFrameSounds();
  EXPECT_EQ(sounds.waves.size(), 3u);
}

}  // namespace
}  // namespace actortest
