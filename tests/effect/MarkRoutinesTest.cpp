// Footprints, ground marks, wedding hearts, target trails and the fireworks
// and snow of the map weather: what each launches, and the guards on levels,
// account ids and repeated waves.
#include <gtest/gtest.h>

#include <algorithm>

#include "SkillFixture.h"

namespace {

using effect_test::SkillTest;

class MarkRoutinesTest : public SkillTest {
 protected:
  // Counts exact name matches over everything recorded so far in the test, so later expectations
  // are running totals, not plays since the last check.
  size_t Waves(const std::string& name) const {
    return static_cast<size_t>(std::count_if(fx.waves.begin(), fx.waves.end(),
                                             [&](const auto& w) { return w.name == name; }));
  }
};

// The x of the launch point is read as degrees here, not as a place: 225 becomes the start angle
// of the first ring, the second ring staying inactive.
TEST_F(MarkRoutinesTest, FootprintsTakeTheirAngleFromTheLaunchPoint) {
  struct Row {
    int32_t type;
    float size, radius;
  };
  for (Row row : {Row{326, 0.0f, 5.0f}, Row{327, 0.0f, 5.0f}, Row{447, 100.0f, 6.0f}, Row{448, 100.0f, 6.0f}}) {
    CTovEffect* e = Launch(row.type, nullptr, C3dVector(225.0f, 0.0f, 0.0f));
    e->SetDuration(50);
    Step();
    ASSERT_NE(e->lastPrim, nullptr) << row.type;
    const CEffectPrim& p = *e->lastPrim;
    EXPECT_EQ(p.primId, PRIM_FLAT_FADE);
    EXPECT_FLOAT_EQ(p.size, row.size) << row.type;
    EXPECT_FLOAT_EQ(p.ring[0].radius, row.radius) << row.type;
    EXPECT_EQ(p.ring[0].startAngle, 225) << row.type;
    EXPECT_NEAR(p.ring[0].alpha, 150, 2);  // one step of fading made
    EXPECT_EQ(p.ring[1].active, 0);
  }
}

// Green, and blue with it, falls by 25 a level: level 4 gives 250 - 100 = 150 and level 10 gives
// 0. Higher levels stay at 0 and negative ones at 250, except level 11, which is pure green. The
// two huge levels matter because 25 times 100000000 does not fit in 32 bits.
TEST_F(MarkRoutinesTest, LockOnColoursStayInRangeAtEveryLevel) {
  struct Row {
    int level;
    int red, green;
  };
  for (Row row : {Row{0, 250, 250}, Row{4, 250, 150}, Row{10, 250, 0}, Row{11, 0, 250}, Row{12, 250, 0},
                  Row{50, 250, 0}, Row{100000000, 250, 0}, Row{-100000000, 250, 250}}) {
    CTovEffect* e = Launch(159);
    e->SetDuration(100);
    // The level has to be set before the step, since the colours checked below belong to the mark
    // launched by then.
    e->level = row.level;
    Step();
    ASSERT_NE(e->lastPrim, nullptr);
    EXPECT_EQ(e->lastPrim->red, row.red) << row.level;
    EXPECT_EQ(e->lastPrim->green, row.green) << row.level;
    EXPECT_EQ(e->lastPrim->blue, row.level == 11 ? 0 : row.green) << row.level;
  }
}

// The lock-on (159) and party (160) marks turn or stand, each with the
// primitive's default render flags.
TEST_F(MarkRoutinesTest, GroundMarksTurnOrStandWithTheDefaultRenderFlags) {
  struct Row {
    int32_t type;
    float turn;
  };
  for (Row row : {Row{159, 4.5f}, Row{160, 0.0f}}) {
    CTovEffect* e = Launch(row.type);
    e->SetDuration(100);
    Step();
    ASSERT_NE(e->lastPrim, nullptr) << row.type;
    EXPECT_EQ(e->lastPrim->drawFlags, 1) << row.type;
    EXPECT_FLOAT_EQ(e->lastPrim->dirAngleSpeed, row.turn) << row.type;
    EXPECT_EQ(e->lastPrim->life, 9999) << row.type;
  }
}

// Each of the fifty calls of the first frame plays the wave for the wedding
// (347); its silent twin (1038) plays none.
TEST_F(MarkRoutinesTest, WeddingHeartsLaunchFiftyRingsAndPlayTheirWaveWithEachOnTheFirstFrame) {
  Launch(347)->SetDuration(100);
  Step();
  EXPECT_EQ(PrimsOfKind(PRIM_TUMBLING_SQUARES).size(), 50u);
  EXPECT_EQ(Waves("effect\\wedding.wav"), 50u);
  Step(2);
  EXPECT_EQ(PrimsOfKind(PRIM_TUMBLING_SQUARES).size(), 50u);
  EXPECT_EQ(Waves("effect\\wedding.wav"), 50u) << "the first frame only";
  // The first fifty rings are still alive, so the twin's fifty bring the total to 100 while the
  // wave count stays at 50.
  Launch(1038)->SetDuration(100);
  Step();
  EXPECT_EQ(PrimsOfKind(PRIM_TUMBLING_SQUARES).size(), 100u);
  EXPECT_EQ(Waves("effect\\wedding.wav"), 50u);
}

TEST_F(MarkRoutinesTest, TrailsFindTheirTargetByAnExactAccountId) {
  // An id above 2^24 that a float would round to its neighbour.
  constexpr int32_t kTarget = 16777217;
  EffectOwner target;
  target.position = C3dVector(30.0f, 0.0f, 40.0f);
  fx.owners[kTarget] = target;
  CTovEffect* linked = Launch(232);
  linked->SetDuration(50);
  linked->launchValue = kTarget;
  CTovEffect* lost = Launch(819);
  lost->SetDuration(50);
  // No owner is registered under this id, so the trail is still launched but its ring is inactive.
  lost->launchValue = kTarget + 2;
  Step();
  ASSERT_NE(linked->lastPrim, nullptr);
  EXPECT_EQ(linked->lastPrim->ring[0].active, 1);
  // The far point of the linked trail lies on the target's own x and z.
  EXPECT_NEAR(linked->lastPrim->ring[0].point[3].x, 30.0f, 0.01f);
  EXPECT_NEAR(linked->lastPrim->ring[0].point[3].z, 40.0f, 0.01f);
  Step(3);  // the trail keeps finding it by the exact id
  EXPECT_EQ(linked->lastPrim->ring[0].active, 1);
  ASSERT_NE(lost->lastPrim, nullptr);
  EXPECT_EQ(lost->lastPrim->ring[0].active, 0);  // no such actor
  EXPECT_FLOAT_EQ(lost->lastPrim->ring[0].pointHeight[4], 4.0f);
}

TEST_F(MarkRoutinesTest, RocketPunchesFadeBoltByBoltAndTheGreenOnesStopAtZero) {
  struct Row {
    int32_t type;
    float alphas[4];
  };
  for (const Row& row : {Row{806, {254.0f, 60.0f, 40.0f, 20.0f}}, Row{935, {200.0f, 120.0f, 40.0f, 0.0f}}}) {
    CTovEffect* e = Launch(row.type, nullptr, C3dVector());
    e->SetDuration(30);
    e->targetPos = C3dVector(40.0f, 0.0f, 0.0f);
    std::vector<float> alphas;
    // Bolts come out over several frames, so a changed lastPrim marks a new one and its alpha is
    // taken in that same frame, before it fades further. The green bolts lose 80 each: 200, 120,
    // 40, then 0 where plain subtraction would give -40.
    for (int frame = 0; frame < 8; ++frame) {
      CEffectPrim* before = e->lastPrim;
      Step();
      if (e->lastPrim != before && e->lastPrim) alphas.push_back(e->lastPrim->alpha);
    }
    ASSERT_EQ(alphas.size(), 4u) << row.type;
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(alphas[k], row.alphas[k], 20.0f) << row.type << " bolt " << k;
    // The tolerance of 20 above would let a slightly negative alpha pass, so the floor at zero is
    // checked on its own.
    EXPECT_GE(alphas[3], 0.0f);
  }
}

TEST_F(MarkRoutinesTest, FireworksWaitTheirTurnAndTheirSoundRecurs) {
  fx.playerPosition = C3dVector(100.0f, 0.0f, 50.0f);
  CTovEffect* burst = Launch(297);
  burst->SetDuration(500);
  Step();
  ASSERT_NE(burst->lastPrim, nullptr);
  EXPECT_EQ(burst->lastPrim->texCount, 3);
  // A negative ring frame is a wait still to run: each ring has about 300 to 350 frames to go, so
  // the bursts do not all open at once.
  for (const PrimRing& r : burst->lastPrim->ring) {
    EXPECT_LE(r.ringFrame, -299);
    EXPECT_GE(r.ringFrame, -349);
    EXPECT_NEAR(r.point[0].x, 85.0f, 1.0f);  // the player shifted by 15 (and one step made)
    EXPECT_NEAR(r.point[0].z, 50.0f, 1.0f);
  }
  CTovEffect* sound = Launch(301);
  sound->SetDuration(99999999);
  // The 2307 steps leave room for a first wait of 300 frames and one gap of 2002, with five to
  // spare, so exactly two plays are expected.
  for (int frame = 0; frame < 300 + 2002 + 5; ++frame) Step();
  EXPECT_EQ(Waves("effect\\폭죽.wav"), 2u);
}

TEST_F(MarkRoutinesTest, SnowFallsTwoFlakesAFrameUntilItsLastFrames) {
  fx.playerPosition = C3dVector(10.0f, 0.0f, 10.0f);
  CTovEffect* snow = Launch(162);
  // Flakes stop once 160 frames are left: 171 - 160 = 11 frames of two flakes make 22. The first
  // check, after eight steps, sees 16; without the cut-off the second would see 36.
  snow->SetDuration(171);
  Step(8);
  EXPECT_EQ(PrimsOfKind(PRIM_SPRITE_PARTICLE_FIXED).size(), 16u);
  Step(10);
  EXPECT_EQ(PrimsOfKind(PRIM_SPRITE_PARTICLE_FIXED).size(), 22u);  // 11 frames of flakes
  // The effect itself is moved to the player's position, not left at its launch point.
  EXPECT_EQ(snow->pos, fx.playerPosition);
}

}  // namespace
