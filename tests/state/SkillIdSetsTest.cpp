// The fixed skill-id sets: their edges, the action's say for skills outside
// the player-target set, negative ids.
#include <gtest/gtest.h>

#include "state/skills/SkillIdSets.h"

namespace {

// The rows pin single ids on either side of a boundary, such as 458 inside the fixed set and 459
// outside it. Ids 28 and 463 are in both target sets, so the sets overlap.
TEST(SkillIdSets, EdgesOfTheFixedSets) {
  struct Row {
    int32_t id;
    bool playerTarget, optional, useEffect;
  };
  const Row rows[] = {
      {4, true, false, true},      {5, false, false, true},    {28, true, true, true},     {30, false, true, false},
      {10, false, false, true},    {11, false, false, false},  {21, false, false, false},  {22, false, false, true},
      {445, true, false, true},    {458, true, false, true},   {459, false, false, true},  {463, true, true, true},
      {472, false, true, true},    {2612, true, false, true},  {5004, false, false, false}, {8240, true, false, true},
      {8241, false, false, true},  {8221, false, true, true},  {-4, false, false, true},   {0, false, false, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(state::IsFixedPlayerTargetSkill(r.id), r.playerTarget) << r.id;
    EXPECT_EQ(state::IsOptionalPlayerTargetSkill(r.id), r.optional) << r.id;
    EXPECT_EQ(state::ShowsSkillUseEffect(r.id), r.useEffect) << r.id;
  }
  int fixed = 0, optional = 0, noEffect = 0;
  // Each bool adds 0 or 1, so the totals catch an id wrongly added or lost between the rows. Ids
  // from 10000 up are not counted, and a swap within the range would keep the totals.
  for (int32_t id = -10; id < 10000; ++id) {
    fixed += state::IsFixedPlayerTargetSkill(id);
    optional += state::IsOptionalPlayerTargetSkill(id);
    noEffect += !state::ShowsSkillUseEffect(id);
  }
  EXPECT_EQ(fixed, 142);
  EXPECT_EQ(optional, 60);
  EXPECT_EQ(noEffect, 26);
}

// Fixed ids pass even with an empty action; other ids need an action that accepts them, and an
// empty one means false. Id 30 shows that being in the optional set is not enough by itself.
TEST(SkillIdSets, SkillsOutsideTheFixedSetAskTheirAction) {
  auto action = [](int32_t id) { return id == 5448; };
  EXPECT_TRUE(state::IsPlayerTargetSkill(5448, action));
  EXPECT_FALSE(state::IsPlayerTargetSkill(5403, action));
  EXPECT_FALSE(state::IsPlayerTargetSkill(5448, {}));
  EXPECT_TRUE(state::IsPlayerTargetSkill(2612, {}));
  EXPECT_FALSE(state::IsPlayerTargetSkill(30, action));
}

}  // namespace
