// Wings, walls and markers: the falcon strike's sounds and its bird rings
// bounded by the level through the count every strike shares, the green
// wings' long life and late fade, the lock-on sight held over the ground, and
// every routine of the family present (none stands in).
#include <gtest/gtest.h>

#include "SkillFixture.h"

namespace {

using effect_test::SkillTest;

class WingRoutinesTest : public SkillTest {
 protected:
  CTovEffect* Run(int32_t type, int32_t duration) {
    // The duration is set after the launch but before the first step, so the routine sees it from
    // frame 0 and may still replace it.
    CTovEffect* e = Launch(type);
    e->duration = duration;
    return e;
  }
};

TEST_F(WingRoutinesTest, BlitzBeatSoundsAtFiveAndThirtyAndLaunchesRingsUpToItsLevel) {
  CTovEffect* e = Run(115, 100);
  e->level = 5;
  std::vector<int> rings, sounds;
  for (int f = 0; f < 70; ++f) {
    // Read before the step, so the lists hold the number of the frame that did the work, not the
    // one after it.
    const int frame = e->frameCount;
    const size_t before = PrimsOfKind(PRIM_ORBIT_FUNNEL).size();
    const size_t waves = fx.waves.size();
    Step();
    if (fx.waves.size() > waves) sounds.push_back(frame);
    const size_t now = PrimsOfKind(PRIM_ORBIT_FUNNEL).size();
    if (now > before) rings.push_back(frame);
    // A ring that expired in the frame another is launched would leave the count unchanged and
    // hide the launch.
    for (CEffectPrim* p : PrimsOfKind(PRIM_ORBIT_FUNNEL)) p->life = 1000;  // keep them to be counted
  }
  // Level 5 gives five rings, three frames apart: 36 + 3 * 4 = 48 is the last.
  EXPECT_EQ(rings, (std::vector<int>{36, 39, 42, 45, 48}));
  EXPECT_EQ(sounds, (std::vector<int>{5, 30}));
  ASSERT_EQ(fx.waves.size(), 2u);
  EXPECT_EQ(fx.waves[0].name, "effect\\hunter_blitzbeat_1st.wav");
  EXPECT_EQ(fx.waves[1].name, "effect\\hunter_blitzbeat.wav");
  EXPECT_EQ(PrimsOfKind(PRIM_CROSS_MISSILE).size(), 0u) << "the ten streaks live 20 frames";
}

TEST_F(WingRoutinesTest, ASecondBlitzBeatResetsTheSharedRingCount) {
  CTovEffect* first = Run(115, 200);
  first->level = 5;
  Step(40);  // rings at 36 and 39: the count is 2
  CTovEffect* second = Run(115, 200);
  second->level = 0;  // launches none itself
  std::vector<int> rings;
  for (int f = 40; f < 80; ++f) {
    const int frame = first->frameCount;
    // Both strikes put their rings into the same list, so the owner tells the first strike's
    // apart.
    size_t before = 0;
    for (CEffectPrim* p : PrimsOfKind(PRIM_ORBIT_FUNNEL)) before += p->Owner() == first;
    Step();
    size_t after = 0;
    for (CEffectPrim* p : PrimsOfKind(PRIM_ORBIT_FUNNEL)) {
      after += p->Owner() == first;
      p->life = 1000;
    }
    if (after > before) rings.push_back(frame);
  }
  // The second strike's frame 0 set the count to 0: five more rings from 42.
  EXPECT_EQ(rings, (std::vector<int>{42, 45, 48, 51, 54}));
}

TEST_F(WingRoutinesTest, GreenWingsLast9999FramesAndFadeFromAge9964) {
  CTovEffect* e = Run(137, 10);
  Step();
  // The first step replaces the 10 asked for at launch.
  EXPECT_EQ(e->duration, 9999);
  const auto panels = PrimsOfKind(PRIM_CARD_MISSILE);
  ASSERT_EQ(panels.size(), 4u);
  for (CEffectPrim* p : panels) {
    // The fade starts 35 frames before the end: 9999 - 35 = 9964.
    EXPECT_EQ(p->fadeStart, 9964);
    EXPECT_EQ(p->alpha, 180.0f);
  }
  CTovEffect* violet = Run(114, 10);
  Step();
  // The green wings still run, so four panels of theirs and four of the violet ones are found
  // together.
  ASSERT_EQ(PrimsOfKind(PRIM_CARD_MISSILE).size(), 8u);
  for (CEffectPrim* p : PrimsOfKind(PRIM_CARD_MISSILE))
    if (p->Owner() == violet) {
      EXPECT_EQ(p->fadeStart, 9964);
    }
}

TEST_F(WingRoutinesTest, TheLockOnSightStaysTwoUnitsOverTheGroundWhereverTheOwnerWalks) {
  CTovEffect* e = Run(60, 100);
  fx.groundHeight = 7.0f;
  Step();
  EXPECT_EQ(PrimsOfKind(PRIM_CARD_MISSILE).size(), 2u);
  // Smaller y is higher here: ground at 7 puts the sight at 7 - 2 = 5. After the walk it is -4 - 2
  // = -6, taken from the ground and not from the owner's own y of 3.
  EXPECT_FLOAT_EQ(e->pos.y, 5.0f);
  owner->pos = C3dVector(40.0f, 3.0f, -12.0f);
  fx.groundHeight = -4.0f;
  Step();
  EXPECT_FLOAT_EQ(e->pos.x, 40.0f);
  EXPECT_FLOAT_EQ(e->pos.z, -12.0f);
  EXPECT_FLOAT_EQ(e->pos.y, -6.0f);
}

TEST_F(WingRoutinesTest, EveryRoutineOfTheFamilyIsBuiltAndRunsClean) {
  const std::pair<int32_t, int32_t> launches[] = {{13, PRIM_CARD_MISSILE}, {114, PRIM_CARD_MISSILE},
                                                  {118, PRIM_CARD_MISSILE}, {137, PRIM_CARD_MISSILE},
                                                  {60, PRIM_CARD_MISSILE},  {1051, PRIM_HALO_ORB},
                                                  {115, PRIM_CROSS_MISSILE}};
  // Matched to the launches by index, so an entry added or moved in one list needs the same change
  // in the other.
  const size_t expected[] = {4, 4, 1, 4, 2, 4, 10};
  for (size_t i = 0; i < std::size(launches); ++i) {
    const auto [type, kind] = launches[i];
    CTovEffect* e = Run(type, 60);
    Step();
    size_t mine = 0;
    // Counting by owner keeps primitives left by an earlier launch of the same kind out of this
    // one's number.
    for (CEffectPrim* p : PrimsOfKind(kind)) mine += p->Owner() == e;
    EXPECT_EQ(mine, expected[i]) << "type " << type;
    Step(60);
    Draw();
  }
  for (const std::string& s : said) EXPECT_EQ(s.find("is unknown"), std::string::npos) << s;
}

}  // namespace
