// The guild window's information tab: the master's buttons and relation
// menu, the three related guilds shown per box, and the emblem files it
// refuses before an upload.
#include "GuildFixture.h"

#include <string>
#include <vector>

#include "ui/controls/UIButton.h"
#include "ui/guild/UIGuildInfoPage.h"

namespace {

using guildtest::GuildTest;
using namespace ui::guild;

TEST(GuildEmblemRules, OnlyTwentyFourSquarePicturesWithinTheBoundGoUp) {
  const struct {
    const char* what;
    ui::EmblemFileFacts file;
    int refusal;
  } cases[] = {
      {"fits", {true, true, 24, 24, 51200}, 0},
      {"one byte over", {true, true, 24, 24, 51201}, 3587},
      {"too wide", {true, true, 25, 24, 100}, 3587},
      {"too low", {true, true, 24, 23, 100}, 3587},
      {"no picture", {true, false, 0, 0, 100}, 3587},
      {"unreadable", {false, false, 0, 0, 0}, 3587},
      {"picture that cannot be opened", {false, true, 24, 24, 0}, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(EmblemRefusal(c.file), c.refusal) << c.what;
}

class GuildInfoTab : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    data.guild.guildId = 7;
    data.guild.tabMask = 0xFF;
    data.guild.masterName = "Player";
    const std::vector<state::RelatedGuild> related = {
        {11, 0, "Ally1"}, {21, 1, "Foe1"}, {12, 0, "Ally2"}, {13, 0, "Ally3"}, {14, 0, "Ally4"}};
    data.guild.relatedGuilds.assign(related.begin(), related.end());
  }
  UIGuildInfoPage* Open() {
    return OpenGuild() ? OpenPage<UIGuildInfoPage>() : nullptr;
  }
  // A right click in the window at (x, y).
  void RightClick(int x, int y) { OpenFrame()->OnRBtnUp(x, y); }
};

TEST_F(GuildInfoTab, TheMasterRemovesARelationThroughTheMenu) {
  data.guild.isMaster = true;
  UIGuildInfoPage* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_GT(page->EditEmblemButton()->GetX(), 0);
  EXPECT_GT(page->DisbandButton()->GetX(), 0);
  RightClick(210, 157 + 16 * 2 + 3);  // the third ally
  EXPECT_EQ(page->SelectedAlly(), 2);
  ASSERT_EQ(page->Menu().size(), 1u);
  ASSERT_NE(m.GetWindow(WindowId::Menu), nullptr);
  ClearModeMessages();
  OpenFrame()->SendMsg(nullptr, WindowMsg::MenuCommand, 0);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 127);
  EXPECT_EQ(h.Mode().messages[0].a, 13);
  EXPECT_EQ(h.Mode().messages[0].b, 0);
  // The hostile box: its one entry.
  RightClick(210, 231 + 3);
  EXPECT_EQ(page->SelectedAlly(), -1);
  EXPECT_EQ(page->SelectedHostile(), 0);
  ClearModeMessages();
  OpenFrame()->SendMsg(nullptr, WindowMsg::MenuCommand, 0);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].a, 21);
  EXPECT_EQ(h.Mode().messages[0].b, 1);
  // A row without an entry clears the selections and opens no menu.
  m.DeleteWindow(WindowId::Menu);
  h.Frame();
  RightClick(210, 231 + 16 + 3);
  EXPECT_EQ(page->SelectedHostile(), 1);
  EXPECT_EQ(page->SelectedAlly(), -1);
  EXPECT_EQ(m.GetWindow(WindowId::Menu), nullptr);
  // Outside the name column nothing changes.
  RightClick(300, 157 + 3);
  EXPECT_EQ(page->SelectedHostile(), 1);
}

TEST_F(GuildInfoTab, OthersGetNoButtonsAndNoMenu) {
  UIGuildInfoPage* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->EditEmblemButton()->GetX(), -200);
  EXPECT_EQ(page->DisbandButton()->GetX(), -200);
  RightClick(210, 157 + 3);
  EXPECT_EQ(page->SelectedAlly(), 0);
  EXPECT_TRUE(page->Menu().empty());
  EXPECT_EQ(m.GetWindow(WindowId::Menu), nullptr);
  // Becoming the master shows the buttons at the next refresh.
  data.guild.isMaster = true;
  OpenFrame()->SendMsg(nullptr, WindowMsg::Refresh);
  EXPECT_GT(page->EditEmblemButton()->GetX(), 0);
}

TEST_F(GuildInfoTab, TheEmblemButtonListsTheFolderOrSaysItIsEmpty) {
  data.guild.isMaster = true;
  UIGuildInfoPage* page = Open();
  ASSERT_NE(page, nullptr);
  OpenFrame()->SendMsg(nullptr, WindowMsg::Command, UIGuildInfoPage::kEditEmblem);
  EXPECT_TRUE(page->EmblemFiles().empty());
  EXPECT_EQ(m.GetWindow(WindowId::ComboBox), nullptr);
}

}  // namespace
