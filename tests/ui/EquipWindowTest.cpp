// The equipment window: where the slots lie and what a point hits, what each
// tab reads, taking off, drops, the tabs' controls, the buttons' packets, the
// viewed character's window and the damage-number skins.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "3dlib/text/DC.h"
#include "ShadowInk.h"
#include "UiFixture.h"
#include "harness/SceneWindows.h"
#include "shell/GameModeMsg.h"
#include "state/items/EquipSlots.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIRadioButtons.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITabControl.h"
#include "ui/items/UIEquipWnd.h"
#include "fakes/ui/items/ItemWindowPortsFakes.h"

namespace {

using uitest::UiTest;
using uiharness::ModeMessage;

ITEM_INSTANCE Worn(int32_t index, int32_t id, int32_t wear, int32_t type = 4) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.type = type;
  item.count = 1;
  item.identified = 1;
  item.location = wear;
  item.wearState = wear;
  return item;
}

// What a drop carries in these tests.
struct Carried {
  int32_t kind, index, slot = -1;
};

class FakeEquipment : public ui::FakeEquipmentData {
 public:
  ITEM_INSTANCE SlotItem(bool viewed, bool special, int slot) override {
    auto it = slots.find({viewed, special, slot});
    return it == slots.end() ? ITEM_INSTANCE() : it->second;
  }
  ITEM_INSTANCE InventoryItem(int32_t index) override {
    auto it = carried.find(index);
    return it == carried.end() ? ITEM_INSTANCE() : it->second;
  }
  ITEM_INSTANCE SwapSetItem(bool special, int slot) override {
    auto it = swapSet.find({special, slot});
    return it == swapSet.end() ? ITEM_INSTANCE() : it->second;
  }
  std::string ViewedName() override { return "Bob"; }
  int32_t WornCount() override { return worn; }
  bool HasCart() override { return cart; }
  uint32_t OptionWord() override { return option; }
  bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index, int32_t* slot) override {
    const auto* held = reinterpret_cast<const Carried*>(object);
    if (!held) return false;
    *kind = held->kind, *index = held->index, *slot = held->slot;
    return true;
  }
  int32_t DamageSkinCount() override { return int32_t(skins.size()); }
  bool DamageSkinName(int32_t skin, std::string* name, std::string* preview) override {
    if (skin < 0 || skin >= int32_t(skins.size())) return false;
    *name = skins[size_t(skin)];
    // The script's preview text is the picture's whole path but ".bmp".
    *preview = name->empty() ? "" : "유저인터페이스\\showdamage\\p" + std::to_string(skin);
    return true;
  }
  int32_t AppliedDamageSkin() override { return appliedSkin; }
  int32_t AppliedDamageDirection() override { return appliedDirection; }
  void ApplyDamageSkin(int32_t skin, int32_t direction) override {
    appliedSkin = skin, appliedDirection = direction;
    ++applies;
  }
  void DrawCharacter(UIWindow&, bool viewed, const ui::EquipPreviewViews& views, int x, int y,
                     uint32_t startTime) override {
    figures.push_back({viewed, views, x, y, startTime});
  }
  std::vector<int32_t> OwnedTitles() override { return titles; }
  std::vector<int32_t> NewTitles() override { return newTitles; }
  // The balloon colour of the item's name, as the client state gives it.
  int32_t ItemNameColour(const ITEM_INSTANCE&) override { return balloonColour; }
  std::string TitleText(int32_t id) override { return "title " + std::to_string(id); }

  void Wear(bool viewed, bool special, int slot, const ITEM_INSTANCE& item) { slots[{viewed, special, slot}] = item; }
  std::map<std::tuple<bool, bool, int>, ITEM_INSTANCE> slots;
  std::map<int32_t, ITEM_INSTANCE> carried;
  std::map<std::pair<bool, int>, ITEM_INSTANCE> swapSet;
  std::vector<std::string> skins;
  // Each figure drawn: which window, what it wears, its feet and its animation start.
  struct Figure {
    bool viewed;
    ui::EquipPreviewViews views;
    int x, y;
    uint32_t startTime;
  };
  std::vector<Figure> figures;
  std::vector<int32_t> titles, newTitles;
  int32_t balloonColour = -1;
  int32_t worn = 0, appliedSkin = 0, appliedDirection = 0, applies = 0;
  bool cart = false;
  uint32_t option = 0;
};

class EquipWindowTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterEquipWindowClass(m.Registry(), &data);
  }
  UIEquipWnd* Own() { return dynamic_cast<UIEquipWnd*>(m.MakeWindow(WindowId::Equipment)); }
  UIEquipWnd* Viewed() { return dynamic_cast<UIEquipWnd*>(m.MakeWindow(WindowId::ViewedEquipment)); }
  // The centre of a slot's icon and of its name.
  static std::pair<int, int> IconOf(const UIEquipWnd& w, int slot) {
    UIEquipWnd::SlotPlace p{};
    EXPECT_TRUE(w.PlaceOfSlot(slot, &p));
    return {p.iconX + 12, p.iconY + 12};
  }
  std::vector<ModeMessage> TakeModeMessages() {
    std::vector<ModeMessage> out;
    out.swap(h.Mode().messages);
    return out;
  }
  FakeEquipment data;
};

}  // namespace

TEST_F(EquipWindowTest, FactoryMakesBothViewsWithTheirOwnControls) {
  UIEquipWnd* own = Own();
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->Viewed());
  EXPECT_EQ(own->GetWidth(), 280);
  EXPECT_EQ(own->GetHeight(), 187);  // 167 and the bottom bar
  EXPECT_EQ(own->Tabs()->GetTabCount(), 4);
  EXPECT_NE(own->ShowCheck(), nullptr);
  UIEquipWnd* viewed = Viewed();
  ASSERT_NE(viewed, nullptr);
  EXPECT_TRUE(viewed->Viewed());
  EXPECT_EQ(viewed->GetHeight(), 167);
  EXPECT_EQ(viewed->Tabs()->GetTabCount(), 2);
  EXPECT_EQ(viewed->ShowCheck(), nullptr);
  EXPECT_EQ(viewed->ApplyButton(), nullptr);
}

// Each slot's icon and name point back to the slot; the ammunition box to 15;
// points between the columns or outside the rows to none.
TEST_F(EquipWindowTest, SlotPlacesAndHitTestsAgree) {
  UIEquipWnd* w = Own();
  ASSERT_NE(w, nullptr);
  const struct {
    int slot, iconX, iconY, nameX;
  } kTable[] = {{8, 6, 38, 33},    {0, 6, 64, 33},    {1, 6, 90, 33},    {2, 6, 116, 33},   {3, 6, 142, 33},
                {9, 251, 38, 172}, {4, 251, 64, 172}, {5, 251, 90, 172}, {6, 251, 116, 172}, {7, 251, 142, 172}};
  for (const auto& row : kTable) {
    SCOPED_TRACE(row.slot);
    UIEquipWnd::SlotPlace p{};
    ASSERT_TRUE(w->PlaceOfSlot(row.slot, &p));
    EXPECT_EQ(p.iconX, row.iconX);
    EXPECT_EQ(p.iconY, row.iconY);
    EXPECT_EQ(p.nameX, row.nameX);
    EXPECT_EQ(w->SlotAtIcon(p.iconX + 12, p.iconY + 12), row.slot);
    EXPECT_EQ(w->SlotAtRow(p.nameX + 20, p.nameY + 4), row.slot);
    EXPECT_EQ(w->SlotAtIcon(p.nameX + 30, p.nameY + 4), -1);  // names are not icons
  }
  EXPECT_EQ(w->SlotAtIcon(140 - 12, 20 + 56), 15);
  EXPECT_EQ(w->SlotAtIcon(140, 100), -1);      // between the columns
  EXPECT_EQ(w->SlotAtIcon(10, 20 + 16), -1);   // above the first row
  EXPECT_EQ(w->SlotAtIcon(10, 20 + 145), 3);   // the lowest row's last line
  EXPECT_EQ(w->SlotAtIcon(10, 20 + 146), -1);  // below it
  EXPECT_FALSE(w->PlaceOfSlot(10, nullptr));
}

TEST_F(EquipWindowTest, EachTabReadsItsArray) {
  data.Wear(false, false, 2, Worn(5, 2301, 4));
  data.Wear(false, true, 2, Worn(6, 20001, 0x4000));
  data.Wear(true, false, 2, Worn(7, 2302, 4));
  UIEquipWnd* own = Own();
  UIEquipWnd* viewed = Viewed();
  ASSERT_TRUE(own && viewed);
  EXPECT_EQ(own->GetSlotItem(2).index, 5);
  EXPECT_EQ(viewed->GetSlotItem(2).index, 7);
  EXPECT_EQ(own->GetSlotItem(-1).index, 0);
  const int expected[4] = {5, 6, 0, 0};
  for (int tab = 0; tab < 4; ++tab) {
    own->Tabs()->SelectTab(tab);
    EXPECT_EQ(own->CurrentTab(), tab);
    EXPECT_EQ(own->GetSlotItem(2).index, expected[tab]) << tab;
  }
  viewed->Tabs()->SelectTab(1);
  EXPECT_EQ(viewed->GetSlotItem(2).index, 0);
  // The other view has no third tab.
  viewed->SendMsg(nullptr, WindowMsg::TabChanged, 3);
  EXPECT_EQ(viewed->CurrentTab(), 1);
}

TEST_F(EquipWindowTest, TabsSwapTheBottomControls) {
  data.skins = {"A", "B", "C", "D", "E"};
  UIEquipWnd* w = Own();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->ShowCheck()->IsShown());
  EXPECT_FALSE(w->ApplyButton()->IsShown());
  EXPECT_FALSE(w->SkinBar()->IsShown());
  w->Tabs()->SelectTab(3);
  EXPECT_FALSE(w->ShowCheck()->IsShown());
  EXPECT_FALSE(w->UnequipAllButton()->IsShown());
  EXPECT_TRUE(w->ApplyButton()->IsShown());
  EXPECT_TRUE(w->SkinBar()->IsShown());  // five skins: more than four columns
  EXPECT_TRUE(w->DirectionButton(0)->IsShown());
  w->Tabs()->SelectTab(0);
  EXPECT_TRUE(w->ShowCheck()->IsShown());
  EXPECT_TRUE(w->UnequipAllButton()->IsShown());
  EXPECT_FALSE(w->ApplyButton()->IsShown());
  EXPECT_FALSE(w->DirectionButton(3)->IsShown());
  // The release and cart buttons stand on the normal and title tabs only.
  const auto child = [w](int id) -> UIWindow* {
    for (UIWindow* c : w->GetChildren())
      if (c->GetId() == id) return c;
    return nullptr;
  };
  ASSERT_NE(child(UIEquipWnd::kRelease), nullptr);
  ASSERT_NE(child(UIEquipWnd::kCart), nullptr);
  for (const auto& [tab, shown] : {std::pair{0, true}, {1, false}, {2, true}, {3, false}}) {
    w->Tabs()->SelectTab(tab);
    EXPECT_EQ(child(UIEquipWnd::kRelease)->IsShown(), shown) << "tab " << tab;
    EXPECT_EQ(child(UIEquipWnd::kCart)->IsShown(), shown) << "tab " << tab;
  }
}

TEST_F(EquipWindowTest, DoubleClickTakesOffOnlyWhatIsWorn) {
  data.Wear(false, false, 2, Worn(5, 2301, 4));
  data.Wear(false, true, 2, Worn(6, 20001, 0x4000));
  ITEM_INSTANCE arrows = Worn(9, 1750, 0x8000, 10);
  arrows.count = 300;
  data.Wear(false, false, 15, arrows);
  UIEquipWnd* w = Own();
  ASSERT_NE(w, nullptr);
  TakeModeMessages();
  auto [x, y] = IconOf(*w, 2);
  w->OnLBtnDblClk(x, y);
  auto [ex, ey] = IconOf(*w, 3);
  w->OnLBtnDblClk(ex, ey);  // an empty slot: nothing
  w->OnLBtnDblClk(140 - 12, 20 + 56);
  w->Tabs()->SelectTab(1);
  w->OnLBtnDblClk(x, y);
  const std::vector<ModeMessage> sent = TakeModeMessages();
  ASSERT_EQ(sent.size(), 3u);
  // A costume location takes off from the slot of its body place.
  const std::pair<intptr_t, intptr_t> expected[] = {{2, 0}, {15, 0}, {GetEquipSlotsForLocation(0x4000).first, 1}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sent[i].message, int(GameModeMsg::UnequipItem));
    EXPECT_EQ(std::make_pair(sent[i].a, sent[i].b), expected[i]) << i;
  }
  // The other view takes nothing off and takes no drop.
  data.Wear(true, false, 2, Worn(7, 2302, 4));
  UIEquipWnd* viewed = Viewed();
  viewed->OnLBtnDblClk(x, y);
  Carried held{1, 5};
  viewed->OnDropObject(50, 50, reinterpret_cast<intptr_t>(&held));
  EXPECT_TRUE(TakeModeMessages().empty());
}

// A drop asks for the equip the item's kind needs; every drop ends the drag.
TEST_F(EquipWindowTest, DropsAskForTheRightEquip) {
  ITEM_INSTANCE sword = Worn(3, 1101, 2, 5);
  sword.wearState = 0;
  ITEM_INSTANCE unknown = sword;
  unknown.index = 4, unknown.identified = 0;
  ITEM_INSTANCE arrow = Worn(5, 1750, 0x8000, 10);
  arrow.wearState = 0, arrow.identified = 0;
  ITEM_INSTANCE wornAlready = Worn(6, 2301, 4);
  data.carried = {{3, sword}, {4, unknown}, {5, arrow}, {6, wornAlready}};
  UIEquipWnd* w = Own();
  ASSERT_NE(w, nullptr);
  const struct {
    int32_t index;
    std::vector<std::pair<int, std::pair<intptr_t, intptr_t>>> expected;
  } kCases[] = {
      {3, {{int(GameModeMsg::EquipItem), {3, 2}}, {int(GameModeMsg::ClearHeldObject), {0, 0}}}},
      {4, {{int(GameModeMsg::ClearHeldObject), {0, 0}}}},
      {5, {{int(GameModeMsg::EquipUnchecked), {5, 0x8000}}, {int(GameModeMsg::ClearHeldObject), {0, 0}}}},
      {6, {{int(GameModeMsg::ClearHeldObject), {0, 0}}}},
      {99, {{int(GameModeMsg::ClearHeldObject), {0, 0}}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.index);
    TakeModeMessages();
    Carried held{1, c.index};
    w->OnDropObject(100, 80, reinterpret_cast<intptr_t>(&held));
    std::vector<std::pair<int, std::pair<intptr_t, intptr_t>>> got;
    for (const ModeMessage& message : TakeModeMessages()) got.push_back({message.message, {message.a, message.b}});
    EXPECT_EQ(got, c.expected);
  }
}

// A record dragged from the swap set is the set's record of the slot the drag
// began at (not of a slot numbered as its inventory index): put on alone
// (305), the ammunition by its inventory index (87); a slot the set leaves
// empty asks nothing. Every drop ends the drag.
TEST_F(EquipWindowTest, SwapSetDropsTakeTheRecordOfTheHeldSlot) {
  ITEM_INSTANCE arrows = Worn(45, 1750, 0x8000, 10);
  arrows.wearState = 0;
  data.swapSet = {{{false, 3}, Worn(40, 2301, 0x0008)},
                  {{false, 7}, Worn(9, 2302, 0x0080)},
                  {{true, 8}, Worn(41, 2303, 0x0400)},
                  {{false, 15}, arrows}};
  UIEquipWnd* w = Own();
  ASSERT_NE(w, nullptr);
  const int swapOne = int(GameModeMsg::EquipFromSwapSet), clear = int(GameModeMsg::ClearHeldObject);
  using Sent = std::vector<std::pair<int, std::pair<intptr_t, intptr_t>>>;
  const struct {
    Carried held;
    bool swapped;    // 305 (with a record the game mode reads at once), then 18
    Sent otherwise;  // what is sent when not swapped
  } kCases[] = {
      {{17, 40, 3}, true, {}},
      {{17, 9, 7}, true, {}},
      {{18, 41, 8}, true, {}},
      {{17, 45, 15}, false, {{int(GameModeMsg::EquipUnchecked), {45, 0x8000}}, {clear, {0, 0}}}},
      {{17, 3, 4}, false, {{clear, {0, 0}}}},
      {{18, 40, 3}, false, {{clear, {0, 0}}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.held.kind << " " << c.held.index << " " << c.held.slot);
    TakeModeMessages();
    Carried held = c.held;
    w->OnDropObject(100, 80, reinterpret_cast<intptr_t>(&held));
    Sent got;
    for (const ModeMessage& message : TakeModeMessages())
      got.push_back({message.message, message.message == swapOne ? std::pair<intptr_t, intptr_t>{}
                                                                 : std::make_pair(message.a, message.b)});
    const Sent expected = c.swapped ? Sent{{swapOne, {}}, {clear, {0, 0}}} : c.otherwise;
    EXPECT_EQ(got, expected);
  }
}

TEST_F(EquipWindowTest, ButtonsSendTheirRequests) {
  data.worn = 2;
  UIEquipWnd* w = Own();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->UnequipAllButton()->IsDisabled());
  TakeModeMessages();
  w->ShowCheck()->SetCheck(1);
  const std::vector<ModeMessage> sent = TakeModeMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message, int(GameModeMsg::SetEquipmentOpen));
  EXPECT_EQ(sent[0].a, 1);
  h.Commands().packets.clear();
  w->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kUnequipAll);
  w->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kTitleList, 0x01020304);
  EXPECT_EQ(h.Commands().packets,
            (std::vector<std::vector<uint8_t>>{{0xAD, 0x0B}, {0x2E, 0x0A, 0x04, 0x03, 0x02, 0x01}}));
  EXPECT_TRUE(w->UnequipAllButton()->IsDisabled());  // until the next check
  w->SendMsg(nullptr, WindowMsg::MenuDisabled, UIEquipWnd::kUnequipAll);
  EXPECT_FALSE(w->UnequipAllButton()->IsDisabled());
  data.worn = 0;
  w->SendMsg(nullptr, WindowMsg::MenuDisabled, UIEquipWnd::kUnequipAll);
  EXPECT_TRUE(w->UnequipAllButton()->IsDisabled());
  EXPECT_TRUE(w->UnequipAllButton()->IsShown());
  // Release: with a cart and no mount the cart goes (kind 6); a falcon alone is kind 5.
  data.cart = true;
  EXPECT_EQ(w->ReleaseKind(0), 6);
  data.cart = false, data.option = 0x10;
  EXPECT_EQ(w->ReleaseKind(0), 5);
  // Closing.
  w->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kClose);
  EXPECT_EQ(m.GetWindow(WindowId::Equipment), nullptr);
}

TEST_F(EquipWindowTest, HoverHighlightsTheTargetsOfAHeldItem) {
  data.Wear(false, false, 0, Worn(5, 2220, 0x301));
  UIEquipWnd* w = Own();
  ASSERT_NE(w, nullptr);
  auto [x, y] = IconOf(*w, 0);
  w->OnMouseHover(x + 40, y);
  ASSERT_FALSE(h.Mode().balloons.empty());
  // The balloon sits 20 pixels above the top of the pointed row (the second row).
  int ax = 0, ay = 0;
  w->GetAbsolutePos(&ax, &ay);
  EXPECT_EQ(h.Mode().balloons.back().y - ay, 20 + 17 + 26 - 20);
  EXPECT_EQ(w->Highlights()[0], -1);
}

// Ten skins scroll to the last four of the ten and no further, the nameless
// one counted; the picked skin and direction are applied only by the apply
// button.
TEST_F(EquipWindowTest, DamageSkinsScrollPickAndApply) {
  for (int i = 0; i < 10; ++i) data.skins.push_back("S" + std::to_string(i));
  data.skins[2].clear();  // a skin without a name: the following names move left
  data.appliedDirection = 2;
  h.KeepTexts();
  UIEquipWnd* w = Own();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->SkinNames().size(), 9u);
  EXPECT_EQ(w->SkinNames()[2], "S3");
  EXPECT_EQ(w->SelectedDirection(), 2);
  EXPECT_TRUE(w->DirectionButton(2)->GetState() != 0);
  w->Tabs()->SelectTab(3);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollHorizontallyBy, 4), 4);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollHorizontallyBy, 1), 1);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollHorizontallyBy, 1), 1);
  EXPECT_EQ(w->FirstSkin(), 6);  // ten skins: the last four from 6
  EXPECT_EQ(w->SkinBar()->GetPos(), 6);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollHorizontallyBy, 1), 0);
  // From 6 the columns show the seventh to ninth names; the fourth is empty.
  h.Frame();
  std::vector<std::string> names;
  for (const auto& t : h.ShownTexts())
    if (t.window == w && t.drawn.y >= 60 && t.drawn.y < 80) names.push_back(t.drawn.text);
  EXPECT_EQ(names, (std::vector<std::string>{"S7", "S8", "S9"}));
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollHorizontallyBy, -9), -6);
  // Column 1 picks skin 1; the direction button of index 3 picks direction 3.
  w->OnLBtnUp(6 + 68 + 10, 100);
  EXPECT_EQ(w->SelectedSkin(), 1);
  w->SendMsg(w->DirectionButton(3), WindowMsg::Command, UIEquipWnd::kDirection);
  EXPECT_EQ(w->SelectedDirection(), 3);
  EXPECT_EQ(data.applies, 0);
  w->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kApply);
  EXPECT_EQ(data.appliedSkin, 1);
  EXPECT_EQ(data.appliedDirection, 3);
}

// Each column shows the picture of its skin's preview text with ".bmp" added,
// keyed, 14 right of the column at y 90; the text already names the art
// folder, so nothing is put in front of it.
TEST_F(EquipWindowTest, EachColumnShowsThePictureTheScriptsPreviewTextNames) {
  for (int i = 0; i < 3; ++i) data.skins.push_back("S" + std::to_string(i));
  const uint32_t colours[] = {0xFF20A040u, 0xFF3050C0u};
  for (int i = 0; i < 2; ++i)
    h.Resources().bitmaps["유저인터페이스\\showdamage\\p" + std::to_string(i) + ".bmp"] =
        std::make_shared<uiharness::SyntheticBitmap>(36, 36, [=](int x, int) {
          return x < 18 ? colours[i] : 0xFFFF00FFu;  // the right half keyed away
        });
  UIEquipWnd* w = Own();
  ASSERT_NE(w, nullptr);
  w->Move(0, 0);
  w->Tabs()->SelectTab(UIEquipWnd::kDamage);
  h.Frame();
  const struct {
    int column;
    uint32_t colour;  // 0: no picture of its own
  } kCases[] = {{0, 0x20A040u}, {1, 0x3050C0u}, {2, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.column);
    const int x = 6 + 68 * c.column + 14;
    const uint32_t left = h.Picture().At(x + 5, 90 + 18);
    if (c.colour) {
      EXPECT_EQ(left, c.colour);
    } else {
      EXPECT_NE(left, colours[0] & 0xFFFFFFu);
      EXPECT_NE(left, colours[1] & 0xFFFFFFu);
    }
    EXPECT_NE(h.Picture().At(x + 30, 90 + 18), 0xFF00FFu) << "the key colour is not drawn";
  }
}

// The bar, the wheel and the scroll limit follow the number of skins the
// scripts count, not the number of names they give: a nameless skin still
// takes a place in the row.
TEST_F(EquipWindowTest, TheSkinCountNotTheNamesSetsTheBarAndTheScrollLimit) {
  const struct {
    int count;
    std::vector<int> nameless;
    bool shown;
    int range;
  } kCases[] = {{10, {2}, true, 6}, {5, {0}, true, 1}, {6, {1, 3, 5}, true, 2}, {4, {}, false, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.count);
    data.skins.clear();
    for (int i = 0; i < c.count; ++i) data.skins.push_back("S" + std::to_string(i));
    for (int i : c.nameless) data.skins[size_t(i)].clear();
    m.DeleteWindow(WindowId::Equipment);
    UIEquipWnd* w = Own();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SkinNames().size(), size_t(c.count) - c.nameless.size());
    UIScrollBar* bar = w->SkinBar();
    EXPECT_EQ(bar->range, c.range);
    EXPECT_EQ(bar->page, 4);
    EXPECT_EQ(bar->total, c.count);
    w->Tabs()->SelectTab(3);
    EXPECT_EQ(bar->IsShown(), c.shown);
    w->OnWheel(-120);  // a downward turn
    EXPECT_EQ(w->FirstSkin(), std::min(c.range, 1));
    const int before = w->FirstSkin();
    EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollHorizontallyBy, 10), c.range - before);
    EXPECT_EQ(w->FirstSkin(), c.range);
    EXPECT_EQ(bar->GetPos(), c.range);
  }
}

// The skin bar's arrows move the row by one skin; a press on its track
// beside the thumb leaves the row where it is.
TEST_F(EquipWindowTest, OnlyTheSkinBarsArrowsMoveTheRow) {
  for (int i = 0; i < 10; ++i) data.skins.push_back("S" + std::to_string(i));
  UIEquipWnd* w = Own();
  ASSERT_NE(w, nullptr);
  w->Tabs()->SelectTab(3);
  w->SendMsg(nullptr, WindowMsg::ScrollHorizontallyBy, 3);
  UIScrollBar* bar = w->SkinBar();
  ASSERT_TRUE(bar->IsShown());
  // The first point along the bar's middle that lies on each part.
  auto pointOn = [bar](int part) {
    for (int x = 0; x < bar->GetWidth(); ++x)
      if (bar->HitPart(x, bar->GetHeight() / 2) == part) return x;
    return -1;
  };
  const struct {
    int part;
    int first;
  } kCases[] = {{UIScrollBar::kTrackBefore, 3}, {UIScrollBar::kTrackAfter, 3}, {UIScrollBar::kFirstArrow, 2},
                {UIScrollBar::kSecondArrow, 3}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.part);
    const int x = pointOn(c.part);
    ASSERT_GE(x, 0);
    bar->OnLBtnDown(x, bar->GetHeight() / 2);
    bar->OnLBtnUp(x, bar->GetHeight() / 2);
    EXPECT_EQ(w->FirstSkin(), c.first);
    EXPECT_EQ(bar->GetPos(), c.first);
  }
  // Nor do the bar's page messages sent straight to the window.
  EXPECT_EQ(w->SendMsg(bar, WindowMsg::ScrollRight, 0), 0);
  EXPECT_EQ(w->SendMsg(bar, WindowMsg::ScrollLeft, 0), 0);
  EXPECT_EQ(w->FirstSkin(), 3);
}

TEST_F(EquipWindowTest, FewSkinsNeitherScrollNorShowTheBar) {
  data.skins = {"A", "B", "C"};
  UIEquipWnd* w = Own();
  ASSERT_NE(w, nullptr);
  w->Tabs()->SelectTab(3);
  EXPECT_FALSE(w->SkinBar()->IsShown());
  w->OnWheel(-120);
  EXPECT_EQ(w->FirstSkin(), 0);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollHorizontallyBy, 1), 0);
  // The empty fourth column can be picked; applying it keeps the applied skin
  // (the scripts know no such skin) but takes the direction.
  data.appliedSkin = 1;
  w->OnLBtnUp(6 + 68 * 3 + 10, 100);
  EXPECT_EQ(w->SelectedSkin(), 3);
  w->SendMsg(w->DirectionButton(1), WindowMsg::Command, UIEquipWnd::kDirection);
  w->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kApply);
  EXPECT_EQ(data.appliedSkin, 1);
  EXPECT_EQ(data.appliedDirection, 1);
}

// The title tab lists releasing the title (id 0) first, then every title
// owned, in a grey box that scrolls: the last of ten titles is reached by the
// wheel, and a double click on a row asks the server for that row's title.
TEST_F(EquipWindowTest, TitleListOffersEveryOwnedTitle) {
  const struct {
    const char* what;
    std::vector<int32_t> owned;
  } kCases[] = {
      {"no title", {}},
      {"one title", {5}},
      {"more titles than the box shows", {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    m.DeleteWindow(WindowId::Equipment);
    data.titles = c.owned;
    UIEquipWnd* w = Own();
    ASSERT_NE(w, nullptr);
    UIListBoxTitle* list = w->TitleList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsShown());
    EXPECT_EQ(list->GetId(), UIEquipWnd::kTitleList);
    EXPECT_EQ(std::vector<int>({list->GetX(), list->GetY(), list->GetWidth(), list->GetHeight()}),
              std::vector<int>({3, 20 + 39, 280 - 6, 105}));
    EXPECT_EQ(std::vector<int32_t>({list->b0, list->b1, list->b2}), std::vector<int32_t>({225, 225, 225}));
    w->Tabs()->SelectTab(UIEquipWnd::kTitles);
    EXPECT_TRUE(list->IsShown());
    std::vector<std::pair<int32_t, std::string>> rows;
    for (const auto& [index, row] : list->Rows()) rows.emplace_back(row.id, row.text);
    std::vector<std::pair<int32_t, std::string>> expected = {{0, h.State().MsgStrings().Text(2686)}};
    for (int32_t id : c.owned) expected.emplace_back(id, "title " + std::to_string(id));
    EXPECT_EQ(rows, expected);
    // The wheel brings the last row into the box; a double click on it chooses.
    for (int i = 0; i < 4; ++i) list->OnWheel(-120);
    const int last = list->RowCount() - 1;
    ASSERT_GE(last - list->firstRow, 0);
    ASSERT_LT(last - list->firstRow, list->RowsPerPage());
    const int y = (last - list->firstRow) * list->rowHeight + 5;
    h.Commands().packets.clear();
    list->OnLBtnDown(20, y);
    list->OnLBtnDblClk(20, y);
    const uint32_t chosen = c.owned.empty() ? 0 : uint32_t(c.owned.back());
    EXPECT_EQ(h.Commands().packets, (std::vector<std::vector<uint8_t>>{{0x2E, 0x0A, uint8_t(chosen), 0, 0, 0}}));
    w->Tabs()->SelectTab(UIEquipWnd::kNormal);
    EXPECT_FALSE(list->IsShown());
  }
}

// A refresh on the title tab lists the titles owned now; the minimised window
// hides the list and brings it back with the tab.
TEST_F(EquipWindowTest, TitleListFollowsTheTitlesAndTheFold) {
  data.titles = {7};
  UIEquipWnd* w = Own();
  ASSERT_NE(w, nullptr);
  w->Tabs()->SelectTab(UIEquipWnd::kTitles);
  ASSERT_EQ(w->TitleList()->RowCount(), 2);
  data.titles = {7, 8, 9};
  EXPECT_EQ(w->TitleList()->RowCount(), 2) << "the list is filled when asked";
  w->SendMsg(nullptr, WindowMsg::Refresh);
  ASSERT_EQ(w->TitleList()->RowCount(), 4);
  EXPECT_EQ(w->TitleList()->RowId(3), 9);
  w->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kMinimise);
  EXPECT_FALSE(w->TitleList()->IsShown());
  w->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kMinimise);
  EXPECT_TRUE(w->TitleList()->IsShown());
}

// A title newly gained is filled in the second highlight on the title tab;
// the selected row takes the selection colour instead, marked or not. The
// marks are read as the list draws, so a title marked after the refill shows.
TEST_F(EquipWindowTest, NewlyGainedTitlesAreHighlightedUnlessSelected) {
  data.titles = {5, 7, 9};
  UIEquipWnd* w = Own();
  ASSERT_NE(w, nullptr);
  w->Tabs()->SelectTab(UIEquipWnd::kTitles);
  UIListBoxTitle* list = w->TitleList();
  ASSERT_EQ(list->RowCount(), 4);  // the release row, then 5, 7, 9
  data.newTitles = {7, 11};        // 11 is not owned: no row
  // The surface holds the colours with red and blue swapped.
  auto onSurface = [](uint32_t colour) { return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF); };
  const uint32_t background = 0xE1E1E1, selection = onSurface(list->selectionColour), marked = onSurface(0x92C0FA);
  auto rowFill = [&](int row) {
    const uint32_t* pixels = list->GetSurface()->GetPixels();
    return pixels[size_t(row * list->rowHeight + 2) * size_t(list->GetWidth()) + size_t(list->GetWidth() - 3)] &
           0xFFFFFFu;
  };
  const struct {
    int selected;
    std::vector<uint32_t> fills;  // rows 0-3
  } kCases[] = {
      {0, {selection, background, marked, background}},
      {2, {background, background, selection, background}},
      {3, {background, background, marked, selection}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.selected);
    list->selected = c.selected;
    list->OnDraw();
    std::vector<uint32_t> fills;
    for (int row = 0; row < 4; ++row) fills.push_back(rowFill(row));
    EXPECT_EQ(fills, c.fills);
  }
  data.newTitles.clear();
  list->selected = 0;
  list->OnDraw();
  EXPECT_EQ(rowFill(2), background);
}

// Both views draw their one-piece title bar at the top left and the caption
// in white at (17, 4) under black at (16, 3).
TEST_F(EquipWindowTest, TheTitleBarIsOnePieceUnderTheCaption) {
  h.Resources().bitmaps["유저인터페이스\\basic_interface\\titlebar_fix.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(280, 17, [](int, int) { return 0xFF12AB34u; });
  h.KeepTexts();
  UIEquipWnd* own = Own();
  UIEquipWnd* viewed = Viewed();
  ASSERT_TRUE(own && viewed);
  own->Move(0, 0);
  viewed->Move(300, 0);
  h.Frame();
  const struct {
    UIEquipWnd* window;
    std::string caption;
  } kCases[] = {{own, h.State().MsgStrings().Text(104)}, {viewed, ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.window->GetX());
    EXPECT_EQ(h.Picture().At(c.window->GetX() + 200, 1), 0x12AB34u);
    EXPECT_EQ(h.Picture().At(c.window->GetX() + 1, 15), 0x12AB34u);
    // The two copies come back as one text spanning both; the white one lies
    // a pixel right of and below the black one.
    std::vector<uiharness::UiHarness::WindowText> captions;
    for (const auto& t : h.ShownTexts())
      if (t.window == c.window && t.drawn.y < 17 &&
          (c.caption.empty() ? t.drawn.text.rfind("Bob", 0) == 0 : t.drawn.text == c.caption))
        captions.push_back(t);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(std::make_pair(captions[0].drawn.x, captions[0].drawn.y), std::make_pair(16, 3));
    uitest::InkReach ink;
    ink.Add(captions[0].drawn.solid);
    ASSERT_GE(ink.black[0], 0);
    EXPECT_EQ(ink.white[0], ink.black[0] + 1);
    EXPECT_EQ(ink.white[1], ink.black[1] + 1);
  }
}

// A worn item's name is written in the colour of its enchantment (black
// without cards beyond its slots), not in the white its balloon shows.
TEST_F(EquipWindowTest, SlotNamesAreWrittenInTheEnchantmentColour) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  dir.WriteFile("data/item.txt", "1201#\r\nKnife#\r\n#\r\nUnknown_Dagger#\r\n#\r\n");
  dir.WriteFile("data/CardItemNameTable.txt", "4001#\r\n4002#\r\n");
  h.State().m_itemTables.Load(nullptr);
  h.State().m_itemTables.Items()[1201].cardSlots = 2;
  data.balloonColour = 0xFFFFFF;
  const struct {
    const char* what;
    int32_t cards[4];
    uint32_t rgb;
  } kCases[] = {
      {"no card", {0, 0, 0, 0}, 0x000000},
      {"one card beyond the slots", {4001, 4001, 4002, 0}, 0x669900},
      {"two cards beyond the slots", {4001, 4001, 4002, 4002}, 0x00BFFF},
  };
  h.KeepTexts();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ITEM_INSTANCE knife = Worn(5, 1201, 2, 5);
    std::copy(std::begin(c.cards), std::end(c.cards), std::begin(knife.cards));
    data.Wear(false, false, 1, knife);
    m.DeleteWindow(WindowId::Equipment);
    UIEquipWnd* w = Own();
    ASSERT_NE(w, nullptr);
    w->Move(0, 0);
    h.Frame();
    UIEquipWnd::SlotPlace place{};
    ASSERT_TRUE(w->PlaceOfSlot(1, &place));
    std::set<uint32_t> colours;
    int names = 0;
    for (const auto& t : h.ShownTexts()) {
      if (t.window != w || t.drawn.x != place.nameX || t.drawn.y != place.nameY) continue;
      ++names;
      for (const auto& pixel : t.drawn.solid) colours.insert(pixel.rgb);
    }
    EXPECT_EQ(names, 1);
    EXPECT_EQ(colours, std::set<uint32_t>{c.rgb});
    // The balloon over the name keeps the client state's colour.
    h.Mode().balloons.clear();
    w->OnMouseHover(place.nameX + 10, place.nameY + 4);
    ASSERT_FALSE(h.Mode().balloons.empty());
    EXPECT_EQ(h.Mode().balloons.back().colour, 0xFFFFFF);
  }
}

// The figure wears what the shown tab's slots hold: the upper headgear of
// slot 8, the middle of slot 9 and the lower of slot 0 unless an upper slot
// holds the same item, the garment of slot 2; its animation runs from the
// window's making.
TEST_F(EquipWindowTest, TheFigureWearsTheShownTabsSlots) {
  const auto look = [](int32_t index, int32_t id, int32_t wear, int32_t view) {
    ITEM_INSTANCE item = Worn(index, id, wear);
    item.lookId = view;
    return item;
  };
  const ITEM_INSTANCE hat = look(1, 2220, 0x100, 16), glasses = look(2, 2201, 0x200, 12),
                      pipe = look(3, 2202, 0x001, 13), cape = look(4, 2503, 0x004, 5),
                      helm = look(5, 5000, 0x301, 40), mask = look(6, 5010, 0x201, 41),
                      crown = look(7, 19500, 0x400, 90), veil = look(8, 19600, 0x800, 91),
                      shawl = look(9, 20500, 0x2000, 92);
  struct Wearing {
    bool viewed, special;
    int slot;
    ITEM_INSTANCE item;
  };
  const struct {
    const char* what;
    bool viewed;
    int tab;
    std::vector<Wearing> worn;
    std::array<int32_t, 4> views;  // upper, middle, lower, garment
  } kCases[] = {
      {"own: four items", false, 0,
       {{false, false, 8, hat}, {false, false, 9, glasses}, {false, false, 0, pipe}, {false, false, 2, cape}},
       {16, 12, 13, 5}},
      {"own: one headgear over all three", false, 0,
       {{false, false, 8, helm}, {false, false, 9, helm}, {false, false, 0, helm}},
       {40, 0, 0, 0}},
      {"own: middle and lower one item", false, 0,
       {{false, false, 8, hat}, {false, false, 9, mask}, {false, false, 0, mask}},
       {16, 41, 0, 0}},
      {"own: only a lower headgear", false, 0, {{false, false, 0, pipe}}, {0, 0, 13, 0}},
      {"own special tab: the costume slots", false, 1,
       {{false, false, 8, hat}, {false, false, 2, cape}, {false, true, 8, crown}, {false, true, 9, veil},
        {false, true, 2, shawl}},
       {90, 91, 0, 92}},
      {"own normal tab: not the costume", false, 0,
       {{false, true, 8, crown}, {false, false, 9, glasses}, {true, false, 8, hat}},
       {0, 12, 0, 0}},
      {"viewed: the viewed slots", true, 0,
       {{true, false, 8, hat}, {true, false, 0, hat}, {true, false, 2, cape}, {false, false, 9, glasses}},
       {16, 0, 0, 5}},
      {"viewed special tab", true, 1,
       {{true, false, 8, hat}, {true, true, 8, crown}, {true, true, 0, pipe}},
       {90, 0, 13, 0}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    data.slots.clear();
    for (const Wearing& w : c.worn) data.Wear(w.viewed, w.special, w.slot, w.item);
    m.DeleteWindow(WindowId::Equipment);
    m.DeleteWindow(WindowId::ViewedEquipment);
    const uint32_t made = h.Clock().TickMs();
    UIEquipWnd* w = c.viewed ? Viewed() : Own();
    ASSERT_NE(w, nullptr);
    w->Tabs()->SelectTab(c.tab);
    data.figures.clear();
    h.Frames(2);
    ASSERT_FALSE(data.figures.empty());
    const FakeEquipment::Figure& drawn = data.figures.back();
    EXPECT_EQ(drawn.viewed, c.viewed);
    const ui::EquipPreviewViews& v = drawn.views;
    EXPECT_EQ((std::array<int32_t, 4>{v.upper, v.middle, v.lower, v.garment}), c.views);
    EXPECT_EQ(std::make_pair(drawn.x, drawn.y), std::make_pair(w->GetWidth() / 2 + 1, 149));
    EXPECT_EQ(drawn.startTime, made);
    EXPECT_NE(h.Clock().TickMs(), made);
  }
  // The title tab draws no figure.
  m.DeleteWindow(WindowId::ViewedEquipment);
  data.figures.clear();
  Own()->Tabs()->SelectTab(2);
  h.Frame();
  EXPECT_TRUE(data.figures.empty());
}
