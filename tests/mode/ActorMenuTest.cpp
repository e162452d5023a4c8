// The actor context menu: its lines for a player by the facts about the
// target, and the clicks that open no menu.
#include <gtest/gtest.h>

#include "GameModeInputFixture.h"
#include "mode/game/ActorMenu.h"
#include "world/actors/Pc.h"

namespace {

using modetest::InputTest;

std::vector<int32_t> Commands(const std::vector<ActorMenuLine>& lines) {
  std::vector<int32_t> out;
  for (const ActorMenuLine& line : lines) out.push_back(line.command);
  return out;
}

std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  for (int n : kPlayerMenuTexts) texts.push_back(n == 391 ? "trade with (%s)" : n == 713 ? "bans %d" : "#" + std::to_string(n));
  return texts;
}

TEST(ActorMenuLines, ByTheFactsAboutTheTarget) {
  MenuFacts plain;
  EXPECT_EQ(Commands(PlayerMenuLines(plain, 7, "Mira", 0, true, Texts())),
            (std::vector<int32_t>{42, 4, 0, 20, 10, 58, 0, 12, 0, 57}));
  MenuFacts admin;
  admin.isAdmin = true;
  admin.serverType = 3;
  admin.serverName = "Iris";
  admin.chatBlocked = true;
  const std::vector<ActorMenuLine> lines = PlayerMenuLines(admin, 7, "Mira", 0x2, false, Texts());
  // No friend and no chat-ban lines on server type 3; the GID line stays.
  EXPECT_EQ(Commands(lines), (std::vector<int32_t>{28, 0, 20, 58, 0, 13, 0, 44, 34}));
  EXPECT_EQ(lines.back().text, "Iris : 7 (GID) : Mira");
  MenuFacts guild;
  guild.myGuildId = 5;
  guild.mayInvite = guild.mayAlly = true;
  guild.inParty = true;
  guild.isAdmin = true;
  guild.chatBanCount = 4;
  const std::vector<ActorMenuLine> more = PlayerMenuLines(guild, 7, "%s%d", 0, false, Texts());
  EXPECT_EQ(Commands(more), (std::vector<int32_t>{28, 42, 4, 5, 22, 0, 25, 26, 0, 20, 10, 58, 0, 12, 0, 44, 23, 24, 35, 34}));
  // A name is put in once and never read as a format.
  EXPECT_EQ(more[2].text, "trade with (%s%d)");
  EXPECT_EQ(more[18].text, "bans 4");
}

class ActorMenuTest : public InputTest {
 protected:
  void SetUp() override {
    EnterMap();
    auto pc = std::make_unique<CPc>(mode->World()->ObjectsContext());
    pc->gid = 150002;
    pc->job = 4020;
    pc->objectType = 0;
    target = mode->World()->AddActor(std::move(pc));
    facts.names[150002] = "Mira";
    box.left = 100, box.right = 140, box.top = 100, box.bottom = 160;
    box.depth1 = box.depth2 = 1;
    box.id = 150002;
    box.job = 4020;
  }
  // A right click at (120, 130), with the mouse moved to (x, y) before the release.
  void RightClick(int x = 120, int y = 130) {
    Mouse().curX = 120, Mouse().curY = 130;
    Right(true);
    mode->ProcessInput();
    Mouse().curX = x, Mouse().curY = y;
    Right(false);
    mode->ProcessInput();
  }
  CGameActor* target = nullptr;
  PickBox box;
};

TEST_F(ActorMenuTest, ARightClickOnAPlayerOpensItsMenu) {
  mode->input.picks.Insert(box);
  RightClick();
  EXPECT_EQ(mode->menuTargetId, 150002u);
  EXPECT_EQ(mode->menuCodes, (std::vector<int32_t>{42, 4, 20, 10, 58, 12, 57}));
  ASSERT_FALSE(journal.menuLines.empty());
  EXPECT_EQ(journal.menuLines.back(), "[C-Code] : ");
  ASSERT_FALSE(facts.moves.empty());
  EXPECT_EQ(facts.moves.back().x, 121);
}

TEST_F(ActorMenuTest, NoMenuWithShiftAfterAMoveOrOnThePlayerItself) {
  mode->input.picks.Insert(box);
  facts.keys.insert(InputKey::kShift);
  RightClick();
  EXPECT_TRUE(mode->menuCodes.empty());
  facts.keys.clear();
  clock.Advance(600);
  RightClick(125, 130);
  EXPECT_TRUE(mode->menuCodes.empty());
  mode->input.picks.Clear();
  box.id = 0;  // the player's own id
  mode->input.picks.Insert(box);
  clock.Advance(600);
  RightClick();
  EXPECT_TRUE(mode->menuCodes.empty());
}

// The guild lines compare the guilds that the player's and the target's
// actors carry: an invitation for a target without a guild, the alliance and
// hostility requests for another guild.
TEST_F(ActorMenuTest, TheGuildLinesFollowTheActorsGuilds) {
  facts.menu.mayInvite = facts.menu.mayAlly = true;
  ASSERT_NE(mode->World()->player, nullptr);
  mode->World()->player->guildId = 5;
  mode->input.picks.Insert(box);
  RightClick();
  EXPECT_EQ(mode->menuCodes, (std::vector<int32_t>{42, 4, 22, 25, 26, 20, 10, 58, 12, 57}));
  target->guildId = 5;  // the same guild: neither
  clock.Advance(600);
  RightClick();
  EXPECT_EQ(mode->menuCodes, (std::vector<int32_t>{42, 4, 20, 10, 58, 12, 57}));
}

TEST_F(ActorMenuTest, AHiddenNameOnAFlaggedMapShowsAsQuestionMarks) {
  target->nameHidden = 1;
  mode->World()->mapFlags[0] = 1;
  journal.facts.messages[391] = "(%s) trade";
  mode->input.picks.Insert(box);
  RightClick();
  ASSERT_EQ(mode->menuCodes.size(), 7u);
  EXPECT_NE(std::find(journal.menuLines.begin(), journal.menuLines.end(), "(\?\?\?\?\?\?) trade"), journal.menuLines.end());
}

}  // namespace
