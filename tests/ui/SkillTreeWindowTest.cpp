// The skill tree window: its job tab keys and list heights, planning with
// required skills, Apply sending one level-up per planned level, Cancel and
// pins sending nothing, and scrolling the list layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CharacterFixtures.h"
#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITabControl.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/npc/UISystemWnds.h"
#include "ui/skills/UINewSkillListWnd.h"
#include "ui/skills/UISkillListWnd.h"
#include "ui/skills/UISkillSmallWnds.h"
#include "fakes/ui/skills/SkillWindowPortsFakes.h"

namespace {

using state::SkillEntry;
using uitest::UiTest;

SkillEntry Skill(int32_t id, int32_t position, int32_t learned, int32_t maxLevel, bool learnable = true) {
  SkillEntry e;
  e.skillId = id, e.treePosition = position, e.level = learned, e.baseLevel = learned, e.maxLevel = maxLevel;
  e.learnable = learnable, e.upgradable = 1, e.targetType = 4, e.spCost = 10;
  return e;
}

class FakeSkillTree : public ui::FakeSkillTreeData {
 public:
  std::vector<SkillEntry> TreePage(int page) override {
    auto it = pages.find(page);
    return it == pages.end() ? std::vector<SkillEntry>{} : it->second;
  }
  std::vector<SkillEntry> Extra() override { return extra; }
  int32_t SkillPoints() override { return points; }
  int32_t SelectedLevel(int32_t id) override { return selected[id]; }
  void SetSelectedLevel(int32_t id, int32_t level) override { selected[id] = level; }
  std::vector<std::string> TabNames(int32_t key) override {
    keys.push_back(key);
    if (key == 0) return {"First", "Second", "Third", "Fourth"};
    return {};
  }
  void BeginDrag(const SkillEntry& skill, int32_t level) override { drags.emplace_back(skill.skillId, level); }
  std::string SkillName(int32_t id) override {
    auto it = names.find(id);
    return it == names.end() ? "#" + std::to_string(id) : it->second;
  }
  std::map<int32_t, std::string> names;
  std::vector<SkillEntry> CompanionSkills(state::SkillOwner owner) override {
    return owner == state::SkillOwner::Homunculus ? homun : std::vector<SkillEntry>{};
  }
  int32_t CompanionSkillPoints(state::SkillOwner) override { return companionPoints; }
  int32_t CompanionUseLevel(state::SkillOwner, int32_t id) override {
    auto it = useLevels.find(id);
    return it == useLevels.end() ? 0 : it->second;
  }
  void SetCompanionUseLevel(state::SkillOwner, int32_t id, int32_t level) override { useLevels[id] = level; }
  std::optional<std::string> SkillDescription(int32_t id, bool) override {
    if (id == 28) return std::string("Heal\nRestores HP.");
    return std::nullopt;
  }
  bool IsLevelUseSkill(int32_t id) override { return id == levelUse; }
  // Skills 300 and 8013 cost 2 AP a level; the others none.
  int32_t LevelApAmount(const SkillEntry& skill, int32_t level) override {
    return skill.skillId == 300 || skill.skillId == 8013 ? 2 * level : 0;
  }
  ui::SkillTreeFigure PlayerFigure() override { return figure; }
  ui::SkillTreeFigure figure;
  void UseSkill(const SkillEntry& skill, int32_t level) override { uses.emplace_back(skill.skillId, level); }
  std::map<int, std::vector<SkillEntry>> pages;
  std::vector<SkillEntry> extra;
  int32_t points = 0, levelUse = 0;
  std::map<int32_t, int32_t> selected;
  std::vector<int32_t> keys;
  std::vector<std::pair<int32_t, int32_t>> drags, uses;
  std::vector<SkillEntry> homun;
  int32_t companionPoints = 0;
  std::map<int32_t, int32_t> useLevels;
};

class SkillTreeWindowTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  UINewSkillListWnd* OpenTree() { return Open(new UINewSkillListWnd(data), 560, 400); }
  // The centre of a tree cell's icon at the first row.
  static std::pair<int, int> CellPoint(int cell) { return {68 * (cell % 7) + 76 + 12, 56 * (cell / 7) + 44 + 12}; }
  std::vector<intptr_t> Raised() {
    std::vector<intptr_t> ids;
    for (const auto& message : h.Mode().messages)
      if (message.message == int(GameModeMsg::RaiseSkill)) ids.push_back(message.a);
    return ids;
  }
  FakeSkillTree data;
};

using Bytes = uitest::ActBytes;

struct FigureClip {
  int x, y, image;
};

// An action file of 24 actions (one empty motion each) but action 23, whose
// motions hold these clips and one anchor at (anchorX, anchorY).
std::shared_ptr<CActRes> FigureAct(const std::vector<std::vector<FigureClip>>& motions, int anchorX, int anchorY) {
  Bytes b;
  b.Raw("AC").U16(0x203).U16(24);
  for (int i = 0; i < 10; ++i) b.U8(0);
  for (int action = 0; action < 24; ++action) {
    const std::vector<std::vector<FigureClip>> none = {{}};
    const auto& list = action == 23 ? motions : none;
    b.I32(int32_t(list.size()));
    for (const std::vector<FigureClip>& clips : list) {
      for (int i = 0; i < 8; ++i) b.I32(0);
      b.I32(int32_t(clips.size()));
      for (const FigureClip& c : clips)
        b.I32(c.x).I32(c.y).I32(c.image).I32(0).U8(255).U8(255).U8(255).U8(255).F32(1.0f).I32(0).I32(0);
      b.I32(-1).I32(1).I32(0).I32(anchorX).I32(anchorY).I32(0);
    }
  }
  auto act = std::make_shared<CActRes>();
  EXPECT_TRUE(act->LoadFromMemory("figure.act", b.data.data(), b.data.size()));
  return act;
}

// Indexed 4 x 4 images; image i is filled with index i + 1, which the
// palette maps to red 60 (i + 1).
std::shared_ptr<CSprRes> FigureSpr(int images) {
  Bytes b;
  b.Raw("SP").U16(0x101).U16(uint16_t(images));
  for (int i = 0; i < images; ++i) {
    b.U16(4).U16(4);
    for (int p = 0; p < 16; ++p) b.U8(uint8_t(i + 1));
  }
  for (int i = 0; i < 256; ++i) b.U8(uint8_t(i * 60)).U8(0).U8(0).U8(0);
  auto spr = std::make_shared<CSprRes>();
  EXPECT_TRUE(spr->LoadFromMemory("figure.spr", b.data.data(), b.data.size()));
  return spr;
}

TEST(SkillTreeLayoutTest, JobTabKeysAndListHeights) {
  const std::pair<int32_t, int32_t> keys[] = {{4060, 7}, {13, 13}, {4001, 0}, {4225, 4046}, {4308, 4218}, {9999, 9999}};
  for (const auto& [job, key] : keys) EXPECT_EQ(JobSkillTabKey(job), key) << job;
  const std::array<std::array<int, 3>, 5> heights = {{{390, 50, 400}, {360, 50, 368}, {1000, 50, 400},
                                                      {60, 100, 112}, {336, 50, 336}}};
  for (const auto& [wanted, strip, expected] : heights) EXPECT_EQ(ListLayoutHeight(wanted, strip), expected) << wanted;
}

TEST_F(SkillTreeWindowTest, TabsFollowThePagesAndEndWithTheExtraTab) {
  data.pages[0] = {Skill(1, 0, 1, 9)};
  data.pages[2] = {Skill(2000, 0, 0, 5)};
  UINewSkillListWnd* w = OpenTree();
  ASSERT_EQ(w->TabCount(), 3);
  EXPECT_EQ(w->Tabs()->Caption(0), "First");
  EXPECT_EQ(w->Tabs()->Caption(1), "Third");  // the job has no names: the defaults stand
  EXPECT_TRUE(w->IsExtraTab(2));
  EXPECT_EQ(data.keys, (std::vector<int32_t>{0, 0}));  // base job 0 has key 0
  // The highest page's tab is current when the window is made, and a page
  // that comes later takes its tab to the front; a reload without a new page
  // keeps the current tab.
  EXPECT_EQ(w->CurrentTab(), 1);
  data.pages[3] = {Skill(2200, 0, 0, 5)};
  w->SendMsg(nullptr, WindowMsg::Refresh);
  ASSERT_EQ(w->TabCount(), 4);
  EXPECT_EQ(w->CurrentTab(), 2);
  EXPECT_EQ(w->Tabs()->GetSelected(), 2);
  w->SendMsg(nullptr, WindowMsg::TabChanged, 3);
  w->SendMsg(nullptr, WindowMsg::Refresh);
  EXPECT_EQ(w->CurrentTab(), 3);
}

TEST_F(SkillTreeWindowTest, OneClickPlansTheRequiredSkillAndTheSkill) {
  SkillEntry wanted = Skill(7, 0, 1, 10);
  wanted.needs = {{6, 5}};
  data.pages[0] = {wanted, Skill(6, 1, 2, 10)};
  data.points = 10;
  UINewSkillListWnd* w = OpenTree();
  const auto [x, y] = CellPoint(0);
  w->OnMouseHover(x, y);
  ASSERT_EQ(w->Requirements().size(), 2u);
  w->OnLBtnUp(x, y);
  EXPECT_TRUE(w->Planning());
  EXPECT_EQ(w->RemainingPoints(), 6);
  EXPECT_EQ(w->PlannedLevel(7), 2);
  EXPECT_EQ(w->PlannedLevel(6), 5);
  EXPECT_NE(w->PointText().find("^0000ff6^000000(^ff00004^000000) / 10"), std::string::npos) << w->PointText();
  // Cancel (no box answers OK here) sends nothing and keeps the plan.
  w->SendMsg(nullptr, WindowMsg::Command, UINewSkillListWnd::kApply);
  EXPECT_TRUE(Raised().empty());
  EXPECT_TRUE(w->Planning());
  // Apply: one level-up per planned level.
  w->ApplyLevelUps();
  std::vector<intptr_t> raised = Raised();
  std::sort(raised.begin(), raised.end());
  EXPECT_EQ(raised, (std::vector<intptr_t>{6, 6, 6, 7}));
  EXPECT_FALSE(w->Planning());
  EXPECT_TRUE(w->Plan().empty());
}

// Apply answered with OK sends the plan and gives the keyboard focus back to
// the chat window's input.
TEST_F(SkillTreeWindowTest, ApplyWithOkSendsThePlanAndFocusesTheChatInput) {
  data.pages[0] = {Skill(7, 0, 1, 10)};
  data.points = 3;
  std::vector<std::string> asked;
  const int answer = kAnswerOk;
  AnswerBoxes(asked, answer);
  ASSERT_NE(Open(WindowId::Chat), nullptr);
  UINewSkillListWnd* w = OpenTree();
  const auto [x, y] = CellPoint(0);
  w->OnMouseHover(x, y);
  w->OnLBtnUp(x, y);
  ASSERT_TRUE(w->Planning());
  log.clear();
  w->SendMsg(nullptr, WindowMsg::Command, UINewSkillListWnd::kApply);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(Raised(), (std::vector<intptr_t>{7}));
  EXPECT_FALSE(w->Planning());
  const std::string focus = "w1.Msg" + std::to_string(MsgNumber(WindowMsg::FocusChatEdit)) + "(0,0)";
  EXPECT_NE(std::find(log.begin(), log.end(), focus), log.end()) << ::testing::PrintToString(log);
}

// The tree layout's picture of the player: the body's clip 0 of action 23
// at (clip x + 48, height + clip y - 25), motions 0, 1, 2 each for 300 ms
// times the motion count, then over; the head shows its motion's clip 1,
// moved by the difference of the two attachment points.
TEST_F(SkillTreeWindowTest, TheTreeLayoutPicturesThePlayersBodyAndHead) {
  data.pages[0] = {Skill(1, 0, 1, 9)};
  auto& r = h.Resources();
  r.actions["body.act"] = FigureAct({{{0, -10, 0}}, {{0, -10, 1}}, {{0, -10, 2}}}, 0, -20);
  r.sprites["body.spr"] = FigureSpr(3);
  r.actions["head.act"] = FigureAct({{{0, 0, 0}, {2, -8, 1}}, {{0, 0, 0}, {2, -8, 1}}, {{0, 0, 0}, {2, -8, 1}}}, 0, 4);
  r.sprites["head.spr"] = FigureSpr(2);
  data.figure.bodyAct = "body.act", data.figure.bodySpr = "body.spr";
  data.figure.headAct = "head.act", data.figure.headSpr = "head.spr";
  h.Clock().Set(1000);
  UINewSkillListWnd* w = OpenTree();
  const uint32_t* pixels = w->GetSurface()->GetPixels();
  auto at = [&](int x, int y) { return pixels[size_t(y) * size_t(w->GetWidth()) + size_t(x)]; };
  const int bodyY = 400 - 10 - 25;
  // The body's image of each motion: red 60, 120, 180 (and 60 again).
  std::vector<uint32_t> body;
  for (uint32_t t : {1000u, 1000u + 900u, 1000u + 1800u, 1000u + 2700u}) {
    h.Clock().Set(t);
    w->OnDraw();
    body.push_back(at(49, bodyY + 1));
  }
  EXPECT_NE(body[0], body[1]);
  EXPECT_NE(body[1], body[2]);
  EXPECT_EQ(body[3], body[0]);
  EXPECT_NE(body[0], at(300, bodyY + 1));  // the white page there
  // The head's clip 1 (image 1) at x 2 + 48, y height - 8 - 25 less 24 (the
  // anchors' difference -20 - 4).
  const int headY = 400 - 8 - 25 - 24;
  EXPECT_EQ(at(51, headY + 1), body[1]);
  EXPECT_NE(at(51, headY - 1), body[1]);
}

TEST_F(SkillTreeWindowTest, PlansStopAtMaximaUnlearnableSkillsAndPins) {
  SkillEntry top = Skill(7, 0, 10, 10);
  SkillEntry locked = Skill(8, 1, 0, 5);
  locked.needs = {{9, 1}};
  data.pages[0] = {top, locked, Skill(9, 2, 0, 1, false)};
  data.points = 10;
  UINewSkillListWnd* w = OpenTree();
  w->BuildRequirementList(0);
  EXPECT_FALSE(w->PlanLevelUp(7));  // at its maximum
  w->BuildRequirementList(1);
  EXPECT_FALSE(w->PlanLevelUp(8));  // needs a skill that cannot be learned
  ASSERT_FALSE(h.Chat().lines.empty());
  EXPECT_EQ(h.Chat().lines.back().second, 0xFFu);
  EXPECT_EQ(w->RemainingPoints(), 9);  // skill 8 itself came first
  // A pinned cell refuses planning until a right click on it unpins it.
  const auto [x, y] = CellPoint(1);
  w->OnRBtnUp(x, y);
  EXPECT_TRUE(w->Pinned());
  EXPECT_FALSE(w->PlanLevelUp(8));
  w->OnRBtnUp(x, y);
  EXPECT_FALSE(w->Pinned());
  // Reset gives the points back.
  w->SendMsg(nullptr, WindowMsg::Command, UINewSkillListWnd::kReset);
  EXPECT_EQ(w->RemainingPoints(), 10);
  EXPECT_TRUE(Raised().empty());
}

TEST_F(SkillTreeWindowTest, HitTestingKeepsToTheIconSquares) {
  data.pages[0] = {Skill(1, 0, 1, 9), Skill(2, 8, 1, 9)};
  UINewSkillListWnd* w = OpenTree();
  EXPECT_EQ(w->HitTestCell(76, 44), 0);
  EXPECT_EQ(w->HitTestCell(100, 58), 0);
  EXPECT_EQ(w->HitTestCell(101, 58), -1);  // right of the icon
  EXPECT_EQ(w->HitTestCell(76 + 68, 44 + 56), 8);
  EXPECT_EQ(w->HitTestCell(75, 44), -1);
  EXPECT_EQ(w->HitTestCell(505, 44), -1);
  EXPECT_EQ(w->CellSkill(8).skillId, 2);
  EXPECT_FALSE(w->CellSkill(3).Valid());
  // A press on a learned active skill starts a drag at its level.
  w->OnLBtnDown(80, 50);
  EXPECT_EQ(data.drags, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));
  // A double click uses it at its chosen level (its level when none is chosen).
  data.selected[1] = 1;
  w->OnLBtnDblClk(80, 50);
  EXPECT_EQ(data.uses, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));
}

TEST_F(SkillTreeWindowTest, ListLayoutScrollsThreeRowsANotchAndRaisesByButton) {
  data.SetListLayout(true);
  for (int i = 0; i < 20; ++i) data.pages[0].push_back(Skill(100 + i, i, 1, 5));
  data.points = 2;
  UINewSkillListWnd* w = OpenTree();
  w->SendMsg(nullptr, WindowMsg::Resize, 3, 330, 336);
  ASSERT_EQ(w->GetHeight(), 336);
  ASSERT_EQ(w->VisibleRows(), 8);
  w->OnWheel(-120);
  EXPECT_EQ(w->FirstRow(), 3);
  for (int i = 0; i < 6; ++i) w->OnWheel(-120);
  EXPECT_EQ(w->FirstRow(), 12);
  w->OnWheel(120);
  EXPECT_EQ(w->FirstRow(), 9);
  // Row 0's raise button plans a level of skill 109 in the page copy.
  w->SendMsg(nullptr, WindowMsg::Command, UINewSkillListWnd::kRaise);
  EXPECT_TRUE(w->Planning());
  EXPECT_EQ(w->RemainingPoints(), 1);
  w->ApplyLevelUps();
  EXPECT_EQ(Raised(), (std::vector<intptr_t>{109}));
}

// A list row's cost is that of the level it shows: the chosen use level of
// a skill used at a chosen level, else the learned level; no AP part
// without an AP cost at that level.
TEST_F(SkillTreeWindowTest, ListRowsCostTheShownLevel) {
  const struct {
    const char* what;
    int32_t id;
    bool levelUse;
    int32_t chosen;
    std::string cost;
  } cases[] = {
      {"a chosen level below the learned one", 300, true, 2, "Sp : 10, Ap : 4"},
      {"the learned level", 300, false, 0, "Sp : 10, Ap : 10"},
      {"no AP cost", 301, true, 2, "Sp : 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    data.SetListLayout(true);
    data.pages[0] = {Skill(c.id, 0, 5, 5)};
    data.levelUse = c.levelUse ? c.id : 0;
    data.selected[c.id] = c.chosen;
    UINewSkillListWnd* w = OpenTree();
    h.KeepTexts();
    w->Invalidate();
    h.Frame();
    std::vector<std::string> costs;
    for (const auto& t : h.ShownTexts())
      if (t.window == w && t.drawn.text.rfind("Sp : ", 0) == 0) costs.push_back(t.drawn.text);
    EXPECT_EQ(costs, std::vector<std::string>{c.cost});
    m.RemoveWindow(w);
  }
}

TEST_F(SkillTreeWindowTest, CompanionListRaisesOnlyWithPointsAndKeepsUseLevelsInRange) {
  SkillEntry passive = Skill(8002, -1, 1, 5);
  passive.targetType = 0;
  SkillEntry levelUse = Skill(8001, -1, 3, 5);
  data.levelUse = 8001;
  data.homun = {levelUse, passive, Skill(8003, -1, 5, 5)};
  data.homun[2].upgradable = 0;
  data.useLevels[8001] = 9;  // outside 1..level: the list puts it back to the level
  UISkillListWnd* w = Open(new UISkillListWnd(data), 280, 120);
  w->SetModeField(0);
  ASSERT_EQ(w->Skills().size(), 3u);
  EXPECT_EQ(data.useLevels[8001], 3);
  EXPECT_EQ(w->Rows(), 2);
  // No points: no raise buttons; with points only the upgradable rows get one.
  EXPECT_LT(w->RaiseButton(0)->GetX(), 0);
  data.companionPoints = 1;
  w->SendMsg(nullptr, WindowMsg::Resize, 3, 280, 300);
  EXPECT_EQ(w->GetHeight(), 280);
  EXPECT_EQ(w->Rows(), 7);
  EXPECT_EQ(w->RaiseButton(0)->GetX(), 78);
  EXPECT_LT(w->RaiseButton(2)->GetX(), 0);
  w->SendMsg(nullptr, WindowMsg::Resize, 3, 280, 150);
  EXPECT_EQ(w->GetHeight(), 120);
  // Widths keep to 280 and whole cells of 32 from it.
  const std::pair<int, int> widths[] = {{250, 280}, {240, 248}, {300, 280}, {311, 280}, {330, 312}, {280, 280}};
  for (const auto& [asked, width] : widths) {
    w->SendMsg(nullptr, WindowMsg::Resize, 3, asked, 120);
    EXPECT_EQ(w->GetWidth(), width) << asked;
  }
  // A name too long for its row is shown whole over the row.
  data.names[8001] = std::string(40, 'W');
  h.Mode().balloons.clear();
  w->OnMouseHover(100, 17 + 5);
  EXPECT_TRUE(h.Mode().balloons.empty()) << "left of the names";
  w->OnMouseHover(150, 17 + 5);
  w->OnMouseHover(150, 17 + 32 + 5);  // a short name
  int ax = 0, ay = 0;
  w->GetAbsolutePos(&ax, &ay);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, data.names[8001]);
  EXPECT_EQ(h.Mode().balloons[0].x, ax + 104);
  EXPECT_EQ(h.Mode().balloons[0].y, ay + 17);
  // The arrows stay within 1..level.
  data.useLevels[8001] = 1;
  w->SendMsg(nullptr, WindowMsg::Command, UISkillListWnd::kLower);
  EXPECT_EQ(data.useLevels[8001], 1);
  data.useLevels[8001] = 3;
  w->SendMsg(nullptr, WindowMsg::Command, UISkillListWnd::kHigher);
  EXPECT_EQ(data.useLevels[8001], 3);
  // A raise goes to the mode; a passive skill is not dragged.
  w->SendMsg(nullptr, WindowMsg::Command, UISkillListWnd::kRaise);
  EXPECT_EQ(Raised(), (std::vector<intptr_t>{8001}));
  w->OnLBtnDown(50, 17 + 32 + 5);
  EXPECT_EQ(w->Selected(), 1);
  EXPECT_TRUE(data.drags.empty());
}

TEST_F(SkillTreeWindowTest, CompanionUseLevelsIgnoreIdsOutsideTheCompanionsRange) {
  SkillEntry stray = Skill(9000, -1, 3, 5);  // not a homunculus skill
  data.levelUse = 9000;
  data.homun = {stray};
  UISkillListWnd* w = Open(new UISkillListWnd(data), 280, 120);
  w->SetModeField(0);
  w->SendMsg(nullptr, WindowMsg::Command, UISkillListWnd::kHigher);
  EXPECT_EQ(data.useLevels.count(9000), 0u);
}

// A companion skill's row shows the AP cost the script gives at the skill's
// level, whatever cost its record still carries from an earlier level.
TEST_F(SkillTreeWindowTest, CompanionRowsCostAPAtTheSkillsLevel) {
  const struct {
    int32_t id, level, recorded;
    std::string cost;
  } cases[] = {
      {8013, 3, 0, "Sp : 10 , Ap : 6"},
      {8013, 5, 6, "Sp : 10 , Ap : 10"},
      {8001, 3, 4, "Sp : 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " level " << c.level);
    SkillEntry skill = Skill(c.id, -1, c.level, 5);
    skill.apCost = c.recorded;
    data.homun = {skill};
    UISkillListWnd* w = Open(new UISkillListWnd(data), 280, 120);
    w->SetModeField(0);
    h.KeepTexts();
    w->Invalidate();
    h.Frame();
    std::vector<std::string> costs;
    for (const auto& t : h.ShownTexts())
      if (t.window == w && t.drawn.text.rfind("Sp : ", 0) == 0) costs.push_back(t.drawn.text);
    EXPECT_EQ(costs, std::vector<std::string>{c.cost});
    m.RemoveWindow(w);
  }
}

// A right click on a companion skill's row opens its row menu one pixel below
// and right of the mouse, kept inside the screen; an empty row opens none.
TEST_F(SkillTreeWindowTest, CompanionRowMenuOpensAtTheMouse) {
  m.Registry().RegisterClass("UIMenuWnd", [](int) -> UIWindow* { return new UIMenuWnd(); });
  data.homun = {Skill(8001, -1, 3, 5), Skill(8002, -1, 0, 5)};
  UISkillListWnd* w = Open(new UISkillListWnd(data), 280, 120);
  w->SetModeField(0);
  const int sw = m.ScreenWidth(), sh = m.ScreenHeight();
  struct Case {
    int windowX, windowY;  // where the list stands
    int row;               // the row clicked (the second has no skill learned)
    bool menu;
  };
  const Case cases[] = {{100, 80, 0, true}, {200, 150, 1, true}, {sw - 125, sh - 60, 0, true}, {100, 80, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowX << "," << c.windowY << " row " << c.row);
    w->Move(c.windowX, c.windowY);
    const int mx = c.windowX + 120, my = c.windowY + 17 + 32 * c.row + 5;
    h.MoveTo(mx, my);
    h.PressRight();
    h.Frame();
    h.ReleaseRight();
    h.Frame();
    UIWindow* menu = m.GetWindow(WindowId::Menu);
    ASSERT_EQ(menu != nullptr, c.menu);
    if (!menu) continue;
    EXPECT_EQ(menu->GetX(), std::clamp(mx + 1, 1, sw - menu->GetWidth()));
    EXPECT_EQ(menu->GetY(), std::clamp(my + 1, 1, sh - menu->GetHeight()));
    EXPECT_GE(menu->GetX(), 1);
    EXPECT_LE(menu->GetX() + menu->GetWidth(), sw);
    EXPECT_LE(menu->GetY() + menu->GetHeight(), sh);
    m.DeleteWindow(WindowId::Menu);
    h.Frame();
  }
}

TEST_F(SkillTreeWindowTest, DescriptionSizesToItsTextAndIgnoresTheSameSkill) {
  auto* w = Open(new UISkillDescribeWnd(data), 280, 120);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::DescribeSkill, 99, 0, 0, 0), 0);
  EXPECT_EQ(w->GetHeight(), 28);  // "Unknown Skill" on one row
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::DescribeSkill, 99, 0, 0, 1), -1);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::DescribeSkill, 28, 0, 0, 0), 0);
  EXPECT_EQ(w->SkillId(), 28);
}

TEST_F(SkillTreeWindowTest, RenameSendsOnlyANameAndSpellChoiceAnswersWithTheSkill) {
  auto* rename = Open(new UISkillNameChangeWnd(data), 280, 48);
  rename->SendMsg(nullptr, WindowMsg::Command, 179);  // no skill: nothing sent
  EXPECT_TRUE(h.Mode().messages.empty());
  auto* spells = Open(new UISpellListWnd(data), 200, 200);
  for (int id : {14, 19, 20, 21, 22}) spells->SendMsg(nullptr, WindowMsg::AddRow, id);
  spells->SendMsg(nullptr, WindowMsg::Command, UISpellListWnd::kOk);  // nothing chosen: stays
  EXPECT_TRUE(h.Mode().messages.empty());
  spells->OnLBtnDown(20, 34 + 32 + 4);
  EXPECT_EQ(spells->Selected(), 1);
  spells->SendMsg(nullptr, WindowMsg::AddChoice, 3);
  spells->SendMsg(nullptr, WindowMsg::Command, UISpellListWnd::kOk);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 256);
  EXPECT_EQ(h.Mode().messages[0].a, 19);
  EXPECT_EQ(h.Mode().messages[0].b, 3);
}

// The companion skill list wears the item-list body: its edges, the panel
// left of the icons and under the rows, the icon column's slot backs and the
// panel behind the rows' texts, as wide as the columns the width gives less one.
TEST_F(SkillTreeWindowTest, CompanionListDrawsTheItemListBody) {
  constexpr uint32_t kLeft = 0xFF2040A0, kRight = 0xFF20A040, kPanel = 0xFFB0A090;
  auto& b = h.Resources().bitmaps;
  b["유저인터페이스\\basic_interface\\itemwin_left.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(20, 8, [](int, int) { return kLeft; });
  b["유저인터페이스\\basic_interface\\itemwin_right.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(16, 8, [](int, int) { return kRight; });
  b["유저인터페이스\\colorchip.bmp"] = std::make_shared<uiharness::SyntheticBitmap>(
      32, 32, [](int x, int y) { return x == 2 && y == 2 ? kPanel : 0xFF000000u; });
  UISkillListWnd* w = Open(new UISkillListWnd(data), 280, 120);
  w->SetModeField(0);
  w->Move(0, 0);
  h.Frame();
  const struct {
    const char* what;
    int x, y;
    uint32_t rgb;
  } cases[] = {
      {"left edge", 1, 60, kLeft & 0xFFFFFF},
      {"right edge", 280 - 16 + 1, 60, kRight & 0xFFFFFF},
      {"panel behind the rows' texts, top left", 72, 17, kPanel & 0xFFFFFF},
      {"panel behind the rows' texts, bottom right", 72 + 191, 17 + 63, kPanel & 0xFFFFFF},
      {"panel under the rows", 30, 17 + 64 + 2, kPanel & 0xFFFFFF},
  };
  for (const auto& c : cases) EXPECT_EQ(h.Picture().At(c.x, c.y), c.rgb) << c.what;
}

// A resize by the grip refreshes the list's snapping record: a window let go
// near its new bottom edge snaps to it.
TEST_F(SkillTreeWindowTest, CompanionListResizeRefreshesItsSnappingRecord) {
  m.windowSnapping = 1;
  UISkillListWnd* w = Open(new UISkillListWnd(data), 280, 120);
  w->Move(100, 100);
  w->SendMsg(nullptr, WindowMsg::Resize, 3, 280, 152);
  ASSERT_EQ(w->GetHeight(), 152);
  auto* other = new UIFrameWnd();
  m.Adopt(other);
  other->Create(100, 50);
  m.AddWindow(other);
  other->Move(100, 100 + 152 + 5);
  EXPECT_EQ(other->GetY(), 100 + 152);
}

}  // namespace
