// The casting views by skill id (the script's begin effect first, then the
// rows, then the registered action's motion) and the skill-effect maps.
#include <gtest/gtest.h>

#include <string>

#include "state/skills/SkillViews.h"

namespace {

using state::SkillView;
using state::SkillViewSources;

const std::string kBeginSpell = "effect\\EF_BeginSpell.wav";

// A null wave becomes an empty string, so a view without a sound compares as text; building a
// std::string from a null pointer is undefined.
std::string Wave(const SkillView& v) { return v.wave ? v.wave : ""; }

TEST(SkillViewsTest, StartViewRowsElementsAndSounds) {
  // Default sources carry neither a script effect nor a registered action, so the views below come
  // from the rows and the defaults alone.
  const SkillViewSources none;
  struct Case {
    int32_t skill, element, job;
    bool simplified;
    int32_t effect, motion;
    std::string wave;
  } const cases[] = {
      {19, 3, 0, false, 55, 8, ""},       // the generic circle becomes the element's
      {19, 0, 0, false, 12, 8, ""},       {19, 7, 0, false, 12, 8, ""},
      {19, 6, 0, false, 58, 8, ""},       {2, 3, 0, false, 16, 8, ""},  // only circle 12 turns
      {2419, 0, 0, false, 840, 16, "effect\\나락의노래.wav"},
      {2222, 0, 0, false, 1260, 7, kBeginSpell}, {2222, 0, 0, true, 1430, 7, kBeginSpell},
      {5321, 0, 0, false, -1, -1, kBeginSpell},
      {271, 0, 4015, false, 328, 8, ""},  {271, 0, 4016, false, 510, 8, ""},
      {5450, 0, 0, false, -1, 8, ""},     {3006, 0, 0, false, 16, 36, ""},
      {3029, 0, 0, false, 16, 37, ""},    {518, 2, 0, false, 441, 42, ""},
      {475, 1, 0, false, 59, 0, ""},      {9999, 0, 0, false, 16, 8, ""},
  };
  for (const Case& c : cases) {
    const SkillView v = state::GetSkillStartView(c.skill, c.element, c.job, c.simplified, none);
    EXPECT_EQ(v.effect, c.effect) << c.skill << " element " << c.element;
    EXPECT_EQ(v.motion, c.motion) << c.skill;
    EXPECT_EQ(Wave(v), c.wave) << c.skill;
  }
}

TEST(SkillViewsTest, ScriptEffectWinsAndRegisteredMotionOnlyForSkillsWithoutARow) {
  // Skill 2222 has a row with effect 1260, motion 7 and a sound. With the script's 700 all three
  // give way, and the registered motion 41 is not taken either.
  const SkillViewSources script{700, true, 41};
  // The script's effect with the group motion, no sound, no element circle.
  EXPECT_EQ(state::GetSkillStartView(2222, 0, 0, false, script), (SkillView{700, 8, nullptr}));
  EXPECT_EQ(state::GetSkillStartView(3006, 1, 0, false, script), (SkillView{700, 36, nullptr}));
  EXPECT_EQ(state::GetSkillCastView(3004, script), (SkillView{700, 9, nullptr}));
  // An effect of -1 means the script gave none, so the lookup goes on to the rows and then to
  // motion 41.
  const SkillViewSources action{-1, true, 41};
  EXPECT_EQ(state::GetSkillStartView(9999, 0, 0, false, action).motion, 41);
  EXPECT_EQ(state::GetSkillStartView(3013, 0, 0, false, action), (SkillView{16, 41, nullptr}));
  // The effect and the motion are settled apart: 5450 keeps its effect -1, while its motion turns
  // from 8 into the registered 41.
  EXPECT_EQ(state::GetSkillStartView(5450, 0, 0, false, action), (SkillView{-1, 41, nullptr}));
  EXPECT_EQ(state::GetSkillStartView(19, 0, 0, false, action).motion, 8);  // a row keeps its own
  EXPECT_EQ(state::GetSkillCastView(2494, action), (SkillView{911, 7, nullptr}));
  EXPECT_EQ(state::GetSkillCastView(9999, action), (SkillView{16, 41, nullptr}));
}

TEST(SkillViewsTest, CastViewRows) {
  const SkillViewSources none;
  struct Case {
    // The usual motion is 7 here, against 8 in the start view, while 3007 and 3021 show the group
    // motions 36 and 37 in this view too.
    int32_t skill, effect, motion;
  } const cases[] = {{19, 12, 7}, {65, 12, 7},    {28, 16, 7},    {447, -1, 23}, {2599, -1, 23}, {8409, 911, 7},
                     {3004, 16, 9}, {3007, 16, 36}, {3021, 16, 37}, {5450, -1, 7}, {2419, 16, 7}};
  for (const Case& c : cases)
    EXPECT_EQ(state::GetSkillCastView(c.skill, none), (SkillView{c.effect, c.motion, nullptr})) << c.skill;
}

TEST(SkillViewsTest, EffectTablesAreFilledFreshAndUnknownIdsAreAbsent) {
  // The stale id 99999 shows that filling replaces the old content instead of merging into it.
  std::map<int32_t, int32_t> attack{{99999, 1}}, hit;
  state::InitSkillEffectTables(attack, hit);
  EXPECT_EQ(attack.count(99999), 0u);  // cleared first
  EXPECT_EQ(attack.at(340), 451);
  EXPECT_EQ(attack.at(0), -1);
  EXPECT_EQ(attack.at(52), 16);
  EXPECT_EQ(attack.at(5220), 15);
  EXPECT_EQ(hit.at(0), 0);
  EXPECT_EQ(hit.at(7), 17);
  EXPECT_EQ(hit.at(10), 1);
  // Asked with count, because at would throw for an absent id and operator[] would insert it.
  EXPECT_EQ(hit.count(12), 0u);
}

}  // namespace
