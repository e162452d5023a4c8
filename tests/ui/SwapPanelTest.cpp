// The equipment swap panel: made and toggled by the equipment window's swap
// command and hidden by its own cancel button; the figure's views from the
// set and from what the set leaves worn; double clicks, drops and the swap
// button as game-mode messages; refusals told in the chat window.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/items/UIEquipWnd.h"
#include "ui/swapset/SwapPanelRules.h"
#include "ui/swapset/UISwapEquipmentWnd.h"
#include "fakes/ui/items/ItemWindowPortsFakes.h"
#include "fakes/ui/swapset/SwapPanelPortsFakes.h"

namespace {

using uitest::UiTest;

ITEM_INSTANCE Item(int32_t index, int32_t wear, int32_t look, int32_t type = 4) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(2200 + index);
  item.type = type;
  item.count = 1;
  item.identified = 1;
  item.location = wear;
  item.wearState = wear;
  item.lookId = look;
  return item;
}

struct Carried {
  int32_t kind, index, slot = -1;
};

class FakeSwapData : public ui::FakeEquipmentData, public ui::FakeSwapPanelFacts {
 public:
  ITEM_INSTANCE SlotItem(bool, bool special, int slot) override { return Find(worn, special, slot); }
  ITEM_INSTANCE SwapSetItem(bool special, int slot) override { return Find(set, special, slot); }
  ITEM_INSTANCE InventoryItem(int32_t index) override {
    auto it = inventory.find(index);
    return it == inventory.end() ? ITEM_INSTANCE() : it->second;
  }
  bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index, int32_t* slot) override {
    const auto* held = reinterpret_cast<const Carried*>(object);
    if (!held) return false;
    *kind = held->kind, *index = held->index, *slot = held->slot;
    return true;
  }
  ui::SwapPanelFacts* SwapPanel() override { return this; }
  int SwapRefusal() override { return refusal; }
  void DrawFigure(UIWindow&, const ui::SwapFigureViews& v, int x, int y, uint32_t) override {
    views = v;
    feet = {x, y};
  }

  static ITEM_INSTANCE Find(const std::map<std::pair<bool, int>, ITEM_INSTANCE>& items, bool special, int slot) {
    auto it = items.find({special, slot});
    return it == items.end() ? ITEM_INSTANCE() : it->second;
  }
  std::map<std::pair<bool, int>, ITEM_INSTANCE> worn, set;
  std::map<int32_t, ITEM_INSTANCE> inventory;
  int refusal = 0;
  ui::SwapFigureViews views;
  std::pair<int, int> feet;
};

class SwapPanelTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  UISwapEquipmentWnd* Panel(int mode) {
    auto* panel = Open(new UISwapEquipmentWnd(data, &data), UISwapEquipmentWnd::kWidth, UISwapEquipmentWnd::kHeight);
    panel->SetMode(mode);
    return panel;
  }
  std::vector<uiharness::ModeMessage> Take() {
    std::vector<uiharness::ModeMessage> out;
    out.swap(h.Mode().messages);
    return out;
  }
  FakeSwapData data;
};

}  // namespace

TEST_F(SwapPanelTest, TheEquipmentWindowTogglesItsPanelAndTheCancelButtonHidesIt) {
  RegisterEquipWindowClass(m.Registry(), &data);
  auto* equipment = dynamic_cast<UIEquipWnd*>(m.MakeWindow(WindowId::Equipment));
  ASSERT_NE(equipment, nullptr);
  const auto panel = [&]() -> UISwapEquipmentWnd* {
    for (UIWindow* child : equipment->GetChildren())
      if (auto* p = dynamic_cast<UISwapEquipmentWnd*>(child)) return p;
    return nullptr;
  };
  equipment->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kSwapSet);
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(std::make_pair(panel()->GetX(), panel()->GetY()), std::make_pair(0, 167));
  EXPECT_EQ(panel()->GetMode(), UISwapEquipmentWnd::kNormalSet);
  equipment->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kSwapSet);
  EXPECT_LT(panel()->GetX(), 0);
  equipment->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kSwapSet);
  panel()->SendMsg(nullptr, WindowMsg::Command, UISwapEquipmentWnd::kCancelButton);
  EXPECT_LT(panel()->GetX(), 0);
  // A change of the shown values (the swap set's too) draws the panel again.
  equipment->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kSwapSet);
  ASSERT_GE(panel()->GetX(), 0);
  h.Frame();
  ASSERT_FALSE(panel()->IsDirty());
  equipment->SendMsg(nullptr, WindowMsg::Refresh);
  EXPECT_TRUE(panel()->IsDirty());
  // One panel for the window's life.
  int panels = 0;
  for (UIWindow* child : equipment->GetChildren()) panels += dynamic_cast<UISwapEquipmentWnd*>(child) ? 1 : 0;
  EXPECT_EQ(panels, 1);
}

TEST_F(SwapPanelTest, TheFigureWearsTheSetAndWhatTheSetLeavesWorn) {
  // The set's upper headgear; a worn middle headgear alone stays, one that
  // also covers the upper place does not.
  const struct {
    int32_t wornMiddleMask;
    int32_t middleView;
  } cases[] = {{0x200, 33}, {0x300, 0}};
  for (const auto& c : cases) {
    data.set = {{{false, 8}, Item(2, 0x100, 11)}, {{false, 2}, Item(3, 0x04, 22)}};
    data.worn = {{{false, 9}, Item(5, c.wornMiddleMask, 33)}, {{false, 0}, Item(6, 0x01, 44)}};
    Panel(UISwapEquipmentWnd::kNormalSet);
    h.Frame();
    EXPECT_EQ(data.views.upper, 11);
    EXPECT_EQ(data.views.robe, 22);
    EXPECT_EQ(data.views.lower, 44);
    EXPECT_EQ(data.views.middle, c.middleView) << std::hex << c.wornMiddleMask;
    EXPECT_EQ(data.feet, std::make_pair(141, 126));
  }
}

TEST_F(SwapPanelTest, ClicksDropsAndTheSwapButtonBecomeGameModeMessages) {
  data.set = {{{false, 8}, Item(2, 0x100, 11)}, {{true, 8}, Item(7, 0x400, 12)}};
  UISwapEquipmentWnd* normal = Panel(UISwapEquipmentWnd::kNormalSet);
  normal->OnLBtnDblClk(10, 30);
  h.Keyboard().held.insert(17);
  normal->OnLBtnDblClk(10, 30);
  h.Keyboard().held.clear();
  Panel(UISwapEquipmentWnd::kCostumeSet)->OnLBtnDblClk(10, 30);
  auto messages = Take();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].message, int(GameModeMsg::RemoveSwapItem));
  EXPECT_EQ(std::make_pair(messages[0].a, messages[0].b), std::make_pair(intptr_t{8}, intptr_t{0}));
  EXPECT_EQ(messages[1].message, int(GameModeMsg::EquipFromSwapSet));
  EXPECT_EQ(messages[2].message, int(GameModeMsg::RemoveSwapItem));
  EXPECT_EQ(messages[2].b, 1);

  // Drops: an inventory armour joins the set; a worn one is swapped alone;
  // an unidentified one asks nothing; every drop ends the drag.
  data.inventory[30] = Item(30, 0x10, 0);
  data.inventory[30].wearState = 0;
  data.inventory[31] = data.inventory[30];
  data.inventory[31].identified = 0;
  data.worn[{false, 4}] = Item(32, 0x10, 0);
  for (Carried held : {Carried{1, 30}, Carried{2, 32, 4}, Carried{1, 31}})
    normal->OnDropObject(50, 60, reinterpret_cast<intptr_t>(&held));
  std::vector<int> kinds;
  for (const auto& message : Take()) kinds.push_back(message.message);
  const int clear = int(GameModeMsg::ClearHeldObject);
  EXPECT_EQ(kinds, (std::vector<int>{int(GameModeMsg::AddSwapItem), clear, int(GameModeMsg::EquipFromSwapSet), clear,
                                     clear}));

  // The swap button: a refusal is told in the chat window and nothing is asked.
  data.refusal = 3001;
  normal->SendMsg(nullptr, WindowMsg::Command, UISwapEquipmentWnd::kSwapButton);
  EXPECT_TRUE(Take().empty());
  ASSERT_EQ(h.Chat().lines.size(), 1u);
  EXPECT_EQ(h.Chat().lines[0].first, normal->MsgText(3001));
  EXPECT_EQ(h.Chat().lines[0].second, 255u);
  data.refusal = 0;
  normal->SendMsg(nullptr, WindowMsg::Command, UISwapEquipmentWnd::kSwapButton);
  messages = Take();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, int(GameModeMsg::WearSwapSet));
}

TEST_F(SwapPanelTest, AHoverNamesTheItemWithItsOptionsAndCount) {
  ITEM_INSTANCE arrows = Item(12, 0x8000, 0, 10);
  arrows.count = 3;
  arrows.optionCount = 2;
  data.set = {{{false, 15}, arrows}, {{false, 4}, Item(5, 0x10, 0)}};
  UISwapEquipmentWnd* panel = Panel(UISwapEquipmentWnd::kNormalSet);
  int ax = 0, ay = 0;
  panel->GetAbsolutePos(&ax, &ay);
  const std::string name = [&] {
    std::string n;
    arrows.GetDisplayName(h.State().m_itemTables, n);
    return n;
  }();
  panel->OnMouseHover(140, 40);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, name + " [2옵션] : 3 개");
  EXPECT_EQ(h.Mode().balloons[0].x - ax, 140 - 20);
  EXPECT_EQ(h.Mode().balloons[0].y - ay, 22 - 19);
  // Slot 4 (the right column's first row below the headgears) names the item alone.
  panel->OnMouseHover(200, 60);
  ASSERT_EQ(h.Mode().balloons.size(), 2u);
  EXPECT_EQ(h.Mode().balloons[1].x - ax, 175);
  EXPECT_EQ(h.Mode().balloons[1].y - ay, 48 - 19);
  panel->OnMouseHover(140, 60);
  EXPECT_EQ(h.Mode().balloons.size(), 2u);
}

// A press on the panel only picks up a set's item (the panel never starts
// moving); with Shift it also puts a link to the item into the focused line.
TEST_F(SwapPanelTest, APressPicksUpAnItemLinksItWithShiftAndNeverMovesThePanel) {
  data.set = {{{false, 8}, Item(2, 0x100, 11)}};
  UISwapEquipmentWnd* panel = Panel(UISwapEquipmentWnd::kNormalSet);
  UIWindow* host = Top("chat", 0, 300, 300, 40);
  auto* line = host->NewChild<UIChatEditCtrl>();
  line->Create(200, 16);
  line->SetId(489);  // a chat room's line
  line->maxLength = 70;
  host->AddChild(line);
  m.SetFocusEdit(line);
  const struct {
    const char* what;
    int x, y;
    bool shift;
    bool linked;
  } cases[] = {{"an empty place", 150, 100, true, false},
               {"the item without Shift", 10, 30, false, false},
               {"the item with Shift", 10, 30, true, true}};
  for (const auto& c : cases) {
    line->SetText("");
    if (c.shift) h.Keyboard().held.insert(16);
    panel->OnLBtnDown(c.x, c.y);
    h.Keyboard().held.clear();
    EXPECT_EQ(m.GetCapture(), nullptr) << c.what;
    line->OnDraw();
    EXPECT_EQ(line->ItemLinkSendText().find("<ITEML>") != std::string::npos, c.linked) << c.what;
    if (m.GetCapture()) m.ReleaseCapture();
  }
}

// The swap set's ammunition shows on the normal and the costume panel alike:
// its icon at (width / 2 - 24, 27).
TEST_F(SwapPanelTest, TheSetsAmmunitionShowsOnBothPanels) {
  ITEM_INSTANCE ammo = Item(7, 0x8000, 0, 10);
  std::string path;
  h.State().GetItemBmpPath(ammo.itemIdText, path, true);
  constexpr uint32_t kIcon = 0xFF30C050u;
  h.Resources().bitmaps[path] = std::make_shared<uiharness::SyntheticBitmap>(24, 24, [](int, int) { return kIcon; });
  data.set = {{{false, swapset::kAmmoSlot}, ammo}};
  for (const int mode : {UISwapEquipmentWnd::kNormalSet, UISwapEquipmentWnd::kCostumeSet}) {
    SCOPED_TRACE(mode);
    UISwapEquipmentWnd* panel = Panel(mode);
    h.Frame();
    int ax = 0, ay = 0;
    panel->GetAbsolutePos(&ax, &ay);
    EXPECT_EQ(h.Screen().Picture().At(ax + panel->GetWidth() / 2 - 24 + 2, ay + 27 + 2) & 0xFFFFFFu, kIcon & 0xFFFFFFu);
    m.RemoveAllWindows();
  }
}
