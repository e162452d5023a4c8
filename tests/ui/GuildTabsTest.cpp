// The guild window's skill, notice, expelled-member and ranking pages: what
// each lists from the guild record and the guild's skills, what the guild
// master's buttons send, and how the lists scroll.
#include "GuildFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIStatics.h"
#include "ui/guild/GuildExtraPorts.h"
#include "ui/guild/UIGuildListPages.h"
#include "ui/guild/UIGuildNoticePage.h"
#include "ui/guild/UIGuildSkillPage.h"
#include "ui/manager/WindowLayouts.h"
#include "fakes/ui/guild/GuildExtraPortsFakes.h"

namespace {

using guildtest::GuildTest;
using namespace ui::guild;

// Stands in for the extra guild data the pages read. A test fills in the skills and the use level,
// and every drag or use is recorded as a {skill id, level} pair, so a whole sequence can be
// compared with one expected list.
class FakeExtra : public ui::FakeGuildExtraData {
 public:
  std::vector<state::SkillEntry> GuildSkills() override { return skills; }
  // Just skill 10000 answers with the level a test sets; other ids give 0. Keeping this apart from
  // SkillEntry::level lets a test tell the level a skill is used at from the level it was learned
  // to.
  int32_t SkillUseLevel(int32_t skillId) override { return skillId == 10000 ? useLevel : 0; }
  void BeginDragSkill(const state::SkillEntry& skill, int32_t level) override {
    drags.push_back({skill.skillId, level});
  }
  void UseSkill(const state::SkillEntry& skill, int32_t level) override { uses.push_back({skill.skillId, level}); }
  std::vector<state::SkillEntry> skills;
  int32_t useLevel = 0;
  std::vector<std::pair<int32_t, int32_t>> drags, uses;
};

// The defaults describe an active skill; a case that needs a passive one passes targetType 0.
state::SkillEntry Skill(int32_t id, int32_t level, int32_t upgradable, int32_t targetType = 1, int32_t sp = 10) {
  state::SkillEntry s;
  s.skillId = id;
  s.level = level;
  s.upgradable = upgradable;
  s.targetType = targetType;
  s.spCost = sp;
  s.idName = "GD_" + std::to_string(id);
  return s;
}

class GuildTabsTest : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    // The page reads its skills through this pointer, so it is set before a test opens the window.
    data.extra = &extra;
    data.guild.guildId = 9;
    // With a master name known, opening a tab requests that tab's page alone, which is why later
    // tests expect just {4} or {5}. The test that clears the name sees page 0 requested as well.
    data.guild.masterName = "Boss";
    // Records a sent notice as "guild id|subject|body", for example "9|Meeting|Friday". The two
    // texts arrive as pointers packed into integers and are copied here during the call. Other
    // messages leave no trace in this list.
    h.Mode().forward = [this](int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) -> intptr_t {
      if (message == static_cast<int>(GameModeMsg::SendGuildNotice))
        notices.push_back(std::to_string(a) + "|" + reinterpret_cast<const char*>(b) + "|" +
                          reinterpret_cast<const char*>(c));
      return 0;
    };
    // Replaces the real message box: the text is noted, and a queued script step sets the modal
    // result, since no player is there to answer. The returned window is a bare placeholder that
    // is just large enough to exist.
    m.Registry().constructors.messageBox = [this](UIWindowMgr&, const MessageBoxSpec& spec) -> UIWindow* {
      boxes.push_back(spec.text);
      h.Script([this](uiharness::UiHarness&) { m.SetModalResult(0); });
      auto* box = new UIWindow();
      box->Create(10, 10);
      return box;
    };
  }
  // The guild window opened on a tab.
  UIGuildWnd* OpenTab(int tab) {
    // The tab is chosen through the stored layout, so it must be written before the window opens.
    // ValidateGuildLayout resets the tab to 0 together with a rectangle it rejects, hence a
    // rectangle that fits is written with it.
    LayoutRecord* layout = m.GetLayoutRecord("GUILDWNDINFO");
    layout->SetRect(0, 34, 400, 317);
    layout->Set("CURTAB", tab);
    UIGuildWnd* frame = OpenGuild();
    if (frame) h.Frame();
    return frame;
  }
  // Presses the left button at a point of the open guild window.
  void ClickAt(UIGuildWnd* frame, int x, int y) {
    // The point is relative to the window and is moved to screen coordinates here. A frame runs
    // between press and release, so the two are handled as separate steps.
    h.MoveTo(frame->GetX() + x, frame->GetY() + y);
    h.PressLeft();
    h.Frame();
    h.ReleaseLeft();
    h.Frame();
  }
  FakeExtra extra;
  std::vector<std::string> notices;
  std::vector<std::string> boxes;  // the message boxes' texts
};

constexpr intptr_t kRaise = static_cast<intptr_t>(GameModeMsg::RaiseSkill);
constexpr intptr_t kPage = static_cast<intptr_t>(GameModeMsg::GuildPage);

}  // namespace

// ---- the skill page ----

TEST_F(GuildTabsTest, TheSkillPageListsLearnedAndLearnableSkillsWithButtonsForTheMaster) {
  // In order: learned and upgradable, not learned but upgradable, neither, and learned but passive
  // and not upgradable. The third must be left out, so the passive skill moves up to row 2.
  extra.skills = {Skill(10000, 1, 1), Skill(10001, 0, 1), Skill(10002, 0, 0), Skill(10003, 2, 0, 0)};
  // Each digit stands for one of the rows 10000, 10001 and 10003. A button needs the master, at
  // least one point and an upgradable skill, so even in the best case the last digit is 0.
  const struct {
    bool master;
    int32_t points;
    const char* shown;  // level-up buttons of the rows shown
  } cases[] = {{true, 2, "110"}, {false, 2, "000"}, {true, 0, "000"}};
  for (const auto& c : cases) {
    data.guild.isMaster = c.master;
    data.guild.skillPoints = c.points;
    UIGuildWnd* frame = OpenTab(UIGuildSkillPage::kTab);
    ASSERT_NE(frame, nullptr);
    auto* page = OpenPage<UIGuildSkillPage>();
    ASSERT_NE(page, nullptr);
    std::vector<int32_t> ids;
    for (const auto& s : page->Skills()) ids.push_back(s.skillId);
    EXPECT_EQ(ids, (std::vector<int32_t>{10000, 10001, 10003}));  // 10002: neither learned nor learnable
    EXPECT_EQ(page->Scroll().visibleRows, 7);
    std::string shown;
    // A level-up button in use stands at x 78; the others are parked off the window at a negative
    // x, so the position tells which are shown.
    for (int row = 0; row < 3; ++row) shown += page->LevelUpButton(row)->GetX() == 78 ? '1' : '0';
    EXPECT_EQ(shown, c.shown) << c.master << " " << c.points;
    // A press raises the row's skill while the guild has points.
    ClearModeMessages();
    // Level-up ids count on from the first by visible row, so + 1 means row 1, skill 10001. The
    // message goes straight to the frame, without a click on the button, and the expected result
    // depends on the points alone.
    frame->SendMsg(nullptr, WindowMsg::Command, UIGuildSkillPage::kFirstLevelUpId + 1);
    EXPECT_EQ(ModeMessageValues(kRaise), c.points ? std::vector<intptr_t>{10001} : std::vector<intptr_t>{});
    CloseGuild();
  }
}

TEST_F(GuildTabsTest, OpeningTheSkillPageAsksForTheGuildSkills) {
  data.guild.masterName.clear();
  ASSERT_NE(OpenTab(UIGuildSkillPage::kTab), nullptr);
  // The empty master name makes the window ask for page 0 first, then for the skill tab's own page
  // 3.
  EXPECT_EQ(ModeMessageValues(kPage), (std::vector<intptr_t>{0, 3}));
  EXPECT_TRUE(data.guild.pageRequested[3]);
}

TEST_F(GuildTabsTest, OnlyALearnedActiveSkillIsDraggedAndUsed) {
  // Skill 10000 is learned to level 3 but used at level 2, so an expected {10000, 2} proves that
  // the drag carries the use level.
  extra.skills = {Skill(10000, 3, 0), Skill(10001, 0, 1), Skill(10003, 2, 0, 0)};
  extra.useLevel = 2;
  UIGuildWnd* frame = OpenTab(UIGuildSkillPage::kTab);
  ASSERT_NE(frame, nullptr);
  auto* page = OpenPage<UIGuildSkillPage>();
  // Rows are 34 pixels apart, so 50, 84 and 118 fall on rows 0 to 2, and 160 falls where a fourth
  // skill would be. A row that can't be dragged is still selected.
  const struct {
    int y;
    int selected;
    std::vector<std::pair<int32_t, int32_t>> drags;
  } cases[] = {
      {50, 0, {{10000, 2}}},  // the level the player uses it at
      {84, 1, {}},            // not learned
      {118, 2, {}},           // passive
      {160, -1, {}},          // below the list
  };
  for (const auto& c : cases) {
    extra.drags.clear();
    ClickAt(frame, 150, c.y);
    EXPECT_EQ(page->SelectedRow(), c.selected) << c.y;
    EXPECT_EQ(extra.drags, c.drags) << c.y;
  }
  // Nothing is dragged while a replay plays.
  h.Replay().playing = true;
  // The last case left nothing selected, so this click also has to select row 0 again: replay
  // stops the drag but not the selection, and the use button below acts on that row.
  ClickAt(frame, 150, 50);
  EXPECT_TRUE(extra.drags.empty());
  h.Replay().playing = false;
  // The use button uses the selected learned skill.
  frame->SendMsg(nullptr, WindowMsg::Command, UIGuildSkillPage::kUseId);
  EXPECT_EQ(extra.uses, (std::vector<std::pair<int32_t, int32_t>>{{10000, 2}}));
}

TEST_F(GuildTabsTest, ASkillRowShowsItsLevelAndCostOrThePassiveText) {
  // The second text is the cost for an active skill and the given passive text for a passive one.
  // A skill at level 0 gets two empty texts, whatever its cost. Language 12 changes just the
  // level's prefix.
  const struct {
    state::SkillEntry skill;
    int language;
    std::pair<std::string, std::string> texts;
  } cases[] = {
      {Skill(10000, 3, 0, 1, 8), 0, {"Lv : 3", "Sp : 8"}},
      {Skill(10000, 3, 0, 1, 8), 12, {"Nv : 3", "Sp : 8"}},
      {Skill(10000, 1, 0, 0, 0), 0, {"Lv : 1", "passive"}},
      {Skill(10000, 0, 1, 1, 8), 0, {"", ""}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UIGuildSkillPage::LevelTexts(c.skill, c.language, "passive"), c.texts) << c.language;
}

TEST_F(GuildTabsTest, ScrollingMovesTheLevelUpButtonsWithTheirRows) {
  // Nine learned skills, of which those with an odd id can be upgraded.
  for (int i = 0; i < 9; ++i) extra.skills.push_back(Skill(10000 + i, 1, i % 2));
  data.guild.isMaster = true;
  data.guild.skillPoints = 1;
  UIGuildWnd* frame = OpenTab(UIGuildSkillPage::kTab);
  ASSERT_NE(frame, nullptr);
  auto* page = OpenPage<UIGuildSkillPage>();
  EXPECT_TRUE(page->Scroll().scrollable);
  EXPECT_EQ(page->LevelUpButton(0)->GetX(), -200);  // 10000: not upgradable
  EXPECT_EQ(page->LevelUpButton(1)->GetX(), 78);
  // The message returns the rows actually moved: with 9 skills and 7 visible rows the first row
  // can't pass 2, so a request for 5 gives 2.
  EXPECT_EQ(frame->SendMsg(nullptr, WindowMsg::ScrollBy, 5), 2);  // two rows is as far as it goes
  EXPECT_EQ(page->Scroll().firstRow, 2);
  EXPECT_EQ(page->LevelUpButton(0)->GetX(), -200);  // 10002
  EXPECT_EQ(page->LevelUpButton(1)->GetX(), 78);    // 10003
  ClearModeMessages();
  frame->SendMsg(nullptr, WindowMsg::Command, UIGuildSkillPage::kFirstLevelUpId + 1);
  // Moving by two rows leaves the same pattern of buttons, so their positions alone would not show
  // the change. The id that meant 10001 before scrolling now has to raise 10003, which is first
  // row 2 plus button row 1.
  EXPECT_EQ(ModeMessageValues(kRaise), (std::vector<intptr_t>{10003}));
}

// ---- the notice page ----

TEST_F(GuildTabsTest, TheNoticePageStartsFromTheRecordAndCountsTheBody) {
  data.guild.noticeSubject = "Meeting";
  data.guild.noticeBody = "Friday";
  UIGuildWnd* frame = OpenTab(UIGuildNoticePage::kTab);
  ASSERT_NE(frame, nullptr);
  auto* page = OpenPage<UIGuildNoticePage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(std::string(page->Subject()->GetText()), "Meeting");
  EXPECT_EQ(std::string(page->Body()->GetText()), "Friday");
  EXPECT_EQ(page->Counter(), "[6/119]");
  page->Body()->SetText("");
  EXPECT_EQ(page->Counter(), "[0/119]");
  // Both texts are longer than their edits accept: 70 characters are cut to 60 in the subject, and
  // 130 to 119 in the body, where the counter shows the cut length.
  page->Subject()->SetText(std::string(70, 's'));
  page->Body()->SetText(std::string(130, 'b'));
  EXPECT_EQ(std::string(page->Subject()->GetText()).size(), 60u);
  EXPECT_EQ(page->Counter(), "[119/119]");
  // Other players' send button stays at the window's origin.
  EXPECT_EQ(page->SendButton()->GetX(), 0);
}

TEST_F(GuildTabsTest, OnlyTheMastersCleanNoticeIsSent) {
  char word[] = "curse";
  h.State().m_mannerFilter.AddWords({word});
  // A sent notice starts with guild id 9 from SetUp. A filtered word in either the subject or the
  // body stops the notice and shows a box, while a player who is not the master gets neither a
  // message nor a box.
  const struct {
    bool master;
    const char* subject;
    const char* body;
    std::vector<std::string> sent;
    bool refused;
  } cases[] = {
      {true, "Meeting", "Friday", {"9|Meeting|Friday"}, false},
      {false, "Meeting", "Friday", {}, false},
      {true, "Meeting", "a curse", {}, true},
      {true, "curse", "Friday", {}, true},
  };
  for (const auto& c : cases) {
    data.guild.isMaster = c.master;
    UIGuildWnd* frame = OpenTab(UIGuildNoticePage::kTab);
    ASSERT_NE(frame, nullptr);
    auto* page = OpenPage<UIGuildNoticePage>();
    if (c.master) {
      EXPECT_EQ(page->SendButton()->GetX(), 400 - 46);
    }
    page->Subject()->SetText(c.subject);
    page->Body()->SetText(c.body);
    // Both lists are emptied just before the button's message, so each case is judged on its own
    // results.
    notices.clear();
    boxes.clear();
    frame->SendMsg(nullptr, WindowMsg::Command, UIGuildNoticePage::kSendId);
    EXPECT_EQ(notices, c.sent) << c.subject << " " << c.body;
    EXPECT_EQ(boxes, c.refused ? std::vector<std::string>{frame->MsgText(14)} : std::vector<std::string>{})
        << c.subject << " " << c.body;
    // The record keeps the old notice until the server's arrives.
    EXPECT_EQ(data.guild.noticeSubject, "");
    CloseGuild();
  }
}

// ---- the expelled-member and ranking pages ----

TEST_F(GuildTabsTest, TheExpelledListShowsNamesAndCleanedReasonsAndScrolls) {
  char word[] = "curse";
  h.State().m_mannerFilter.AddWords({word});
  // Twelve entries are one more than the 11 visible rows, so the list can scroll by exactly one.
  for (int i = 0; i < 12; ++i)
    data.guild.expelledMembers.push_back({uint32_t(i), "Name" + std::to_string(i), "acc", "reason " + std::to_string(i)});
  data.guild.expelledMembers.front().name = "무명<NAMELESS>";
  data.guild.expelledMembers.front().reason = "a curse";
  UIGuildWnd* frame = OpenTab(UIGuildBanishedPage::kSpec.tab);
  ASSERT_NE(frame, nullptr);
  auto* page = OpenPage<UIGuildBanishedPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ModeMessageValues(kPage), (std::vector<intptr_t>{4}));
  EXPECT_TRUE(data.guild.pageRequested[4]);
  EXPECT_TRUE(page->Scroll().scrollable);
  EXPECT_EQ(page->Scroll().visibleRows, 11);
  const auto cells = page->Cells(*frame, 0);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], (UIGuildListPage::Cell{8, "무명"}));
  EXPECT_EQ(cells[1].x, 91);
  // This checks just that the word is gone; what replaces it is left open.
  EXPECT_EQ(cells[1].text.find("curse"), std::string::npos);
  EXPECT_EQ(data.guild.expelledMembers.front().reason, "a curse");  // the record keeps it
  EXPECT_EQ(frame->SendMsg(nullptr, WindowMsg::ScrollDown), 1);
  EXPECT_EQ(page->Scroll().firstRow, 1);
  // A click picks the entry under it; below the last one nothing.
  ClickAt(frame, 50, 65 + 19 * 2 + 3);
  EXPECT_EQ(page->SelectedRow(), 3);
  // The y is 279. Eleven rows of 19 pixels counted from 65 end at 274, so the click lands below
  // the list and clears the selection.
  ClickAt(frame, 50, 46 + 19 * 12 + 5);
  EXPECT_EQ(page->SelectedRow(), -1);
}

// Each visible row shows its name in a label 78 pixels wide and its reason in
// one 288 wide: a text wider than its label is cut there; rows without an
// entry show no labels.
TEST_F(GuildTabsTest, TheExpelledRowsShowTheirTextsInLabelsOfTheColumnsWidths) {
  // The name is far wider than 78 pixels. The reason has 259 characters, the most a cell keeps, so
  // its full text survives and just the label shortens what is drawn.
  data.guild.expelledMembers.push_back({1, std::string(40, 'N'), "acc", std::string(259, 'r')});
  data.guild.expelledMembers.push_back({2, "Ann", "acc", "spam"});
  UIGuildWnd* frame = OpenTab(UIGuildBanishedPage::kSpec.tab);
  ASSERT_NE(frame, nullptr);
  h.Frame();
  struct Shown {
    int x, y, width;
    std::string full;
    bool cut;
    bool operator==(const Shown&) const = default;
  };
  std::vector<Shown> shown;
  // Negative x positions are parked labels, and labels at y 41 or above lie over the list. What
  // remains are the rows' labels, so the exact match below also proves that rows without an entry
  // show none.
  for (UIWindow* child : frame->GetChildren())
    if (auto* label = dynamic_cast<UIStaticText*>(child); label && label->GetX() >= 0 && label->GetY() > 41)
      shown.push_back({label->GetX(), label->GetY(), label->GetWidth(), label->FullText(),
                       label->Text() != label->FullText()});
  // The order of the children is not part of the check, so the labels are sorted by row and then
  // by column.
  std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
    return std::make_pair(a.y, a.x) < std::make_pair(b.y, b.x);
  });
  EXPECT_EQ(shown, (std::vector<Shown>{{8, 68, 78, std::string(40, 'N'), true},
                                       {91, 68, 288, std::string(259, 'r'), true},
                                       {8, 87, 78, "Ann", false},
                                       {91, 87, 288, "spam", false}}));
}

TEST_F(GuildTabsTest, AReasonIsCutWithoutSplittingACharacter) {
  // The text is 260 bytes long and the limit of 259 falls between the two bytes of the last
  // character. Keeping its first byte alone would leave a broken character, so the cut goes back
  // to 258.
  std::string reason(258, 'r');
  reason += "\xB0\xA1";  // a double-byte character across the limit
  data.guild.expelledMembers.push_back({1, "Ann", "acc", reason});
  UIGuildWnd* frame = OpenTab(UIGuildBanishedPage::kSpec.tab);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(OpenPage<UIGuildBanishedPage>()->Cells(*frame, 0)[1].text, std::string(258, 'r'));
}

// The page has no entries, so its 12 visible rows leave nothing to scroll and ScrollDown reports 0
// rows moved.
TEST_F(GuildTabsTest, TheRankingPageAsksForItsPageAndStaysEmpty) {
  UIGuildWnd* frame = OpenTab(UIGuildRankingPage::kSpec.tab);
  ASSERT_NE(frame, nullptr);
  auto* page = OpenPage<UIGuildRankingPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ModeMessageValues(kPage), (std::vector<intptr_t>{5}));
  EXPECT_FALSE(page->Scroll().scrollable);
  EXPECT_EQ(page->Scroll().visibleRows, 12);
  EXPECT_EQ(frame->SendMsg(nullptr, WindowMsg::ScrollDown), 0);
}
