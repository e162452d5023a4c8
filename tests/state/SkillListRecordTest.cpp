// The skill lists: tree pages from the script's declarations keep the
// server's values, extra skills come and go, a removed raise falls back to
// the level before it, and the companions' lists replace by id.
#include <gtest/gtest.h>

#include "state/jobs/SkillLists.h"
#include "state/skills/SkillListRecord.h"

namespace {

using state::SkillEntry;
using state::SkillListRecord;
using state::SkillOwner;

SkillEntry Entry(int32_t id, int32_t level, int32_t type = 4) {
  SkillEntry e;
  e.skillId = id, e.level = level, e.baseLevel = level, e.targetType = type, e.spCost = 5;
  return e;
}

state::SkillLists Declared() {
  state::SkillLists lists;
  lists.AddSkill(7, {5, "Bash", 0, 10, 1});
  lists.AddSkill(7, {6, "Provoke", 1, 10, 1});
  lists.AddSkill(0, {1, "Basic", 0, 9, 1});
  lists.AddNeedSkill(6, 5, 5);
  return lists;
}

TEST(SkillListRecordTest, PagesFollowTheDeclarationsAndKeepValues) {
  SkillListRecord r;
  r.PutPlayer(Entry(6, 2), false);  // before the pages exist: an extra skill
  EXPECT_EQ(r.Extra().size(), 1u);
  r.BuildPages(Declared());
  ASSERT_EQ(r.PageCount(), 2);
  EXPECT_EQ(r.TreePage(0)[0].skillId, 1);  // job 0 before job 7
  ASSERT_EQ(r.TreePage(1).size(), 2u);
  EXPECT_TRUE(r.Extra().empty());  // a declared skill leaves the extra list
  const SkillEntry provoke = r.Player(6);
  EXPECT_EQ(provoke.level, 2);
  EXPECT_EQ(provoke.treePosition, 1);
  ASSERT_EQ(provoke.needs.size(), 1u);
  EXPECT_EQ(provoke.needs[0], (std::pair<int32_t, int32_t>{5, 5}));
  EXPECT_FALSE(r.PagesStale(Declared()));
  EXPECT_TRUE(r.TreePage(4).empty());
  EXPECT_TRUE(r.TreePage(-1).empty());
}

TEST(SkillListRecordTest, TargetTypeChangesOnlyWhenAsked) {
  SkillListRecord r;
  r.BuildPages(Declared());
  r.PutPlayer(Entry(5, 3, 1), false);
  r.PutPlayer(Entry(5, 4, 2), false);
  EXPECT_EQ(r.Player(5).targetType, 1);
  EXPECT_EQ(r.Player(5).level, 4);
  r.PutPlayer(Entry(5, 4, 2), true);
  EXPECT_EQ(r.Player(5).targetType, 2);
}

TEST(SkillListRecordTest, RemovingARaisedTreeSkillGoesBackToTheOldLevel) {
  SkillListRecord r;
  r.BuildPages(Declared());
  r.PutPlayer(Entry(5, 3), false);
  r.NoteLevelRaise(Entry(5, 5));
  r.PutPlayer(Entry(5, 5), false);
  EXPECT_EQ(r.Player(5).level, 5);
  EXPECT_TRUE(r.Drop(5));
  EXPECT_EQ(r.Player(5).level, 3);
  EXPECT_EQ(r.Player(5).baseLevel, 5);  // the base level the server gave stays
  // A level 0 record or a lower one is no raise.
  SkillListRecord s;
  s.BuildPages(Declared());
  s.PutPlayer(Entry(5, 3), false);
  s.NoteLevelRaise(Entry(5, 0));
  s.NoteLevelRaise(Entry(5, 2));
  s.PutPlayer(Entry(5, 4), false);
  EXPECT_TRUE(s.Drop(5));
  EXPECT_EQ(s.Player(5).level, 4);
  // Resetting the first raise (lowest skill id) makes it count from 0.
  SkillListRecord t;
  t.BuildPages(Declared());
  t.PutPlayer(Entry(5, 3), false);
  t.PutPlayer(Entry(6, 1), false);
  t.NoteLevelRaise(Entry(6, 2));
  t.NoteLevelRaise(Entry(5, 4));
  t.ResetFirstLevelRaise();
  EXPECT_TRUE(t.Drop(5));
  EXPECT_EQ(t.Player(5).level, 0);
  EXPECT_TRUE(t.Drop(6));
  EXPECT_EQ(t.Player(6).level, 1);
}

TEST(SkillListRecordTest, AListedLevelSettlesARememberedRaise) {
  // Skill 5 raised from 3 to 5; a skill list then names it at a level: the
  // level stored, and the level a later removal goes back to.
  struct Case {
    int32_t listed;
    int32_t stored;
    int32_t afterDrop;
  } cases[] = {
      {3, 3, 3},  // the old level: the raise is forgotten
      {6, 6, 6},  // above the raised level: forgotten too
      {4, 5, 4},  // between: the raise now counts from 4
      {5, 5, 3},  // the raised level itself leaves the raise alone
      {2, 2, 3},  // below the old level: left alone as well
  };
  for (const Case& c : cases) {
    SkillListRecord r;
    r.BuildPages(Declared());
    r.PutPlayer(Entry(5, 3), false);
    r.NoteLevelRaise(Entry(5, 5));
    r.PutPlayer(Entry(5, 5), false);
    const int32_t stored = r.SettleLevelRaise(5, c.listed);
    EXPECT_EQ(stored, c.stored) << c.listed;
    r.PutPlayer(Entry(5, stored), false);
    EXPECT_TRUE(r.Drop(5));
    EXPECT_EQ(r.Player(5).level, c.afterDrop) << c.listed;
  }
  // A skill with no remembered raise keeps the listed level.
  SkillListRecord none;
  EXPECT_EQ(none.SettleLevelRaise(6, 4), 4);
}

TEST(SkillListRecordTest, ExtraSkillsLeaveAndCountTheirChanges) {
  SkillListRecord r;
  r.BuildPages(Declared());
  r.PutPlayer(Entry(142, 1), false);
  const int32_t changed = r.extraChanged;
  bool extraChanged = false;
  EXPECT_FALSE(r.Drop(999, &extraChanged));
  EXPECT_FALSE(extraChanged);
  EXPECT_TRUE(r.Drop(142, &extraChanged));
  EXPECT_TRUE(extraChanged);
  EXPECT_GT(r.extraChanged, changed);
  EXPECT_FALSE(r.Player(142).Valid());
  // The extra skills take the cells in list order.
  r.PutPlayer(Entry(150, 1), false);
  r.PutPlayer(Entry(151, 1), false);
  EXPECT_EQ(r.Player(151).treePosition, 1);
  r.Drop(150);
  EXPECT_EQ(r.Player(151).treePosition, 0);
}

TEST(SkillListRecordTest, CompanionListsReplaceByIdAndRecordsComeByRange) {
  SkillListRecord r;
  r.PutCompanion(SkillOwner::Homunculus, Entry(8001, 1));
  r.PutCompanion(SkillOwner::Homunculus, Entry(8001, 3));
  r.PutCompanion(SkillOwner::Mercenary, Entry(8205, 2));
  r.PutCompanion(SkillOwner::Player, Entry(8002, 2));  // the player's own go elsewhere
  EXPECT_EQ(r.Companion(SkillOwner::Homunculus).size(), 1u);
  EXPECT_EQ(r.Get(8001).level, 3);
  EXPECT_EQ(r.Get(8205).level, 2);
  EXPECT_FALSE(r.Get(8002).Valid());
  r.ClearCompanion(SkillOwner::Homunculus);
  EXPECT_TRUE(r.Companion(SkillOwner::Homunculus).empty());
  EXPECT_EQ(r.Companion(SkillOwner::Mercenary).size(), 1u);
}

TEST(SkillListRecordTest, GuildListKeepsGuildIdsInArrivalOrder) {
  SkillListRecord r;
  r.PutPlayer(Entry(10005, 1), false);  // a guild id never reaches the player's list through Get
  for (int32_t id : {9999, 10019, 10000, 10020}) r.PutGuild(Entry(id, 1, 4));
  ASSERT_EQ(r.Guild().size(), 2u);
  EXPECT_EQ(r.GuildAt(0).skillId, 10019);
  EXPECT_EQ(r.GuildAt(1).skillId, 10000);
  EXPECT_FALSE(r.GuildAt(2).Valid());
  // An update takes the level but keeps the target type.
  r.PutGuild(Entry(10000, 3, 1));
  EXPECT_EQ(r.Guild().size(), 2u);
  EXPECT_EQ(r.Get(10000).level, 3);
  EXPECT_EQ(r.Get(10000).targetType, 4);
  EXPECT_FALSE(r.Get(10005).Valid());
  r.Clear();
  EXPECT_TRUE(r.Guild().empty());
}

TEST(SkillListRecordTest, SelectedLevelStaysWithinTheSkillsLevel) {
  SkillListRecord r;
  r.BuildPages(Declared());
  r.PutPlayer(Entry(5, 4), false);
  r.SetSelectedLevel(5, 9);
  EXPECT_EQ(r.SelectedLevel(5), 4);
  r.SetSelectedLevel(5, -3);
  EXPECT_EQ(r.SelectedLevel(5), 1);
  r.NoteLevelRaise(Entry(5, 5));
  r.PutPlayer(Entry(5, 2), false);  // a lower level pulls the chosen level down
  EXPECT_EQ(r.SelectedLevel(5), 1);
  r.SetSelectedLevel(5, 2);
  r.PutPlayer(Entry(5, 1), false);
  EXPECT_EQ(r.SelectedLevel(5), 1);
}

TEST(SkillListRecordTest, ItemSkillsUpdateTheirEntry) {
  SkillListRecord r;
  SkillEntry lent = Entry(26, 1);
  lent.range = 9;
  r.PutItemSkill(lent);
  SkillEntry again = Entry(26, 3);
  again.range = 2;
  r.PutItemSkill(again);
  ASSERT_EQ(r.ItemSkills().size(), 1u);
  EXPECT_EQ(r.ItemSkills()[0].level, 3);
  EXPECT_EQ(r.ItemSkills()[0].range, 9);  // fields other than level and costs stay
}

}  // namespace
