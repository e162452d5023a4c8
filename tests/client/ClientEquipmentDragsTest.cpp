// The equipment window and its swap panel in the composed client, with the
// map link connected: a record of the swap set (the set's ammunition too)
// picked up on the panel and let go over the equipment window asks the server
// for that very record; a worn item picked up on the equipment window and let
// go over the panel is swapped alone; the panel shows the set's ammunition;
// the unequip-all button is enabled by the normal equipment alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FieldMap.h"
#include "ResTestSupport.h"
#include "client/Client.h"
#include "client/items/ClientItemWindows.h"
#include "mode/game/GameMode.h"
#include "resource/ResMgr.h"
#include "state/ClientState.h"
#include "state/items/EquipSlots.h"
#include "ui/controls/UIButton.h"
#include "ui/items/UIEquipWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/swapset/UISwapEquipmentWnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int32_t kArrowId = 1750;

ITEM_INSTANCE Record(int32_t index, int32_t wear, int32_t type = 4, int32_t count = 1) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(2200 + index);
  item.type = type;
  item.count = count;
  item.identified = 1;
  item.location = wear;
  item.wearState = wear;
  return item;
}

// 0x0ACE: one record of the swap set put on (its inventory index).
Bytes SwapOne(uint16_t index) { return {0xCE, 0x0A, uint8_t(index), uint8_t(index >> 8)}; }

// 0x0998: an item put on (inventory index, location).
Bytes Equip(uint16_t index, uint32_t location) {
  return {0x98, 0x09, uint8_t(index), uint8_t(index >> 8),
          uint8_t(location), uint8_t(location >> 8), uint8_t(location >> 16), uint8_t(location >> 24)};
}

class ClientEquipmentDragsTest : public roottest::OnConnectedFieldMapTest {
 protected:
  state::ItemsRecord& Items() { return client.State().Items(); }
  // The player's equipment window with its swap panel open on the tab.
  UISwapEquipmentWnd* OpenPanel(int tab) {
    UIWindowMgr& windows = client.WindowManager();
    equipment_ = dynamic_cast<UIEquipWnd*>(windows.MakeWindow(WindowId::Equipment));
    if (!equipment_) return nullptr;
    if (!equipment_->SwapPanelShown()) equipment_->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kSwapSet);
    equipment_->SendMsg(nullptr, WindowMsg::TabChanged, tab);
    for (UIWindow* child : equipment_->GetChildren())
      if (child->GetId() == UISwapEquipmentWnd::kPanelId) return dynamic_cast<UISwapEquipmentWnd*>(child);
    return nullptr;
  }
  // Lets go of what the mouse holds over a window, as the window manager does.
  void DropOn(UIWindow& window, int x, int y) {
    window.OnDropObject(x, y, reinterpret_cast<intptr_t>(&game_->heldObject));
  }
  UIEquipWnd* equipment_ = nullptr;
};

}  // namespace

// A record picked up on the panel holds the set's slot it came from; let go
// over the equipment window, the window puts on the set's record of that slot
// (not the one of a slot numbered as its inventory index), the ammunition
// through the ammunition request, and the mouse lets go of it.
TEST_F(ClientEquipmentDragsTest, ARecordOfTheSetLetGoOverTheEquipmentWindowPutsThatRecordOn) {
  EnterConnected();
  const int costumeSlot = GetEquipSlotsForLocation(0x0400).first;
  ASSERT_EQ(costumeSlot, 8) << "the costume's upper headgear, first row on the left";
  const struct {
    const char* what;
    int tab;
    int slot;                     // the set's slot pressed on the panel
    std::pair<int, int> press;    // where, on the panel
    int kind;                     // the drag's source kind
    int32_t index;                // the record's inventory index
    Bytes sent;
  } cases[] = {
      {"an index past the ten slots", UIEquipWnd::kNormal, 3, {11, 131}, 17, 40, SwapOne(40)},
      {"an index that names another slot of the set", UIEquipWnd::kNormal, 4, {255, 53}, 17, 7, SwapOne(7)},
      {"the costume set", UIEquipWnd::kSpecial, costumeSlot, {11, 27}, 18, 41, SwapOne(41)},
      {"the set's ammunition", UIEquipWnd::kNormal, 15, {140, 40}, 17, 45, Equip(45, 0x8000)},
  };
  // The normal set: slot 3 holds 40, slot 4 holds 7 and slot 7 holds 9; the
  // costume set's upper headgear is 41; the set's arrows are 45.
  Items().swapSet[3] = Record(40, 0x0008);
  Items().swapSet[4] = Record(7, 0x0010);
  Items().swapSet[7] = Record(9, 0x0080);
  Items().swapSetSpecial[size_t(costumeSlot)] = Record(41, 0x0400);
  ITEM_INSTANCE arrows = Record(45, 0x8000, 10, 200);
  arrows.SetItemId(kArrowId);
  arrows.wearState = 0;
  Items().inventory.Add(arrows);
  Items().swapSetAmmoIndex = 45;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UISwapEquipmentWnd* panel = OpenPanel(c.tab);
    ASSERT_NE(panel, nullptr);
    panel->OnLBtnDown(c.press.first, c.press.second);
    EXPECT_EQ(game_->heldObject.kind, c.kind);
    EXPECT_EQ(game_->heldObject.id, c.index);
    EXPECT_EQ(game_->heldObject.dragValue2, c.slot);
    DropOn(*equipment_, 100, 80);
    EXPECT_EQ(Sent(c.sent.size()), c.sent);
    EXPECT_EQ(game_->heldObject.kind, 0) << "the mouse let go of it";
  }
}

// A worn item picked up on the equipment window holds its worn slot; let go
// over the panel, it is swapped alone (the costume one from the special tab).
TEST_F(ClientEquipmentDragsTest, AWornItemLetGoOverThePanelIsSwappedAlone) {
  EnterConnected();
  const int costumeSlot = GetEquipSlotsForLocation(0x0400).first;
  Items().equipSlots[4] = Record(32, 0x0010);
  Items().specialEquipSlots[size_t(costumeSlot)] = Record(33, 0x0400);
  const struct {
    const char* what;
    int tab;
    int slot;
    int kind;
    int32_t index;
  } cases[] = {
      {"from the normal tab", UIEquipWnd::kNormal, 4, 2, 32},
      {"from the special tab", UIEquipWnd::kSpecial, costumeSlot, 24, 33},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UISwapEquipmentWnd* panel = OpenPanel(c.tab);
    ASSERT_NE(panel, nullptr);
    UIEquipWnd::SlotPlace place{};
    ASSERT_TRUE(equipment_->PlaceOfSlot(c.slot, &place));
    equipment_->OnLBtnDown(place.iconX + 5, place.iconY + 5);
    EXPECT_EQ(game_->heldObject.kind, c.kind);
    EXPECT_EQ(game_->heldObject.id, c.index);
    EXPECT_EQ(game_->heldObject.dragValue2, c.slot);
    DropOn(*panel, 50, 60);
    EXPECT_EQ(Sent(4), SwapOne(uint16_t(c.index)));
    EXPECT_EQ(game_->heldObject.kind, 0) << "the mouse let go of it";
  }
}

// The panel shows the set's ammunition on both sets (its icon is drawn) and
// the set's record of the ammunition slot is that inventory entry.
TEST_F(ClientEquipmentDragsTest, ThePanelShowsTheSetsAmmunition) {
  EnterConnected();
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  client.State().m_itemTables.Items()[kArrowId].identifiedResource = "swap_arrow";
  dir_.WriteFile(std::string(reinterpret_cast<const char*>(u8"data/texture/유저인터페이스/item/swap_arrow.bmp")),
                 restest::MakeBmp24(4, 4, std::vector<uint32_t>(16, 0xFF808080)));
  CResMgr& resources = client.Resources();
  const int bitmaps = resources.FindType("bmp");
  std::string icon;
  client.State().GetItemBmpPath(std::to_string(kArrowId), icon, true);
  auto drawn = [&] { return resources.FindCached(bitmaps, CResMgr::MakeFullName(icon.c_str(), "texture\\")) != nullptr; };
  ITEM_INSTANCE arrows = Record(45, 0x8000, 10, 200);
  arrows.SetItemId(kArrowId);
  arrows.wearState = 0;
  Items().inventory.Add(arrows);
  Items().swapSetAmmoIndex = 45;
  for (const int tab : {UIEquipWnd::kNormal, UIEquipWnd::kSpecial}) {
    SCOPED_TRACE(tab);
    UISwapEquipmentWnd* panel = OpenPanel(tab);
    ASSERT_NE(panel, nullptr);
    resources.UnloadType("bmp");
    ASSERT_FALSE(drawn());
    panel->OnDraw();
    EXPECT_TRUE(drawn());
  }
  UISwapEquipmentWnd* panel = OpenPanel(UIEquipWnd::kNormal);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SlotItem(15).index, 45);
  EXPECT_EQ(panel->SlotItem(15).GetItemId(), kArrowId);
}

// The unequip-all button is enabled while an item of the normal equipment is
// worn; costume items alone leave it disabled, when the window is made and
// after each check (message 106).
TEST_F(ClientEquipmentDragsTest, TheUnequipAllButtonCountsTheNormalEquipmentAlone) {
  EnterField();
  const struct {
    const char* what;
    std::vector<std::pair<int, int32_t>> normal, costume;  // slot, index
    bool enabled;
  } cases[] = {
      {"nothing worn", {}, {}, false},
      {"a costume item alone", {}, {{8, 50}}, false},
      {"a normal item", {{4, 51}}, {}, true},
      {"a normal item and a costume", {{4, 51}}, {{8, 50}}, true},
  };
  UIWindowMgr& windows = client.WindowManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (ITEM_INSTANCE& worn : Items().equipSlots) worn.Clear();
    for (ITEM_INSTANCE& worn : Items().specialEquipSlots) worn.Clear();
    for (const auto& [slot, index] : c.normal) Items().equipSlots[size_t(slot)] = Record(index, 1 << slot);
    for (const auto& [slot, index] : c.costume) Items().specialEquipSlots[size_t(slot)] = Record(index, 0x0400);
    windows.DeleteWindow(WindowId::Equipment);
    auto* equipment = dynamic_cast<UIEquipWnd*>(windows.MakeWindow(WindowId::Equipment));
    ASSERT_NE(equipment, nullptr);
    ASSERT_NE(equipment->UnequipAllButton(), nullptr);
    EXPECT_EQ(!equipment->UnequipAllButton()->IsDisabled(), c.enabled) << "made";
    equipment->SendMsg(nullptr, WindowMsg::MenuDisabled, UIEquipWnd::kUnequipAll);
    EXPECT_EQ(!equipment->UnequipAllButton()->IsDisabled(), c.enabled) << "checked";
  }
}

// The inventory's count of carried items counts a worn item once, however
// many slots of the normal or costume array it fills.
TEST_F(ClientEquipmentDragsTest, TheCarriedCountTakesAWornItemOnce) {
  EnterField();
  for (ITEM_INSTANCE& worn : Items().equipSlots) worn.Clear();
  for (ITEM_INSTANCE& worn : Items().specialEquipSlots) worn.Clear();
  Items().inventory.Clear();
  ASSERT_TRUE(Items().inventory.Add(Record(20, 0, 0, 5), false));
  ClientInventoryData data(client.State(), [] { return static_cast<CGameMode*>(nullptr); });
  EXPECT_EQ(data.CarriedCount(), 1);
  // A helm over the upper and middle head, a costume over both as well.
  Items().equipSlots[8] = Items().equipSlots[9] = Record(51, 0x0300);
  Items().specialEquipSlots[0] = Items().specialEquipSlots[1] = Record(52, 0x0C00);
  Items().equipSlots[4] = Record(53, 0x0010);
  EXPECT_EQ(data.CarriedCount(), 4);
}
