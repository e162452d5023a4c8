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

// The requests the server gives their meaning carry the message's values in
// their three shapes: the id alone, one value, a value and a 24-byte name.
TEST_F(PlayMsgTest, ServerMeantRequestsCarryTheMessagesValues) {
  EnterPlay();
  char name[24] = "Ann";
  const struct {
    GameModeMsg message;
    intptr_t a1, a2;
    const char* sent;
  } cases[] = {
      {GameModeMsg::Request0102, 0x01020304, 0, "send 02 01 04 03 02 01"},
      {GameModeMsg::Request0244, 7, 0, "send 44 02 07 00 00 00"},
      {GameModeMsg::Request023F, 0, 0, "send 3F 02"},
      {GameModeMsg::Request0279, 0, 0, "send 79 02"},
      {GameModeMsg::Request0273, 9, reinterpret_cast<intptr_t>(name), "send 73 02 09 00 00 00 41 6E 6E 00"},
  };
  for (const auto& c : cases) {
    TakeText();
    Msg(static_cast<int>(c.message), c.a1, c.a2);
    const std::string text = TakeText();
    EXPECT_NE(text.find(c.sent), std::string::npos) << static_cast<int>(c.message) << "\n" << text;
  }
}

}  // namespace
