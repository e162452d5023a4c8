// The shortcut bar and the quick slots over a fake client: which slot a
// display position uses, the hit tests, drops that move, copy and clear slots
// (each change reported), refused items, and the clock wipes drawn over
// slots of skills cooling down.
#include <gtest/gtest.h>

#include <map>

#include "UiFixture.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/skills/SkillWindowPorts.h"
#include "ui/skills/UIShortcutWnds.h"
#include "ui/skills/UISkillSmallWnds.h"
#include "fakes/ui/skills/ShortcutWindowPortsFakes.h"
#include "fakes/ui/skills/SkillWindowPortsFakes.h"

namespace {

using uitest::UiTest;

class FakeShortcuts : public ui::FakeShortcutData {
 public:
  state::SkillsRecord& Skills() override { return skills; }
  int32_t InstantVar(int n) override { return vars[n]; }
  void SetInstantVar(int n, int32_t value) override { vars[n] = value; }
  uint32_t Now() override { return now; }
  ui::ShortcutSkill Skill(int32_t id, int32_t) override {
    auto it = learned.find(id);
    ui::ShortcutSkill skill;
    if (it == learned.end()) return skill;
    skill.valid = true;
    skill.learnedLevel = skill.ownLevel = it->second;
    skill.players = true;
    skill.name = "Skill" + std::to_string(id);
    return skill;
  }
  ITEM_INSTANCE InventoryItem(int32_t index) override {
    for (const ITEM_INSTANCE& item : items)
      if (item.index == index) return item;
    return ITEM_INSTANCE();
  }
  ITEM_INSTANCE FindItemById(int32_t id) override {
    for (const ITEM_INSTANCE& item : items)
      if (item.GetItemId() == id && item.identified) return item;
    return ITEM_INSTANCE();
  }
  bool ReadHeld(intptr_t object, ui::ShortcutHeld* out) override {
    if (object == 0) return false;
    *out = *reinterpret_cast<const ui::ShortcutHeld*>(object);
    return true;
  }
  void UseSkill(int32_t id, int32_t level) override { used.emplace_back(id, level); }

  state::SkillsRecord skills;
  std::map<int, int32_t> vars;
  std::map<int32_t, int32_t> learned{{5, 10}, {28, 10}, {46, 10}};
  std::vector<ITEM_INSTANCE> items;
  std::vector<std::pair<int32_t, int32_t>> used;
  uint32_t now = 5000000;
};

ITEM_INSTANCE Item(int32_t index, int32_t id, int32_t type, int32_t location = 0) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.type = type;
  item.location = location;
  item.count = 3;
  item.identified = 1;
  return item;
}

class ShortcutWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    bar = Open(new ui::UIShortCutWnd(data), ui::UIShortCutWnd::kWidth, 33);
    quick = Open(new ui::UIQuikSlotWnd(data), 77, 34);
  }
  // The slot changes reported to the game mode since the last call.
  std::vector<std::pair<intptr_t, intptr_t>> Reports() {
    std::vector<std::pair<intptr_t, intptr_t>> out;
    for (const auto& message : h.Mode().messages)
      if (message.message == int(GameModeMsg::UpdateShortcutSlot)) out.emplace_back(message.a, message.b);
    h.Mode().messages.clear();
    return out;
  }
  void Rows(int rows) {
    while (bar->Rows() < rows) bar->SendMsg(nullptr, WindowMsg::Command, 211);
  }
  void Drop(UIWindow* window, int x, int y, ui::ShortcutHeld held) {
    window->OnDropObject(x, y, reinterpret_cast<intptr_t>(&held));
  }

  FakeShortcuts data;
  ui::UIShortCutWnd* bar = nullptr;
  ui::UIQuikSlotWnd* quick = nullptr;
};

TEST_F(ShortcutWindowsTest, DisplayPositionsUseTheTurnedSlots) {
  data.skills.shortcutBar[9] = {1, 5, 3};
  data.skills.shortcutBar[18] = {1, 28, 4};
  data.skills.barRotation[0] = 1;
  bar->SendMsg(nullptr, WindowMsg::Rebuild);
  bar->SendMsg(nullptr, WindowMsg::UseSlot, 0, 0);
  data.skills.barRotation[0] = 3;
  bar->SendMsg(nullptr, WindowMsg::Rebuild);
  bar->SendMsg(nullptr, WindowMsg::UseSlot, 0, 3);
  EXPECT_EQ(data.used, (std::vector<std::pair<int32_t, int32_t>>{{5, 3}, {28, 4}}));
  // Positions past the 36 (the keys of rows above the fourth) use nothing.
  data.skills.barRotation[0] = 0;
  data.skills.shortcutBar[0] = {1, 5, 1};
  bar->SendMsg(nullptr, WindowMsg::Rebuild);
  bar->SendMsg(nullptr, WindowMsg::UseSlot, 0, 4);
  bar->SendMsg(nullptr, WindowMsg::UseSlot, 9, 0);
  EXPECT_EQ(data.used.size(), 2u);
  // Not while slots are locked, nor above the learned level.
  data.vars[5] = 1;
  bar->SendMsg(nullptr, WindowMsg::UseSlot, 0, 0);
  data.vars[5] = 0;
  data.skills.shortcutBar[0] = {1, 5, 11};
  bar->SendMsg(nullptr, WindowMsg::UseSlot, 0, 0);
  EXPECT_EQ(data.used.size(), 2u);
}

TEST_F(ShortcutWindowsTest, PageTurnsByRowsModuloFour) {
  struct Row {
    intptr_t rows;
    int32_t rotation;
  };
  for (const Row& row : {Row{5, 1}, Row{4, 0}, Row{0, 0}, Row{-1, 0}, Row{3, 3}}) {
    data.skills.barRotation = {0, 0};
    bar->SendMsg(nullptr, WindowMsg::TurnPages, row.rows, 0);
    EXPECT_EQ(data.skills.barRotation[0], row.rotation) << row.rows;
  }
  // A running overlay follows its row: position 4 at y 4 goes to 31 at y 103.
  data.skills.barRotation = {0, 0};
  data.skills.skillDelays.push_back({5, data.now + 1000, 1000, data.now, {}, {}});
  data.skills.skillDelays.back().shortcutOverlays.emplace_back(4, 132, 4, 1000, data.now, 0, 0);
  bar->SendMsg(nullptr, WindowMsg::TurnPages, 1, 0);
  const CCooltimer& moved = data.skills.skillDelays.back().shortcutOverlays.at(0);
  EXPECT_EQ(moved.Position(), 31);
  EXPECT_EQ(moved.Y(), 103);
}

TEST_F(ShortcutWindowsTest, HitTests) {
  Rows(2);
  EXPECT_EQ(bar->GetSlotAt(16, 4 + 33), 0);
  EXPECT_EQ(bar->HoveredRow(), 1);
  // The gap below an icon row: the column, but no hovered row.
  EXPECT_EQ(bar->GetSlotAt(16, 33 + 31), 0);
  EXPECT_EQ(bar->HoveredRow(), -1);
  EXPECT_EQ(data.skills.shortcutPage, 1);
  EXPECT_EQ(bar->GetSlotAt(15 + 27, 10), -1);  // between columns
  EXPECT_EQ(bar->GetSlotAt(276, 10), -1);
  EXPECT_EQ(bar->GetSlotAt(20, 3), -1);
  EXPECT_EQ(bar->GetSlotAt(20, 66), -1);  // below the two rows

  for (int x : {0, 3, 30}) EXPECT_EQ(quick->GetSlotAt(x, 10), 0) << x;
  for (int x : {31, 32, 59}) EXPECT_EQ(quick->GetSlotAt(x, 10), -1) << x;
  EXPECT_EQ(quick->GetSlotAt(40, 10), 1);
  EXPECT_EQ(quick->GetSlotAt(40, 24), -1);
}

TEST_F(ShortcutWindowsTest, DropsMoveCopyAndClear) {
  Rows(2);
  bar->SendMsg(nullptr, WindowMsg::Rebuild);
  // From the skill list into row 0, column 2.
  Drop(bar, 16 + 29 * 2 + 5, 10, {true, 5, 5, 3, -1});
  EXPECT_EQ(data.skills.shortcutBar[2], (ShortcutSlot{1, 5, 3}));
  EXPECT_EQ(Reports(), (std::vector<std::pair<intptr_t, intptr_t>>{{2, 0}}));
  // Within the row it moves.
  Drop(bar, 16 + 29 * 6 + 5, 10, {true, 7, 5, 3, 2});
  EXPECT_EQ(data.skills.shortcutBar[2].id, 0);
  EXPECT_EQ(data.skills.shortcutBar[6].id, 5);
  EXPECT_EQ(Reports(), (std::vector<std::pair<intptr_t, intptr_t>>{{2, 0}, {6, 0}}));
  // Into the second row it is copied.
  Drop(bar, 16 + 5, 4 + 33 + 5, {true, 7, 5, 3, 6});
  EXPECT_EQ(data.skills.shortcutBar[6].id, 5);
  EXPECT_EQ(data.skills.shortcutBar[9].id, 5);
  Reports();
  // Dropped on the frame it leaves its slot; from elsewhere nothing happens.
  Drop(bar, 5, 10, {true, 7, 5, 3, 9});
  EXPECT_EQ(data.skills.shortcutBar[9].id, 0);
  EXPECT_EQ(Reports(), (std::vector<std::pair<intptr_t, intptr_t>>{{9, 0}}));
  Drop(bar, 5, 10, {true, 5, 5, 3, -1});
  EXPECT_TRUE(Reports().empty());
  // Every drop releases the held object.
  Drop(bar, 5, 10, {true, 5, 5, 3, -1});
  EXPECT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{intptr_t(GameModeMsg::ClearHeldObject)});
}

TEST_F(ShortcutWindowsTest, ItemsByType) {
  data.items = {Item(2, 501, 0), Item(3, 4001, 6), Item(4, 1201, 4, 2), Item(5, 1202, 4, 0), Item(6, 9001, 7)};
  data.items.push_back(Item(7, 502, 0));
  data.items.back().identified = 0;
  struct Row {
    int32_t index;
    bool taken;
  };
  for (const Row& row : {Row{2, true}, Row{3, false}, Row{4, true}, Row{5, false}, Row{6, false}, Row{7, false}}) {
    data.skills.shortcutBar[0] = {};
    Drop(bar, 20, 10, {false, 1, row.index, 0, -1});
    EXPECT_EQ(data.skills.shortcutBar[0].id != 0, row.taken) << row.index;
  }
  // From the storage (kind 6) nothing is taken.
  data.skills.shortcutBar[0] = {};
  Drop(bar, 20, 10, {false, 6, 2, 0, -1});
  EXPECT_EQ(data.skills.shortcutBar[0].id, 0);
  // The quick slots keep an item once.
  Drop(quick, 10, 10, {false, 1, 2, 0, -1});
  Reports();
  Drop(quick, 40, 10, {false, 1, 2, 0, -1});
  EXPECT_EQ(data.skills.quickSlots[0].id, 0);
  EXPECT_EQ(data.skills.quickSlots[1].id, 501);
  EXPECT_EQ(Reports(), (std::vector<std::pair<intptr_t, intptr_t>>{{36, 0}, {37, 0}}));
}

// The item description window as the slots open it: the item ids it was shown.
class ItemAbout : public UIFrameWnd {
 public:
  explicit ItemAbout(std::vector<int32_t>& shown) : shown_(shown) {}
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override {
    if (message == WindowMsg::ShowItem && a1) shown_.push_back(reinterpret_cast<const ITEM_INSTANCE*>(a1)->GetItemId());
    return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }

 private:
  std::vector<int32_t>& shown_;
};

// A right click describes the slot's skill (a second click on it closes the
// description) or its item; a skill not learned to the slot's level is not described.
TEST_F(ShortcutWindowsTest, RightClicksDescribeTheSlotsSkillOrItem) {
  ui::FakeSkillTreeData tree;
  std::vector<int32_t> itemsShown;
  m.Registry().RegisterClass("UISkillDescribeWnd", [&tree](int) -> UIWindow* { return new UISkillDescribeWnd(tree); });
  m.Registry().RegisterClass("UIItemCollectionWnd", [&itemsShown](int) -> UIWindow* { return new ItemAbout(itemsShown); });
  data.items = {Item(2, 501, 0)};
  data.skills.shortcutBar[0] = {1, 5, 3};
  data.skills.shortcutBar[1] = {0, 501, 0};
  data.skills.shortcutBar[2] = {1, 28, 11};  // learned to 10 only
  data.skills.quickSlots[1] = {1, 46, 2};
  bar->SendMsg(nullptr, WindowMsg::Rebuild);
  quick->SendMsg(nullptr, WindowMsg::Rebuild);
  auto described = [&]() -> int32_t {
    auto* about = dynamic_cast<UISkillDescribeWnd*>(m.GetWindow(WindowId::SkillDescribe));
    return about ? about->SkillId() : 0;
  };
  bar->OnRBtnDown(20, 10);
  ASSERT_EQ(described(), 5);
  int bx = 0, by = 0;
  bar->GetAbsolutePos(&bx, &by);
  UIWindow* about = m.GetWindow(WindowId::SkillDescribe);
  EXPECT_EQ(about->GetY(), by + 33);  // the bar is in the upper half: below the row
  EXPECT_LE(about->GetX() + about->GetWidth(), h.Screen().Width());
  bar->OnRBtnDown(20, 10);
  h.Frames(1);
  EXPECT_EQ(described(), 0);
  bar->OnRBtnDown(78, 10);
  EXPECT_EQ(described(), 0);
  bar->OnRBtnDown(49, 10);
  EXPECT_EQ(itemsShown, (std::vector<int32_t>{501}));
  quick->OnRBtnDown(40, 10);
  EXPECT_EQ(described(), 46);
}

// Boxes of type 18 and the bound box 12802 ask before they are used from a slot.
TEST_F(ShortcutWindowsTest, AskingBoxesAreUsedOnlyOnYes) {
  uiharness::RegisterHarnessWindows(m);
  data.items = {Item(2, 617, 18), Item(3, 12802, 2), Item(4, 501, 0)};
  data.skills.shortcutBar[0] = {0, 617, 0};
  data.skills.shortcutBar[1] = {0, 12802, 0};
  data.skills.shortcutBar[2] = {0, 501, 0};
  bar->SendMsg(nullptr, WindowMsg::Rebuild);
  std::vector<std::string> asked;
  auto answer = [&](int result) {
    h.Script([&asked, result](uitest::UiHarness& harness) {
      if (auto* box = dynamic_cast<uiharness::HarnessMessageBox*>(harness.Mgr().CurrentMessageBox()))
        asked.push_back(box->Spec().text);
      harness.Mgr().SetModalResult(result);
    });
  };
  auto used = [&]() {
    std::vector<intptr_t> out;
    for (const auto& message : h.Mode().messages)
      if (message.message == int(GameModeMsg::UseItem)) out.push_back(message.a);
    h.Mode().messages.clear();
    return out;
  };
  for (int column : {0, 1}) {
    answer(kAnswerNo);
    bar->SendMsg(nullptr, WindowMsg::UseSlot, column, 0);
    EXPECT_TRUE(used().empty()) << column;
    answer(kAnswerYes);
    bar->SendMsg(nullptr, WindowMsg::UseSlot, column, 0);
    EXPECT_EQ(used(), (std::vector<intptr_t>{column == 0 ? 2 : 3})) << column;
  }
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[2], data.MsgString(2373));
  bar->SendMsg(nullptr, WindowMsg::UseSlot, 2, 0);  // a plain item asks nothing
  EXPECT_EQ(used(), (std::vector<intptr_t>{4}));
  EXPECT_EQ(asked.size(), 4u);
}

// Item 12802 asks before the bar uses it (only "no" stops it), the quick slot
// uses it at once; a box asks on both and opens only on "yes", and is not
// even asked about while the player's items are banned.
TEST_F(ShortcutWindowsTest, ItemsThatAskFirst) {
  data.items = {Item(2, 12802, 0), Item(3, 617, 18)};
  std::vector<std::string> asked;
  int answer = kAnswerNo;
  AnswerBoxes(asked, answer);
  struct Row {
    bool quick;
    int32_t itemId;
    int answer;
    int32_t manner;
    size_t asked;
    bool used;
  };
  for (const Row& row : {Row{false, 12802, kAnswerNo, 0, 1, false}, Row{false, 12802, kAnswerCancel, 0, 1, true},
                         Row{false, 12802, kAnswerYes, 0, 1, true}, Row{true, 12802, kAnswerNo, 0, 0, true},
                         Row{false, 617, kAnswerNo, 0, 1, false}, Row{false, 617, kAnswerYes, 0, 1, true},
                         Row{true, 617, kAnswerYes, 0, 1, true}, Row{false, 617, kAnswerYes, -5, 0, false}}) {
    asked.clear();
    h.Mode().messages.clear();
    answer = row.answer;
    h.State().Status().manner = row.manner;
    data.skills.shortcutBar[0] = {0, row.itemId, 0};
    data.skills.quickSlots[0] = {0, row.itemId, 0};
    bar->SendMsg(nullptr, WindowMsg::Rebuild);
    quick->SendMsg(nullptr, WindowMsg::Rebuild);
    if (row.quick) quick->SendMsg(nullptr, WindowMsg::UseSlot, 0);
    else bar->SendMsg(nullptr, WindowMsg::UseSlot, 0, 0);
    EXPECT_EQ(asked.size(), row.asked) << row.itemId << " " << row.answer;
    const bool used = ModeMessageNumbers() == std::vector<intptr_t>{intptr_t(GameModeMsg::UseItem)};
    EXPECT_EQ(used, row.used) << row.itemId << " " << row.answer << " " << row.quick;
  }
}

TEST_F(ShortcutWindowsTest, CoolingSkillsWipeTheirSlotsOfShownRows) {
  data.skills.shortcutBar[1] = {1, 28, 3};
  data.skills.shortcutBar[10] = {1, 28, 3};
  bar->SendMsg(nullptr, WindowMsg::Rebuild);
  data.skills.skillDelays.push_back({28, data.now + 500, 1000, data.now - 500, {}, {}});
  Rows(2);
  bar->OnDraw();
  EXPECT_EQ(data.skills.shortcutIconPositions.size(), 2u);
  ASSERT_EQ(bar->Overlays().Queued(), 2u);
  EXPECT_EQ(bar->Overlays().At(0).vertexCount, 12);  // half way
  // An overlay of a row below the shown ones is not drawn.
  data.skills.skillDelays.back().shortcutOverlays.emplace_back(30, 132, 99, 1000, data.now - 500, 0, 0);
  bar->DrawAfterQuads();
  bar->OnDraw();
  EXPECT_EQ(bar->Overlays().Queued(), 2u);
  // Ended delays go with their overlays.
  data.now += 1000;
  bar->DrawAfterQuads();
  bar->OnDraw();
  EXPECT_TRUE(data.skills.skillDelays.empty());
  EXPECT_EQ(bar->Overlays().Queued(), 0u);
}

// The row buttons by row count: the minus button shows from two rows on, the
// plus button always shows and takes its disabled look at four rows.
TEST_F(ShortcutWindowsTest, ThePlusButtonStaysOnShowAtFourRowsInItsDisabledLook) {
  const auto button = [this](int id) -> UIButton* {
    for (UIWindow* child : bar->GetChildren())
      if (child->GetId() == id) return dynamic_cast<UIButton*>(child);
    return nullptr;
  };
  UIButton* plus = button(211);
  UIButton* minus = button(212);
  ASSERT_NE(plus, nullptr);
  ASSERT_NE(minus, nullptr);
  for (int rows = 1; rows <= 4; ++rows) {
    Rows(rows);
    ASSERT_EQ(bar->Rows(), rows);
    EXPECT_TRUE(plus->IsShown()) << rows;
    EXPECT_EQ(plus->IsDisabled(), rows == 4) << rows;
    EXPECT_EQ(minus->IsShown(), rows > 1) << rows;
    EXPECT_EQ(minus->IsDisabled(), rows == 1) << rows;
  }
  // The key's next press starts again at one row.
  bar->SendMsg(nullptr, WindowMsg::Command, 211);
  EXPECT_EQ(bar->Rows(), 1);
  EXPECT_TRUE(plus->IsShown());
  EXPECT_FALSE(plus->IsDisabled());
}

// A hidden bar leaves the snapping map: a window moved 3 pixels from its
// right edge stays where it is put; shown again, the bar pulls it on.
TEST_F(ShortcutWindowsTest, AHiddenBarHasNoEdgesToSnapTo) {
  m.windowSnapping = 1;
  bar->Move(100, 100);
  bar->SetShow(true);
  auto* other = new UIFrameWnd();
  m.Adopt(other);
  other->Create(60, 60);
  m.AddWindow(other);
  const int right = 100 + bar->GetWidth();
  bar->SetShow(false);
  other->Move(right + 3, 110);
  EXPECT_EQ(other->GetX(), right + 3);
  bar->SetShow(true);
  other->Move(right + 3, 110);
  EXPECT_EQ(other->GetX(), right);
}

}  // namespace
