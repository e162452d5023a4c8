// The wave-and-clip effects, the first spell routines and the ground and mark
// routines: the frames their waves and primitives come on, the values that
// depend on the level, the user parameters and the kind, how each ends, and
// the guards on the values they get from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "SkillFixture.h"
#include "effect/skill/TovCalls.h"
#include "effect/skill/TovRoutines.h"

namespace {

using effect_test::SkillTest;

// Launches effects by number, steps them frame by frame and checks which waves and primitives
// appear and when the effect ends. The usual path is Launch, then a duration, level or parameter
// set on the returned effect, then Step, so these values are in place before the first frame runs.
// Tests steer and observe through the shared fx: its fixed random draw and clip go in, its wave
// list and texture names come out and are cleared where a count must start afresh. The last test
// calls routines directly instead of stepping.
class SpellRoutinesTest : public SkillTest {
 protected:
  // GoogleTest runs this even when an ASSERT has left the test body early, so the objects are
  // cleared after a failed test too.
  void TearDown() override { world->ClearObjects(); }

  // A clip of 60 frames for every clip name.
  void WithClip() {
    // Static because fx.anyClip is a raw pointer: the clip has to outlive the test body that set
    // it, and one copy serves every test.
    static const std::unique_ptr<CEZeffectRes> clip = effect_test::MakeClip({{}, effect_test::SimpleLayer(60)});
    fx.anyClip = clip.get();
  }

  // The frames (0 first) on which each wave played while the effect ran n frames.
  std::map<std::string, std::vector<int>> WaveFrames(CTovEffect* e, int n) {
    // The result is keyed by wave name, and a wave heard twice keeps both frames in order, such as
    // 5 and 30 for type 67. The count stops early if the effect ends, so a caller can test Alive
    // afterwards.
    std::map<std::string, std::vector<int>> out;
    for (int f = 0; f < n && Alive(e); ++f) {
      // Clearing before each step means that whatever is in the list afterwards played on frame f;
      // waves recorded before the call are lost.
      fx.waves.clear();
      Step();
      for (const auto& w : fx.waves) out[w.name].push_back(f);
    }
    return out;
  }
};

TEST_F(SpellRoutinesTest, WaveEffectsSoundOnTheirFramesAndEndWithTheirClip) {
  WithClip();
  struct Row {
    int32_t type;
    const char* wave;
    std::vector<int> frames;
  };
  const Row rows[] = {
      {30, "effect\\magician_thunderstorm.wav", {0}},
      {67, "effect\\swordman_provoke.wav", {5, 30}},
      {101, "effect\\black_weapon_repair_a.wav", {20, 55}},
      {127, "effect\\assasin_poisonreact.wav", {0}},
      {129, "effect\\assasin_venomsplasher.wav", {10}},
      {154, "effect\\bs_refinesuccess.wav", {15}},
      {155, "effect\\bs_refinefailed.wav", {5}},
  };
  for (const Row& row : rows) {
    CTovEffect* e = Launch(row.type);
    ASSERT_NE(e, nullptr);
    // Far longer than the 100 frames stepped below, so an effect that is gone by then was ended by
    // its clip and not by its duration.
    e->SetDuration(1000);
    ASSERT_TRUE(e->HasStr()) << row.type;
    const auto frames = WaveFrames(e, 100);
    // Exactly one name may appear, so a stray second wave fails here before the frames are
    // compared.
    ASSERT_EQ(frames.size(), 1u) << row.type;
    EXPECT_EQ(frames.at(row.wave), row.frames) << row.type;
    // The clip of 60 frames ends the effect.
    EXPECT_FALSE(Alive(e)) << row.type;
  }
  // Without a clip the effect plays its first-frame wave and ends at once.
  fx.anyClip = nullptr;
  CTovEffect* bare = Launch(77);
  bare->SetDuration(1000);
  const auto frames = WaveFrames(bare, 5);
  EXPECT_EQ(frames.at("effect\\priest_resurrection.wav"), std::vector<int>{0});
  EXPECT_FALSE(Alive(bare));
}

TEST_F(SpellRoutinesTest, QuagmireSoundsOnOneLaunchInTwelveLifted) {
  WithClip();
  // Draws that are multiples of twelve sound: 24 % 12 is 0, while 5 % 12 is 5 and stays silent.
  for (auto [draw, sounds] : {std::pair{0, true}, {24, true}, {5, false}}) {
    fx.fixedRand = draw;
    fx.waves.clear();
    CTovEffect* e = Launch(95);
    e->SetDuration(1000);
    Step();
    ASSERT_EQ(fx.waves.size(), sounds ? 1u : 0u) << draw;
    if (sounds) {
      EXPECT_FLOAT_EQ(fx.waves[0].y, -100.0f);
    }
    EXPECT_TRUE(Alive(e));  // the clip plays either way
  }
}

TEST_F(SpellRoutinesTest, TheClipAtTheLaunchPointLeavesTheOwnerWhereItStood) {
  WithClip();
  // None of the coordinates is zero, so a reset to the origin would show, and each is exact in
  // binary, so the position can be compared with plain equality.
  owner->pos = C3dVector(3.25f, -1.5f, 7.125f);
  CTovEffect* e = Launch(185, nullptr, C3dVector(40.0f, 0.0f, -20.0f));
  ASSERT_NE(e, nullptr);
  e->SetDuration(1000);
  Step(3);
  EXPECT_EQ(owner->pos, C3dVector(3.25f, -1.5f, 7.125f));
  EXPECT_TRUE(Alive(e));
}

TEST_F(SpellRoutinesTest, TwoHandQuickenLastsItsFramesWhateverTheClip) {
  // No clip is supplied and no duration is set here: the 9999 has to come from the effect's own
  // first frame.
  CTovEffect* e = Launch(130);
  Step();
  EXPECT_EQ(e->GetDuration(), 9999);
  Step(100);
  EXPECT_TRUE(Alive(e));
}

TEST_F(SpellRoutinesTest, SoulStrikeLaunchesOneBoltPerLevelElevenFramesApart) {
  struct Row {
    int level;
    std::vector<int> frames;
    std::vector<float> spins;
  };
  // Bolt i comes on frame 6 + 11 * i, so the seventh comes on 6 + 66 = 72, inside the 90 frames
  // stepped. Levels outside 1 to 7 launch nothing and play nothing. The spins are listed per level
  // because their spacing differs: 180 degrees for two bolts, 90 for three, 25 for seven.
  const Row rows[] = {
      {1, {6}, {1.0f}},
      {2, {6, 17}, {90.0f, 270.0f}},
      {3, {6, 17, 28}, {0.0f, 90.0f, 180.0f}},
      {7, {6, 17, 28, 39, 50, 61, 72}, {-65.0f, -40.0f, -15.0f, 10.0f, 35.0f, 60.0f, 85.0f}},
      {0, {}, {}},
      {8, {}, {}},
      {-3, {}, {}},
  };
  for (const Row& row : rows) {
    fx.waves.clear();
    CTovEffect* e = Launch(15, nullptr, C3dVector(30.0f, 0.0f, 40.0f));
    e->SetDuration(100);
    e->level = row.level;
    std::vector<int> frames;
    std::vector<float> spins;
    for (int f = 0; f < 90; ++f) {
      const CEffectPrim* before = e->lastPrim;
      Step();
      // A new bolt is recognised by lastPrim changing, which records at most one launch per frame.
      if (e->lastPrim && e->lastPrim != before) {
        ASSERT_EQ(e->lastPrim->primId, PRIM_SPRAY_SPRITE);
        frames.push_back(f);
        spins.push_back(e->lastPrim->spin);
        // The launch point (30, 0, 40) gives a 3-4-5 triangle, so the distance is 50; the speed
        // covers it in 40 frames, 50 / 40 = 1.25.
        EXPECT_FLOAT_EQ(e->lastPrim->radius, 50.0f);
        EXPECT_FLOAT_EQ(e->lastPrim->speed, 50.0f / 40.0f);
      }
    }
    EXPECT_EQ(frames, row.frames) << row.level;
    EXPECT_EQ(spins, row.spins) << row.level;
    EXPECT_EQ(fx.waves.size(), row.frames.size()) << row.level;
  }
}

TEST_F(SpellRoutinesTest, TorchTakesItsSizeAndDelayFromTheUserParametersWithinBounds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    float size, delay;
    float wantSize;
    int wantDelay;
  };
  // Sizes of zero, below zero or NaN become 1, and infinity is capped at 10000. Delays lose their
  // fraction, 1.9 giving 1, but never drop below 1, so 0.5 gives 1 as well. NaN needs its own row
  // because it fails every ordered comparison and its conversion to int is undefined.
  const Row rows[] = {{2.5f, 3.0f, 2.5f, 3}, {0.0f, 0.5f, 1.0f, 1},     {-4.0f, -2.0f, 1.0f, 1},
                      {nan, nan, 1.0f, 1},   {inf, inf, 1.0e4f, 1000000}, {1.0f, 1.9f, 1.0f, 1}};
  for (const Row& row : rows) {
    CTovEffect* e = Launch(47);
    e->SetDuration(1000);
    e->param[0] = row.size;
    e->param[1] = row.delay;
    Step();
    ASSERT_NE(e->lastPrim, nullptr);
    EXPECT_FLOAT_EQ(e->lastPrim->size, row.wantSize) << row.size;
    EXPECT_EQ(e->lastPrim->frameDelay, row.wantDelay) << row.delay;
  }
  // The torch stays with its carrier.
  CTovEffect* torch = Launch(47);
  torch->SetDuration(1000);
  for (const C3dVector at : {C3dVector(5.0f, 0.0f, 7.0f), C3dVector(-20.0f, -3.0f, 40.0f)}) {
    owner->pos = at;
    Step();
    EXPECT_EQ(torch->pos, at);
  }
}

TEST_F(SpellRoutinesTest, SignumsStreaksKeepTheirLightWhileMagnumBreaksFade) {
  WithClip();
  struct Row {
    int32_t type;
    int frames;
    size_t streaks;
    int32_t fadeStart;
  };
  std::vector<CEffectPrim*> seen;
  // The second fade start is integer arithmetic: 20 / 3 is 6, so fading begins at 14. The -1 of
  // type 40 marks a streak that does not fade.
  for (const Row& row : {Row{40, 31, 20, -1}, Row{82, 1, 5, 20 - 20 / 3}}) {
    CTovEffect* e = Launch(row.type);
    e->SetDuration(1000);
    Step(row.frames);
    size_t streaks = 0;
    for (CEffectPrim* p : PrimsOfKind(PRIM_SCREEN_FAN)) {
      // PrimsOfKind is not limited to one effect, so streaks already counted for type 40 are
      // skipped when type 82 is checked.
      if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
      seen.push_back(p);
      ++streaks;
      EXPECT_EQ(p->fadeStart, row.fadeStart) << row.type;
    }
    EXPECT_EQ(streaks, row.streaks) << row.type;
  }
}

TEST_F(SpellRoutinesTest, RepeatingAndSelfEndingEffects) {
  // The healing circle starts again every 145 frames.
  CTovEffect* heal = Launch(61);
  heal->SetDuration(1000);
  Step(146);
  // After 145 steps the counter is back at 0, and step 146 runs frame 0 again and leaves it at 1.
  EXPECT_EQ(heal->frameCount, 1);
  // The spark spiral shortens its duration so that it ends after frame 250.
  CTovEffect* spiral = Launch(72);
  spiral->SetDuration(5000);
  // These steps run frames 0 to 249; the single step after them runs frame 250, the last.
  Step(250);
  EXPECT_TRUE(Alive(spiral));
  Step();
  EXPECT_FALSE(Alive(spiral));
}

TEST_F(SpellRoutinesTest, ConcentrationBurstEndsOnFrame151AndReleasesTheTint) {
  for (int32_t type : {220, 756}) {
    auto* actor = static_cast<CGameActor*>(owner);
    CTovEffect* e = Launch(type);
    e->SetDuration(1000);
    // This is frame 0, which already locks the actor's colour. With the 150 steps below, the final
    // step is frame 151, where the effect must end and unlock the colour together.
    Step();
    EXPECT_EQ(actor->colorLocked, 1) << type;
    Step(150);  // frames 1..150: no clip, still running
    EXPECT_TRUE(Alive(e)) << type;
    EXPECT_EQ(actor->colorLocked, 1) << type;
    Step();
    EXPECT_FALSE(Alive(e)) << type;
    EXPECT_EQ(actor->colorLocked, 0) << type;
    // Red sparks every fourth frame from 16 to 108; the burst's quake on 18.
    EXPECT_EQ(PrimsOfKind(PRIM_CROSS_MISSILE).size(), 0u);  // gone with their effect
  }
  size_t quakes = 0;
  for (const auto& m : mode.messages) quakes += m.second == 1 ? 1 : 0;
  // The messages are not cleared between the two types, so the total of two stands for one quake
  // from each run.
  EXPECT_EQ(quakes, 2u);
}

TEST_F(SpellRoutinesTest, FloatingMarksChooseTheirImageAndRadiusByKind) {
  struct Row {
    int32_t type;
    int rand;
    const char* image;
    float radius;
    uint8_t third;
  };
  const Row rows[] = {
      {278, 0, "effect\\zz.bmp", 5.0f, 2},          {279, 0, "effect\\pocket.bmp", 3.0f, 3},
      {281, 1, "effect\\melody_b.bmp", 3.0f, 2},    {281, 2, "effect\\melody_a.bmp", 3.0f, 2},
      {284, 4, "effect\\블루젬스톤.bmp", 3.0f, 4},  {288, 13, "effect\\spell_06.bmp", 3.0f, 2},
      {293, 0, "effect\\kiss.bmp", 15.0f, 2},       {370, 0, "effect\\cross_old.bmp", 1.5f, 9},
      {674, 0, "effect\\curse.bmp", 8.0f, 4},
  };
  for (const Row& row : rows) {
    fx.fixedRand = row.rand;
    // Emptied before each launch so that the comparison with a one-element set also proves that no
    // other image was loaded.
    fx.textureNames.clear();
    CTovEffect* e = Launch(row.type);
    e->SetDuration(1000);
    Step();
    CEffectPrim* p = e->lastPrim;
    ASSERT_NE(p, nullptr) << row.type;
    EXPECT_EQ(p->primId, PRIM_BOB_GLOW);
    EXPECT_EQ(fx.textureNames, std::set<std::string>{row.image}) << row.type;
    EXPECT_FLOAT_EQ(p->ring[0].radius, row.radius) << row.type;
    EXPECT_EQ(p->ring[0].pointFlag[2], row.third) << row.type;
    // Only the melody keeps its three other rings (dark).
    EXPECT_EQ(p->ring[1].active, row.type == 281 ? 1 : 0) << row.type;
  }
}

TEST_F(SpellRoutinesTest, DivisorsFromTheEffectStayFinite) {
  // A water column of no frames and a stone ring of -40 frames.
  CTovEffect* water = Launch(116);
  water->SetDuration(0);
  // Called directly, so the routine meets the zero duration itself. Dividing a float by zero would
  // give infinity or NaN, which then spreads into every later position; the expected rise is
  // exactly 0.
  tov_steps::CallRoutine(*water, "ShowWaterOut");
  ASSERT_NE(water->lastPrim, nullptr);
  EXPECT_FLOAT_EQ(water->lastPrim->velocity.y, 0.0f);
  CTovEffect* stone = Launch(121);
  stone->SetDuration(-40);
  tov_steps::CallRoutine(*stone, "ShowStoneCurseCast");
  ASSERT_NE(stone->lastPrim, nullptr);
  EXPECT_TRUE(std::isfinite(stone->lastPrim->radiusAccel));
  // A spear or bolt thrown at its own feet has no speed.
  CTovEffect* spear = Launch(80, nullptr, C3dVector());
  // With the target on the owner the distance is 0, and normalising such a direction would be 0 /
  // 0.
  spear->targetPos = owner->pos;
  tov_steps::CallRoutine(*spear, "ShowSpearThrow");
  ASSERT_NE(spear->lastPrim, nullptr);
  EXPECT_FLOAT_EQ(spear->lastPrim->speed, 0.0f);
}

}  // namespace
