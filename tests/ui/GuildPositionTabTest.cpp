// The guild window's position tab: titles of 30 characters cut to the packet's 23 bytes
// without splitting a double-byte character, pay rates clamped to 0..50 with
// a warning, edits kept per position until one OK sends them, the read-only
// table of other members, and scrolling.
#include "GuildFixture.h"

#include <string>
#include <vector>

#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "ui/guild/UIGuildPositionPage.h"

namespace {

using guildtest::GuildTest;
using namespace ui::guild;

TEST(GuildPositionRules, TitlesKeepTwentyThreeBytesOfWholeCharacters) {
  const std::string hangul = "\xB0\xA1";  // one double-byte character
  const struct {
    std::string typed, kept;
  } cases[] = {
      {std::string(30, 'a'), std::string(23, 'a')},
      {std::string(23, 'a'), std::string(23, 'a')},
      {std::string(22, 'a') + hangul, std::string(22, 'a')},  // the character would pass byte 23
      {std::string(21, 'a') + hangul + "b", std::string(21, 'a') + hangul},
      {[&] { std::string s; for (int i = 0; i < 12; ++i) s += hangul; return s; }(),
       [&] { std::string s; for (int i = 0; i < 11; ++i) s += hangul; return s; }()},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LimitTitle(c.typed), c.kept) << c.typed;
}

TEST(GuildPositionRules, PayRatesAreClampedToFifty) {
  const struct {
    const char* typed;
    int32_t rate;
    bool refused;
  } cases[] = {{"99", 50, true}, {"-5", 0, true}, {"50", 50, false}, {"51", 50, true},
               {"0", 0, false},  {"7", 7, false}, {"", 0, false},    {"x", 0, false}};
  for (const auto& c : cases) {
    bool refused = !c.refused;
    EXPECT_EQ(PayRateOf(c.typed, &refused), c.rate) << c.typed;
    EXPECT_EQ(refused, c.refused) << c.typed;
  }
}

class GuildPositionTab : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    data.guild.tabMask = 0xFF;
    data.guild.masterName = "Player";
    data.guild.isMaster = true;
    std::vector<state::GuildPosition> list;
    for (int id = 0; id < 14; ++id) {
      state::GuildPosition p;
      p.positionId = id;
      p.ranking = id;
      p.title = "Rank" + std::to_string(id);
      p.payRate = id;
      p.canInvite = id == 0;
      list.push_back(p);
    }
    data.guild.SetPositions(list);
  }
  UIGuildPositionPage* OpenPositions() {
    UIGuildWnd* frame = OpenGuild();
    if (!frame) return nullptr;
    frame->SendMsg(nullptr, WindowMsg::SwitchTab, 2);
    h.Frame();
    return OpenPage<UIGuildPositionPage>();
  }
  // Types a text into an edit and takes the focus away, as a click elsewhere does.
  void Type(UIEditCtrlVarId* edit, const std::string& text) {
    m.SetFocusEdit(edit);
    edit->SetText(text);
    OpenFrame()->Invalidate();
  }
};

TEST_F(GuildPositionTab, EditsAreKeptPerPositionAndSentWithOneOk) {
  UIGuildPositionPage* page = OpenPositions();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ModeMessageValues(107).back(), 2);
  EXPECT_TRUE(data.guild.pageRequested[2]);
  h.Frame();
  ASSERT_NE(page->TitleEdit(1), nullptr);
  EXPECT_EQ(std::string(page->TitleEdit(1)->GetText()), "Rank1");
  EXPECT_LT(page->OkButton()->GetX(), 0);

  // The edit takes 30 characters and the position keeps them all (the
  // request cuts them to its field).
  Type(page->TitleEdit(1), std::string(32, 'T'));
  EXPECT_EQ(std::string(page->TitleEdit(1)->GetText()), std::string(30, 'T'));
  EXPECT_EQ(m.GetFocusEdit(), nullptr);
  ASSERT_EQ(page->Pending().count(1), 1u);
  EXPECT_EQ(page->Pending().at(1).title, std::string(30, 'T'));
  EXPECT_EQ(page->OkButton()->GetX(), 400 - 61);

  const size_t lines = m.RecentChatLines().size();
  Type(page->RateEdit(2), "99");
  EXPECT_EQ(page->Pending().at(2).payRate, 50);
  ASSERT_EQ(m.RecentChatLines().size(), lines + 1);
  EXPECT_EQ(m.RecentChatLines().back().colour, 255u);

  OpenFrame()->SendMsg(page->RightBox(1, 3), WindowMsg::Command, UIGuildPositionPage::kRightBox,
                       1);  // expel right of position 3
  EXPECT_TRUE(page->Pending().at(3).canExpel);
  EXPECT_EQ(page->Pending().at(3).title, "Rank3");

  // A refresh reloads the list but keeps the edits.
  OpenFrame()->SendMsg(nullptr, WindowMsg::Refresh);
  EXPECT_EQ(page->Pending().size(), 3u);

  ClearModeMessages();
  OpenFrame()->SendMsg(nullptr, WindowMsg::Command, GuildOkButton::kId);
  OpenFrame()->SendMsg(nullptr, WindowMsg::Command, GuildOkButton::kId);  // within the pause
  EXPECT_EQ(ModeMessageCount(104), 1);
  ASSERT_EQ(data.guild.pendingPositionInfos.size(), 3u);
  EXPECT_EQ(data.guild.pendingPositionInfos.at(2).payRate, 50);
  EXPECT_TRUE(page->Pending().empty());
  EXPECT_LT(page->OkButton()->GetX(), 0);
}

TEST_F(GuildPositionTab, ClickingIntoAnEditKeepsTheKeyboardThere) {
  UIGuildPositionPage* page = OpenPositions();
  ASSERT_NE(page, nullptr);
  h.Frame();
  UIEditCtrlVarId* edit = page->TitleEdit(0);
  int x = 0, y = 0;
  edit->GetAbsolutePos(&x, &y);
  h.Click(x + 5, y + 5);
  h.Frames(3);
  EXPECT_EQ(m.GetFocusEdit(), edit);
  // A click on another row takes the title.
  h.Click(OpenFrame()->GetX() + 20, OpenFrame()->GetY() + 68 + 19 * 4);
  h.Frames(2);
  EXPECT_EQ(page->SelectedRow(), 4);
  EXPECT_NE(m.GetFocusEdit(), edit);
  // An edit field of another window keeps the keyboard when the tab redraws.
  auto* other = Open(new UIEditCtrlVarId(), 100, 16);
  m.SetFocusEdit(other);
  OpenFrame()->Invalidate();
  EXPECT_EQ(m.GetFocusEdit(), other);
  m.SetFocusEdit(nullptr);
}

TEST_F(GuildPositionTab, OtherMembersSeeTheTableReadOnly) {
  data.guild.isMaster = false;
  UIGuildPositionPage* page = OpenPositions();
  ASSERT_NE(page, nullptr);
  h.Frame();
  EXPECT_EQ(page->TitleEdit(0), nullptr);
  EXPECT_EQ(page->RightBox(0, 0), nullptr);
  ASSERT_NE(page->TitleText(0), nullptr);
  EXPECT_EQ(page->TitleText(0)->Text(), "Rank0");
  OpenFrame()->SendMsg(nullptr, WindowMsg::Command, UIGuildPositionPage::kTitleEdit);
  EXPECT_TRUE(page->Pending().empty());
}

TEST_F(GuildPositionTab, MoreThanElevenPositionsScroll) {
  UIGuildPositionPage* page = OpenPositions();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->Scroll().scrollable);
  OpenFrame()->OnWheel(-120);
  EXPECT_EQ(page->Scroll().firstRow, 3);
  OpenFrame()->OnWheel(-120);
  EXPECT_EQ(page->Scroll().firstRow, 3);  // 14 positions, 11 rows
  h.Frame();
  EXPECT_EQ(std::string(page->TitleEdit(0)->GetText()), "Rank3");
  OpenFrame()->SendMsg(nullptr, WindowMsg::ScrollUp);
  EXPECT_EQ(page->Scroll().firstRow, 0);
}

}  // namespace
