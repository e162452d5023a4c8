// The guild record's operations: shares and titles, positions, names that
// become known, castles, and what a reset keeps.
#include <gtest/gtest.h>

#include "state/guild/GuildRecord.h"

namespace {

state::GuildMember Member(uint32_t charId, std::string name, int32_t position, int32_t contribution) {
  state::GuildMember m;
  m.accountId = charId + 1000, m.charId = charId, m.name = std::move(name);
  m.positionId = position, m.contribution = contribution;
  return m;
}

}  // namespace

TEST(GuildRecord, SharesAndTitlesFollowTheMembers) {
  state::GuildRecord g;
  g.AddMember(Member(1, "A", 0, 0));
  g.AddMember(Member(2, "B", 7, 0));
  g.UpdateMemberShares();  // nothing contributed: no division, every share 0
  for (const state::GuildMember& m : g.members) EXPECT_EQ(m.share, 0.0f);
  // A position without a title gets an empty one entered; a later title fills it.
  EXPECT_EQ(g.positionTitles.count(7), 1u);
  g.SetPositionTitle(7, "Scribe");
  g.SetPositionTitle(7, "Other");  // the first title given stays
  g.members.front().contribution = 300, g.members.back().contribution = 100;
  g.UpdateMemberShares();
  EXPECT_FLOAT_EQ(g.members.front().share, 75.0f);
  EXPECT_EQ(g.members.back().positionTitle, "Scribe");
  EXPECT_TRUE(g.SetMemberPosition(1001, 1, 7));
  EXPECT_EQ(g.members.front().positionTitle, "Scribe");
  EXPECT_FALSE(g.SetMemberPosition(1002, 1, 7));  // both ids must match
}

TEST(GuildRecord, PositionsSortByIdAndUpdateInPlace) {
  state::GuildRecord g;
  std::vector<state::GuildPosition> list(3);
  list[0].positionId = 5, list[0].ranking = 1;
  list[1].positionId = 0;
  list[2].positionId = 5, list[2].ranking = 2;
  g.SetPositions(list);
  ASSERT_EQ(g.positions.size(), 3u);
  EXPECT_EQ(g.positions[0].positionId, 0);
  EXPECT_EQ(g.positions[1].ranking, 1);  // equal ids keep their order
  state::GuildPosition changed;
  changed.positionId = 5, changed.title = "New";
  g.UpdatePosition(changed);
  EXPECT_EQ(g.positions[1].title, "New");
  EXPECT_EQ(g.positions[2].title, "");
}

TEST(GuildRecord, NamesMasterOnlineAndRemoval) {
  state::GuildRecord g;
  g.AddMember(Member(1, "", 0, 0));
  g.AddMember(Member(2, "Known", 1, 0));
  g.SetMasterId(1, 1);
  EXPECT_TRUE(g.isMaster);
  g.FillUnknownName(1, "Boss", "Nameless");
  g.FillUnknownName(2, "Else", "Nameless");
  EXPECT_EQ(g.masterName, "Boss");
  EXPECT_EQ(g.members.front().name, "Boss");
  EXPECT_EQ(g.members.back().name, "Known");  // a known name stays
  g.SetMemberOnline(1002, 1);
  g.SetMemberStatus(1, 1, 1, 4, 5);
  EXPECT_EQ(g.onlineCount, 2);
  EXPECT_EQ(g.members.front().headStyle, 4);
  EXPECT_TRUE(g.RemoveMemberByName("Known"));
  EXPECT_FALSE(g.RemoveMemberByCharId(2));
  g.SetMasterId(9, 1);
  EXPECT_FALSE(g.isMaster);
}

TEST(GuildRecord, CastlesAndReset) {
  state::GuildRecord g;
  g.SetCastles({3, 3, 5});
  EXPECT_EQ(g.castles, (std::vector<int32_t>{3, 5}));
  g.RemoveCastle(3);
  g.RemoveCastle(9);
  EXPECT_EQ(g.castles, (std::vector<int32_t>{5}));
  g.guildId = 77, g.tabMask = 3, g.onlineCount = 4, g.pageRequested[1] = true;
  g.skillLevels = {1, 2};
  g.relatedGuilds.push_back({88, 0, "Ally"});
  EXPECT_TRUE(g.IsAlliedGuild(88));
  g.Reset();
  EXPECT_EQ(g.guildId, 0);
  EXPECT_EQ(g.tabMask, -1);
  EXPECT_FALSE(g.pageRequested[1]);
  EXPECT_TRUE(g.castles.empty());
  EXPECT_EQ(g.CountRelatedGuilds(0), 0);
  EXPECT_EQ(g.onlineCount, 4);       // kept until the next information
  EXPECT_EQ(g.skillLevels.size(), 2u);
}
