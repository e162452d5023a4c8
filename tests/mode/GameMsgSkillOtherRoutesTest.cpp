// Every message the letter table gives the skill and the remaining groups
// (those the old skill and remaining switches answered) has a handler on the
// mode's router, and registering the groups found no message twice.
#include "GameMsgPlayFixture.h"
#include "mode/game/GameModeMessages.h"

namespace {

using modetest::PlayMsgTest;

TEST_F(PlayMsgTest, SkillAndRemainingMessagesAreAllRouted) {
  CGameMode& m = EnterPlay();
  int routed = 0;
  for (int number = 1; number <= kGameModeMsgLast; ++number) {
    const GameMsgGroup group = GameMsgGroupOf(number);
    if (group != GameMsgGroup::kSkill && group != GameMsgGroup::kOther) continue;
    const std::optional<GameModeMsg> message = ToGameModeMsg(number);
    ASSERT_TRUE(message.has_value()) << number;
    EXPECT_TRUE(m.Messages().Handles(*message)) << "message " << number << " has no handler";
    ++routed;
  }
  EXPECT_EQ(routed, 22 + 92) << "the skill switch had 22 cases, the remaining one 92";
  EXPECT_TRUE(m.Messages().Check().empty());
}

}  // namespace
