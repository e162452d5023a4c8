// Location masks to slots, equipping into the slots, and the item now worn
// where a candidate would go.
#include "StateFakes.h"

using namespace statetest;

namespace {

struct SlotCase {
  int32_t mask;
  EquipSlotSet slots;
};

TEST(EquipSlots, LocationMasksMapToSlotsThirdSecondFirst) {
  const SlotCase cases[] = {
      {0x300, {-1, 9, 8}},      // two-handed: both hands
      {1, {-1, -1, 0}},
      {0x8000, {-1, -1, 15}},   // ammunition: the pseudo slot
      {0, {-1, -1, -1}},
      {0x1C00, {9, 8, 0}},      // a costume mask is translated to 0x301 first
      {0x301, {9, 8, 0}},
      {0x3FF, {2, 1, 0}},       // more than three bits: the three lowest
      {0x88, {-1, 7, 3}},
      {0x400, {-1, -1, 8}},
      {0x200000, {-1, -1, 7}},
      {0x20000, {-1, -1, 1}},
      {0x30000, {-1, -1, -1}},  // two costume bits: no translation, no normal bit
      {0x1000000, {-1, -1, -1}},
  };
  for (const SlotCase& c : cases) EXPECT_EQ(GetEquipSlotsForLocation(c.mask), c.slots) << std::hex << c.mask;
  EXPECT_EQ(TranslateSpecialLocation(0x1400), 0x101);
  EXPECT_EQ(TranslateSpecialLocation(0x123), 0x123);
}

TEST(EquipSlots, SpecialLocations) {
  for (int32_t mask : {1024, 2048, 3072, 4096, 5120, 6144, 7168, 8192, 0x4000, 0x10000, 0x20000, 0x40000,
                       0x80000, 0x100000, 0x200000})
    EXPECT_TRUE(IsSpecialEquipLocation(mask)) << mask;
  for (int32_t mask : {0, 1, 0x300, 0x8000, 0x30000, 0x2000 | 0x400})
    EXPECT_FALSE(IsSpecialEquipLocation(mask)) << mask;
}

class Equipment : public StateTest {
 protected:
  ITEM_INSTANCE Worn(int32_t index, const char* id, int32_t wearState) {
    ITEM_INSTANCE item = Item(index, id, 5);
    item.wearState = wearState;
    return item;
  }
};

TEST_F(Equipment, TwoSlotItemsFillBothSlotsAndRefresh) {
  EXPECT_TRUE(cs->SetEquipItem(Worn(12, "1160", 0x300)));
  for (int slot : {8, 9}) {
    EXPECT_EQ(cs->Items().equipSlots[slot].index, 12);
    EXPECT_EQ(cs->Items().equipSlots[slot].count, 1);
  }
  EXPECT_EQ(cs->Items().equipSlots[0].count, 0);
  EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{StateWindow::Equip, 106, 570}}));
  EXPECT_EQ(windows.refreshPasses, 1);

  // Ammunition touches no slot but still refreshes.
  windows.Clear();
  cs->SetEquipItem(Worn(30, "1750", 0x8000));
  for (const ITEM_INSTANCE& slot : cs->Items().equipSlots) EXPECT_NE(slot.index, 30);
  EXPECT_EQ(windows.sent.size(), 1u);
  EXPECT_EQ(windows.refreshPasses, 1);

  int slot = -5;
  EXPECT_EQ(cs->FindEquipItem(12, &slot).index, 12);
  EXPECT_EQ(slot, 8);
  slot = -5;
  EXPECT_EQ(cs->FindEquipItem(77, &slot).index, 0);
  EXPECT_EQ(slot, -5);

  cs->ClearEquipSlots();
  for (const ITEM_INSTANCE& record : cs->Items().equipSlots) EXPECT_EQ(record.count, 0);
}

TEST_F(Equipment, ViewSlotsFillWithoutRefreshing) {
  cs->SetEquipViewItem(Worn(3, "2301", 0x10));
  EXPECT_EQ(cs->GetEquipViewItem(4).index, 3);
  EXPECT_EQ(cs->GetEquipViewItem(15).index, 0);
  EXPECT_TRUE(windows.sent.empty());
  EXPECT_EQ(windows.refreshPasses, 0);
  cs->ClearEquipViewSlots();
  EXPECT_EQ(cs->GetEquipViewItem(4).index, 0);
}

TEST_F(Equipment, SlotFifteenIsTheEquippedAmmunition) {
  EXPECT_EQ(cs->GetEquipSlotItem(15).index, 0);
  cs->Items().inventory.Add(Item(21, "1750", 300), false);
  cs->Items().ammoIndex = 21;
  EXPECT_EQ(cs->GetEquipSlotItem(15).count, 300);
  EXPECT_EQ(cs->GetEquipSlotItem(10).index, 0);
  EXPECT_EQ(cs->GetEquipSlotItem(-1).index, 0);
}

TEST_F(Equipment, WornItemAtTheCandidatesLocation) {
  cs->SetEquipItem(Worn(1, "2220", 0x100));    // slot 8
  cs->SetEquipItem(Worn(2, "2301", 0x10));     // slot 4
  cs->SetEquipItem(Worn(3, "2101", 0x8));      // slot 3
  cs->SetSpecialEquipItem(Worn(4, "19500", 0x400));  // special slot 8
  struct Case {
    int32_t location;
    int32_t wornIndex;  // 0: none
  };
  const Case cases[] = {
      {256, 1}, {769, 1}, {16, 2}, {136, 3}, {8, 0}, {128, 0}, {1, 0}, {1024, 4}, {7168, 4}, {2048, 0}, {999, 0},
  };
  for (const Case& c : cases) {
    ITEM_INSTANCE candidate = Item(50, "1", 1);
    candidate.location = c.location;
    const ITEM_INSTANCE* worn = cs->GetWornItemAtLocation(&candidate);
    EXPECT_EQ(worn ? worn->index : 0, c.wornIndex) << c.location;
  }
  EXPECT_EQ(cs->GetWornItemAtLocation(nullptr), nullptr);

  // An item that is worn already has nothing to compare with.
  ITEM_INSTANCE worn = cs->Items().equipSlots[8];
  EXPECT_EQ(cs->GetWornItemAtLocation(&worn), nullptr);

  // Ammunition compares with the equipped ammunition, not with itself.
  cs->Items().inventory.Add(Item(40, "1750", 10), false);
  cs->Items().ammoIndex = 40;
  ITEM_INSTANCE arrows = Item(41, "1751", 10);
  arrows.wearState = 0x8000;
  const ITEM_INSTANCE* current = cs->GetWornItemAtLocation(&arrows);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->index, 40);
  arrows.index = 40;
  EXPECT_EQ(cs->GetWornItemAtLocation(&arrows), nullptr);
  cs->Items().ammoIndex = 0;
  arrows.index = 41;
  EXPECT_EQ(cs->GetWornItemAtLocation(&arrows), nullptr);
}

TEST_F(Equipment, SpecialEquipAndSwapSets) {
  cs->SetSpecialEquipItem(Worn(8, "19500", 0xC00));
  EXPECT_EQ(cs->Items().specialEquipSlots[8].index, 8);
  EXPECT_EQ(cs->Items().specialEquipSlots[9].index, 8);
  int slot = -1;
  EXPECT_EQ(cs->FindSpecialEquipItem(8, &slot).index, 8);
  EXPECT_EQ(slot, 8);
  // A mask that maps to the ammunition's pseudo slot writes nowhere.
  cs->SetSpecialEquipItem(Worn(9, "1750", 0x8000));

  EXPECT_FALSE(cs->IsInSwapSets(0));
  cs->Items().swapSetSpecial[3].index = 17;
  EXPECT_TRUE(cs->IsInSwapSets(17));
  EXPECT_FALSE(cs->IsInSwapSets(18));
}

TEST_F(Equipment, SlotFifteenAndSlotsPastTheArrayGiveEmptyRecords) {
  cs->SetSpecialEquipItem(Worn(8, "19500", 0x400));
  cs->Items().swapSetSpecial[2] = Worn(9, "19501", 0x800);
  cs->Items().inventory.Add(Item(30, "1750", 200));
  cs->SetSwapSetItem(Worn(30, "1750", 0x8000));
  for (int slot : {15, 10, -1}) {
    EXPECT_EQ(cs->GetSpecialEquipItem(slot).index, 0) << slot;
    EXPECT_EQ(cs->GetSwapSetSpecialItem(slot).index, 0) << slot;
  }
  EXPECT_EQ(cs->GetSpecialEquipItem(8).index, 8);
  EXPECT_EQ(cs->GetSwapSetSpecialItem(2).index, 9);
  // The normal swap set's slot 15 is its ammunition's inventory entry.
  EXPECT_EQ(cs->GetSwapSetItem(15).index, 30);
  EXPECT_EQ(cs->GetSwapSetItem(15).count, 200);
  EXPECT_EQ(cs->GetSwapSetItem(10).index, 0);
}

TEST_F(Equipment, CountsTakeAnItemOfSeveralSlotsOnce) {
  EXPECT_EQ(cs->CountSpecialEquipItems(), 0);
  cs->SetSpecialEquipItem(Worn(8, "19500", 0xC00));  // two slots
  cs->SetSpecialEquipItem(Worn(5, "19502", 0x1000));
  EXPECT_EQ(cs->CountSpecialEquipItems(), 2);
  cs->SetEquipItem(Worn(12, "1160", 0x300));
  EXPECT_EQ(cs->CountEquipItems(), 1);
}

TEST_F(Equipment, SwapSetsFillAndEmptyByLocation) {
  windows.Clear();
  EXPECT_TRUE(cs->SetSwapSetItem(Worn(12, "1160", 0x300)));
  EXPECT_EQ(cs->Items().swapSet[8].index, 12);
  EXPECT_EQ(cs->Items().swapSet[9].index, 12);
  EXPECT_EQ(cs->Items().swapSet[9].count, 1);
  EXPECT_TRUE(cs->IsInSwapSets(12));
  // Only the equipment window's swap panel draws again; the window itself
  // (its title list) is not sent anything.
  EXPECT_TRUE(windows.sent.empty());
  EXPECT_EQ(windows.swapPanelRefreshes, 1);
  EXPECT_EQ(windows.infoRefreshes, 1);
  // A location without a normal slot changes nothing in the normal set.
  cs->SetSwapSetItem(Worn(40, "2101", 0x30000));
  EXPECT_FALSE(cs->IsInSwapSets(40));
  // The special set takes costume locations.
  cs->SetSwapSetSpecialItem(Worn(41, "19500", 0xC00));
  EXPECT_EQ(cs->Items().swapSetSpecial[8].index, 41);
  EXPECT_EQ(cs->Items().swapSetSpecial[9].index, 41);

  cs->UnequipSwapSetItem(Worn(12, "1160", 0x300));
  EXPECT_EQ(cs->Items().swapSet[8].index, 0);
  EXPECT_EQ(cs->Items().swapSet[9].index, 0);
  cs->UnequipSwapSetSpecialItem(Worn(41, "19500", 0xC00));
  EXPECT_FALSE(cs->IsInSwapSets(41));

  // The ammunition is kept as an index: taking it out names it in the chat.
  cs->Items().inventory.Add(Item(30, "1750", 200));
  cs->SetSwapSetItem(Worn(30, "1750", 0x8000));
  EXPECT_EQ(cs->Items().swapSetAmmoIndex, 30);
  windows.Clear();
  cs->UnequipSwapSetItem(Worn(30, "1750", 0x8000));
  EXPECT_EQ(cs->Items().swapSetAmmoIndex, 0);
  EXPECT_EQ(windows.chat.size(), 1u);

  cs->SetSwapSetItem(Worn(12, "1160", 0x300));
  windows.Clear();
  cs->ClearSwapSetItems();
  EXPECT_FALSE(cs->IsInSwapSets(12));
  EXPECT_EQ(windows.infoRefreshes, 1);
}

TEST_F(Equipment, UnequippingASpecialItemReturnsOnlyAWornRecord) {
  cs->SetSpecialEquipItem(Worn(8, "19500", 0xC00));
  windows.Clear();
  EXPECT_TRUE(cs->UnequipSpecialItem(0xC00));
  EXPECT_EQ(cs->GetSpecialEquipItem(8).index, 0);
  EXPECT_EQ(cs->GetSpecialEquipItem(9).index, 0);
  ASSERT_EQ(cs->Items().inventory.Entries().size(), 1u);
  EXPECT_EQ(cs->Items().inventory.Entries().front().index, 8);
  EXPECT_EQ(cs->Items().inventory.Entries().front().wearState, 0);
  ASSERT_EQ(windows.chat.size(), 1u);
  EXPECT_EQ(windows.chat[0].colour, 0x0000FFu);
  EXPECT_EQ(windows.chat[0].filter, 6);
  // Nothing worn there: no line and nothing added, the slots still emptied.
  cs->Items().specialEquipSlots[9] = Worn(5, "19502", 0x800);
  windows.Clear();
  cs->UnequipSpecialItem(0xC00);
  EXPECT_TRUE(windows.chat.empty());
  EXPECT_EQ(cs->Items().inventory.Entries().size(), 1u);
  EXPECT_EQ(cs->GetSpecialEquipItem(9).index, 0);
}

TEST_F(Equipment, WornOrHeldItemLooksInTheInventoryFirst) {
  EXPECT_EQ(cs->FindWornOrHeldItem(0, 0x300).index, 0);
  cs->SetEquipItem(Worn(12, "1160", 0x300));
  cs->SetSpecialEquipItem(Worn(8, "19500", 0x400));
  EXPECT_EQ(cs->FindWornOrHeldItem(12, 0x300).index, 12);
  EXPECT_EQ(cs->FindWornOrHeldItem(8, 0x400).index, 8);
  cs->Items().inventory.Add(Item(12, "1160", 1));
  EXPECT_EQ(cs->FindWornOrHeldItem(12, 0x300).count, 1) << "the inventory's entry";
  // Not found: the last slot looked at, when something is worn there.
  EXPECT_EQ(cs->FindWornOrHeldItem(77, 0x400).index, 8);
  EXPECT_EQ(cs->FindWornOrHeldItem(77, 0x1).index, 0);
}

}  // namespace
