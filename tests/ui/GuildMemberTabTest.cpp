// The guild window's member tab: the context menu's commands per member and
// player, sorting on each change (never while drawing) with the selection
// kept on the member, every member drawn (with or without a head picture),
// and position changes collected, sent once with OK and refused for the
// master's position.
#include "GuildFixture.h"

#include <string>
#include <vector>

#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/guild/UIGuildMemberPage.h"

namespace {

using guildtest::GuildTest;
using namespace ui::guild;

state::GuildMember Member(uint32_t charId, const std::string& name, int32_t position, int32_t level, int32_t online) {
  state::GuildMember m;
  m.accountId = charId + 1850000;
  m.charId = charId;
  m.name = name;
  m.positionId = position;
  m.positionTitle = "P" + std::to_string(position);
  m.level = level;
  m.online = online;
  m.job = 4;
  return m;
}

TEST(GuildMemberMenu, CommandsFollowWhoThePlayerAndTheMemberAre) {
  const uint32_t player = 100, master = 200, other = 300;
  const struct {
    const char* what;
    uint32_t masterCharId;      // 0: by name
    const char* masterName;
    bool canExpel, partyLeader, inParty;
    uint32_t row;
    int32_t online;
    std::vector<int> commands;
  } cases[] = {
      {"own row, member", master, "", false, false, false, player, 1, {kLeave}},
      {"own row, master", player, "", false, false, false, player, 1, {}},
      {"master on another, online", player, "", false, false, false, other, 1, {kExpel, kHandOverMaster, kWhisper, kMail}},
      {"master on another, offline", player, "", false, false, false, other, 0, {kExpel, kHandOverMaster, kMail}},
      {"member, offline other", master, "", false, false, false, other, 0, {kMail}},
      {"expel right on a member", master, "", true, false, false, other, 0, {kExpel, kMail}},
      {"expel right on the master", master, "", true, false, false, master, 0, {kMail}},
      {"party leader, online other", master, "", false, true, false, other, 1, {kInviteToParty, kWhisper, kMail}},
      {"party leader, already in the party", master, "", false, true, true, other, 1, {kWhisper, kMail}},
      {"master by name", 0, "Player", false, false, false, other, 0, {kExpel, kHandOverMaster, kMail}},
      {"master by name: own row", 0, "Player", false, false, false, player, 1, {}},
      {"another master by name", 0, "Boss", true, false, false, other, 0, {kExpel, kMail}},
  };
  for (const auto& c : cases) {
    MemberMenuFacts facts{player, "Player", c.partyLeader, c.canExpel, c.masterCharId, c.masterName};
    state::GuildMember row = Member(c.row, c.row == player ? "Player" : "Other", 1, 10, c.online);
    EXPECT_EQ(MemberMenuCommands(facts, row, c.inParty), c.commands) << c.what;
  }
  // By name, the master's row is the one carrying the master's name.
  MemberMenuFacts byName{player, "Player", false, true, 0, "Boss"};
  EXPECT_EQ(MemberMenuCommands(byName, Member(other, "Boss", 0, 10, 0), false), std::vector<int>{kMail});
}

TEST(GuildMemberSort, ColumnsSortStablyAndOnlineMembersCanComeFirst) {
  std::vector<state::GuildMember> list = {Member(1, "b", 2, 30, 0), Member(2, "a", 1, 10, 1),
                                          Member(3, "c", 2, 20, 1), Member(4, "B", 1, 30, 0)};
  auto job = [](const state::GuildMember&) { return std::string("same"); };
  auto ids = [&] {
    std::vector<uint32_t> out;
    for (const auto& m : list) out.push_back(m.charId);
    return out;
  };
  SortMembers(list, 0, 1, false, 949, job);
  EXPECT_EQ(ids(), (std::vector<uint32_t>{4, 2, 1, 3}));  // "B" < "a" < "b" < "c" by code units
  SortMembers(list, 1, 1, false, 949, job);
  EXPECT_EQ(ids(), (std::vector<uint32_t>{4, 2, 1, 3}));  // equal positions keep their order
  SortMembers(list, 3, 2, false, 949, job);
  EXPECT_EQ(ids(), (std::vector<uint32_t>{4, 1, 3, 2}));
  SortMembers(list, 3, 2, true, 949, job);
  EXPECT_EQ(ids(), (std::vector<uint32_t>{3, 2, 4, 1}));
  SortMembers(list, 2, 0, false, 949, job);  // no direction: unchanged
  EXPECT_EQ(ids(), (std::vector<uint32_t>{3, 2, 4, 1}));
  // Text order is by UTF-16 units: a Hangul name sorts after Latin ones.
  EXPECT_TRUE(TextLess(949, "Zed", "\xB0\xA1"));  // "가"
  EXPECT_FALSE(TextLess(949, "\xB0\xA1", "Zed"));
  EXPECT_TRUE(TextLess(949, "ab", "abc"));
}

class GuildMemberTab : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    data.guild.guildId = 7;
    data.guild.tabMask = 0xFF;
    data.guild.masterName = "Player";
    data.guild.masterCharId = data.charId;
    data.guild.isMaster = true;
    data.guild.positionTitles = {{0, "Master"}, {1, "Officer"}, {2, "Member"}};
    for (const auto& m : {Member(data.charId, "Player", 0, 90, 1), Member(150002, "Gina", 2, 40, 1),
                          Member(150003, "Abe", 2, 60, 0), Member(150004, "Zoe", 1, 20, 0)})
      data.guild.AddMember(m);
    data.guild.SetMasterId(data.charId, data.charId);
  }
  UIGuildMemberPage* OpenMembers() {
    UIGuildWnd* frame = OpenGuild();
    if (!frame) return nullptr;
    frame->SendMsg(nullptr, WindowMsg::SwitchTab, 1);
    h.Frame();
    return OpenPage<UIGuildMemberPage>();
  }
  std::vector<std::string> Names(UIGuildMemberPage& page) {
    std::vector<std::string> out;
    for (const auto& m : page.Members()) out.push_back(m.name);
    return out;
  }
  // A left click on the member tab at a window point.
  void ClickAt(int x, int y) { OpenFrame()->OnLBtnDown(x, y); }
};

TEST_F(GuildMemberTab, OpeningAsksForTheMembersAndDrawsEveryRow) {
  data.headless = {4};  // no member has a head picture
  data.guild.masterName.clear();
  UIGuildMemberPage* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ModeMessageValues(107), (std::vector<intptr_t>{0, 4, 0, 1, 0, 1}));  // info tab first, then members
  EXPECT_TRUE(data.guild.pageRequested[1]);
  EXPECT_EQ(page->Scroll().visibleRows, 5);
  h.Frame();
  // Each member takes a row whether or not its head has a picture.
  UIGuildWnd* frame = OpenFrame();
  int shown = 0;
  for (UIWindow* child : frame->GetChildren())
    if (auto* label = dynamic_cast<UIStaticText*>(child); label && label->GetX() == 43) ++shown;
  EXPECT_EQ(shown, 4);
}

TEST_F(GuildMemberTab, SortingKeepsTheSelectionOnTheMember) {
  UIGuildMemberPage* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Names(*page), (std::vector<std::string>{"Player", "Gina", "Abe", "Zoe"}));  // the record's order
  ClickAt(20, 66 + 44 * 1 + 5);  // Gina
  EXPECT_EQ(page->SelectedCharId(), 150002u);
  ClickAt(20, 50);  // the name header: ascending
  EXPECT_EQ(Names(*page), (std::vector<std::string>{"Abe", "Gina", "Player", "Zoe"}));
  EXPECT_EQ(page->SortDirection(0), 1);
  EXPECT_EQ(page->SelectedCharId(), 150002u);
  ClickAt(20, 50);  // again: descending
  EXPECT_EQ(Names(*page), (std::vector<std::string>{"Zoe", "Player", "Gina", "Abe"}));
  EXPECT_EQ(page->SortDirection(0), 2);
  // A refresh brings the record's new list in the page's order.
  data.guild.AddMember(Member(150005, "Mia", 2, 30, 1));
  OpenFrame()->SendMsg(nullptr, WindowMsg::Refresh);
  EXPECT_EQ(Names(*page), (std::vector<std::string>{"Zoe", "Player", "Mia", "Gina", "Abe"}));
  // Online members first, as the check box asks.
  OpenFrame()->SendMsg(page->OnlineFirstBox(), WindowMsg::Command, UIGuildMemberPage::kOnlineFirstBox);
  EXPECT_TRUE(data.onlineFirst);
  EXPECT_EQ(Names(*page), (std::vector<std::string>{"Player", "Mia", "Gina", "Zoe", "Abe"}));
  // A click below the last member selects nothing.
  ClickAt(20, 66 + 44 * 5 + 5);
  EXPECT_EQ(page->SelectedCharId(), 0u);
  // The level header starts ascending on its own column.
  ClickAt(6 + MemberColumnStart(3) + 5, 50);
  EXPECT_EQ(page->SortColumn(), 3);
  EXPECT_EQ(page->SortDirection(3), 1);
}

TEST_F(GuildMemberTab, PositionChangesAreCollectedAndSentOnce) {
  UIGuildMemberPage* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  UIGuildWnd* frame = OpenFrame();
  ASSERT_NE(page->PositionButton(1), nullptr);
  EXPECT_LT(page->OkButton()->GetX(), 0);  // nothing pending: off the window
  // Gina's row drop-down lists the titles; choose "Officer" (position 1).
  frame->SendMsg(page->PositionButton(1), WindowMsg::Command, UIGuildMemberPage::kPositionButton);
  EXPECT_NE(m.GetWindow(WindowId::ComboBox), nullptr);
  EXPECT_EQ(page->SelectedCharId(), 150002u);
  frame->SendMsg(nullptr, WindowMsg::ChooseListRow, 1);
  ASSERT_EQ(page->Pending().count(150002), 1u);
  EXPECT_EQ(page->Pending().at(150002).positionId, 1u);
  EXPECT_EQ(page->SelectedMember()->positionTitle, "Officer");
  EXPECT_EQ(page->OkButton()->GetX(), 400 - 61);
  // The master's position is neither given nor taken.
  frame->SendMsg(nullptr, WindowMsg::ChooseListRow, 0);
  EXPECT_EQ(page->Pending().at(150002).positionId, 1u);
  frame->SendMsg(page->PositionButton(0), WindowMsg::Command,
                 UIGuildMemberPage::kPositionButton);  // the player, position 0
  frame->SendMsg(nullptr, WindowMsg::ChooseListRow, 2);
  EXPECT_EQ(page->Pending().count(data.charId), 0u);

  ClearModeMessages();
  frame->SendMsg(nullptr, WindowMsg::Command, GuildOkButton::kId);
  EXPECT_EQ(ModeMessageCount(103), 1);
  ASSERT_EQ(data.guild.pendingMemberPositions.size(), 1u);
  EXPECT_EQ(data.guild.pendingMemberPositions.at(150002).accountId, 150002u + 1850000u);
  EXPECT_TRUE(page->Pending().empty());
  EXPECT_TRUE(page->OkButton()->IsDisabled());
  // Nothing more is sent within the pause, and the button comes back after it.
  frame->SendMsg(page->PositionButton(2), WindowMsg::Command, UIGuildMemberPage::kPositionButton);
  frame->SendMsg(nullptr, WindowMsg::ChooseListRow, 1);
  frame->SendMsg(nullptr, WindowMsg::Command, GuildOkButton::kId);
  EXPECT_EQ(ModeMessageCount(103), 1);
  data.now += 401;
  page->OnProcess(*frame);
  EXPECT_FALSE(page->OkButton()->IsDisabled());
  frame->SendMsg(nullptr, WindowMsg::Command, GuildOkButton::kId);
  EXPECT_EQ(ModeMessageCount(103), 2);
}

TEST_F(GuildMemberTab, ChangedPositionsReorderTheRecord) {
  UIGuildMemberPage* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  ClickAt(20, 50);  // by name
  OpenFrame()->SendMsg(nullptr, WindowMsg::MembersChanged);
  EXPECT_EQ(page->SortColumn(), 1);
  EXPECT_EQ(Names(*page), (std::vector<std::string>{"Player", "Zoe", "Gina", "Abe"}));
  std::vector<std::string> record;
  for (const auto& member : data.guild.members) record.push_back(member.name);
  EXPECT_EQ(record, Names(*page));
  // Already by position descending: the direction stays.
  ClickAt(6 + MemberColumnStart(1) + 5, 50);
  EXPECT_EQ(page->SortDirection(1), 2);
  OpenFrame()->SendMsg(nullptr, WindowMsg::MembersChanged);
  EXPECT_EQ(page->SortDirection(1), 2);
  EXPECT_EQ(Names(*page), (std::vector<std::string>{"Gina", "Abe", "Zoe", "Player"}));
}

TEST_F(GuildMemberTab, TheMenuActsOnlyOnKnownNames) {
  UIGuildMemberPage* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  UIGuildWnd* frame = OpenFrame();
  frame->OnRBtnDown(20, 66 + 44 * 1 + 5);  // Gina, online
  frame->OnRBtnUp(20, 66 + 44 * 1 + 5);
  ASSERT_NE(m.GetWindow(WindowId::Menu), nullptr);
  std::vector<int> commands;
  for (const auto& entry : page->Menu()) commands.push_back(entry.command);
  EXPECT_EQ(commands, (std::vector<int>{kExpel, kHandOverMaster, kWhisper, kMail}));
  ClearModeMessages();
  frame->SendMsg(nullptr, WindowMsg::MenuCommand, 3);  // mail
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 268);
  EXPECT_STREQ(reinterpret_cast<const char*>(h.Mode().messages[0].a), "Gina");
  // A name known neither to the dictionary nor to the roster is not acted on.
  data.dictionary = true;
  for (auto& member : data.guild.members)
    if (member.charId == 150002) member.name = "X<NAMELESS>";
  frame->SendMsg(nullptr, WindowMsg::Refresh);
  ClearModeMessages();
  const size_t lines = m.RecentChatLines().size();
  frame->SendMsg(nullptr, WindowMsg::MenuCommand, 3);
  EXPECT_TRUE(h.Mode().messages.empty());
  ASSERT_EQ(m.RecentChatLines().size(), lines + 1);
  EXPECT_EQ(m.RecentChatLines().back().colour, 255u);
  data.knownNames[150002] = "Gina";
  frame->SendMsg(nullptr, WindowMsg::MenuCommand, 3);
  EXPECT_EQ(ModeMessageCount(268), 1);
  // A right click below the members opens no menu.
  m.DeleteWindow(WindowId::Menu);
  h.Frame();
  frame->OnRBtnDown(20, 66 + 44 * 4 + 5);
  frame->OnRBtnUp(20, 66 + 44 * 4 + 5);
  EXPECT_TRUE(page->Menu().empty());
  EXPECT_EQ(m.GetWindow(WindowId::Menu), nullptr);
}

// While names come from the player-name dictionary, a member it does not
// hold yet is drawn as the nameless text and cannot be acted on, whatever
// name the roster carries; a name it holds is drawn and acted on. The title
// labels are 49 x 15.
TEST_F(GuildMemberTab, WhileNamesComeFromTheDictionaryAnUnknownMemberIsNameless) {
  data.dictionary = true;
  data.knownNames = {{data.charId, "Player"}, {150002, "Gina"}, {150004, "Zed"}};  // Abe is not known yet
  UIGuildMemberPage* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  UIGuildWnd* frame = OpenFrame();
  h.Frame();
  std::vector<std::string> names;
  int titles = 0;
  for (UIWindow* child : frame->GetChildren()) {
    auto* label = dynamic_cast<UIStaticText*>(child);
    if (!label) continue;
    if (label->GetX() == 43) names.push_back(label->FullText());
    if (label->GetX() == 109) {
      ++titles;
      EXPECT_EQ(std::make_pair(label->GetWidth(), label->GetHeight()), std::make_pair(49, 15));
    }
  }
  const std::string nameless = CutNamelessMarker(std::string(frame->MsgText(581)) + "<NAMELESS>");
  EXPECT_EQ(names, (std::vector<std::string>{"Player", "Gina", nameless, "Zed"}));
  EXPECT_EQ(titles, 4);
  const struct {
    const char* what;
    int row;
    bool acts;
  } cases[] = {{"known to the dictionary", 1, true}, {"unknown to it", 2, false}, {"known under another name", 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frame->OnRBtnDown(20, 66 + 44 * c.row + 5);
    frame->OnRBtnUp(20, 66 + 44 * c.row + 5);
    ASSERT_FALSE(page->Menu().empty());
    ClearModeMessages();
    const size_t lines = m.RecentChatLines().size();
    frame->SendMsg(nullptr, WindowMsg::MenuCommand, intptr_t(page->Menu().size() - 1));  // mail
    EXPECT_EQ(ModeMessageCount(268), c.acts ? 1 : 0);
    EXPECT_EQ(m.RecentChatLines().size(), lines + (c.acts ? 0 : 1));
    m.DeleteWindow(WindowId::Menu);
    h.Frame();
  }
}

}  // namespace
