// Equip and unequip results, ammunition, the trade offers, entry marks, the
// buying store and the equipment queries.
#include "script/MsgStringTable.h"
#include "StateFakes.h"

using namespace statetest;
using W = state::StateWindow;

namespace {

// Feeds equip results, trade offers, marks and shop lists to the client state held in cs, then
// reads back the item and shop containers it changed. Effects outside those containers are checked
// through two recorders: windows keeps chat lines, sent window calls and info refreshes, while
// game keeps status icons. Each test starts from a new fixture, so none depends on another. Within
// a test the state builds up step by step, and windows.Clear() cuts off what earlier steps
// recorded.
class ItemOperations : public StateTest {
 protected:
  // Builds the expected chat line from the same item tables and message strings that cs holds,
  // display name first, so the tests fix the message number and not its wording.
  std::string ChatText(const ITEM_INSTANCE& item, int message) const {
    std::string name;
    item.GetDisplayName(cs->m_itemTables, name);
    return name + cs->MsgStrings().Text(message);
  }
};

TEST_F(ItemOperations, EquippingATwoHandedItem) {
  ITEM_INSTANCE sword = Item(12, "1160", 1);
  sword.type = 5;
  cs->Items().inventory.Add(sword, false);
  ITEM_INSTANCE result = sword;
  // Wear state is a bit mask in which bit n selects slot n: 0x300 has bits 8 and 9 set, so one
  // sword fills both slots.
  result.wearState = 0x300;
  // The stored records are not plain copies of the result: equipAttr goes in as 1 and is expected
  // as 2 in both slots.
  result.equipAttr = 1;
  EXPECT_TRUE(cs->OnEquipItem(result));
  for (int slot : {8, 9}) {
    EXPECT_EQ(cs->Items().equipSlots[slot].index, 12);
    EXPECT_EQ(cs->Items().equipSlots[slot].count, 1);
    EXPECT_EQ(cs->Items().equipSlots[slot].equipAttr, 2);
  }
  EXPECT_FALSE(cs->Items().inventory.Has(12));  // its count dropped from 1
  ASSERT_EQ(windows.chat.size(), 1u);
  EXPECT_EQ(windows.chat[0].text, ChatText(result, 170));
  EXPECT_EQ(windows.chat[0].colour, 0xC8FF00u);
  EXPECT_EQ(windows.chat[0].filter, 6);
  // Comparing whole vectors fixes the order as well as the content: the Equip window is told
  // first, then the parameter display, and nothing else is sent.
  EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{W::Equip, 106, 570}, {W::ItemParamChangeDisplay, 60, 0}}));
  EXPECT_TRUE(cs->IsEquippedIndex(12));
  EXPECT_TRUE(cs->IsItemIdEquipped(1160));
}

TEST_F(ItemOperations, EquippingAmmunitionTouchesNoSlot) {
  cs->Items().inventory.Add(Item(20, "1750", 500), false);
  ITEM_INSTANCE arrows = Item(20, "1750", 500);
  // 0x8000 marks ammunition. It stays in the inventory while in use, so the full stack of 500 must
  // remain there and every equip slot must stay empty.
  arrows.wearState = 0x8000;
  cs->OnEquipItem(arrows);
  for (const ITEM_INSTANCE& slot : cs->Items().equipSlots) EXPECT_EQ(slot.count, 0);
  EXPECT_EQ(cs->Items().inventory.Get(20).count, 500);
}

TEST_F(ItemOperations, EquippingACostumeGoesToTheSpecialSlots) {
  cs->Items().inventory.Add(Item(40, "19500", 1), false);
  ITEM_INSTANCE costume = Item(40, "19500", 1);
  // 0x1000 is bit 12, beyond the ten ordinary slots, and lands in special slot 0. The item still
  // leaves the inventory, and the id query has to search the special slots too.
  costume.wearState = 0x1000;
  cs->OnEquipItem(costume);
  EXPECT_EQ(cs->Items().specialEquipSlots[0].index, 40);
  EXPECT_EQ(cs->Items().equipSlots[0].count, 0);
  EXPECT_EQ(cs->Items().inventory.Count(), 0);
  EXPECT_TRUE(cs->IsItemIdEquipped(19500));
}

TEST_F(ItemOperations, UnequippingReturnsTheItemToTheInventory) {
  ITEM_INSTANCE shield = Item(15, "2101", 1);
  shield.wearState = 0x20;
  cs->OnEquipItem(shield);
  ASSERT_FALSE(cs->Items().inventory.Has(15));
  // Drops the chat line and window calls of the equip step; otherwise the counts below would
  // include them.
  windows.Clear();

  EXPECT_TRUE(cs->OnUnequipItem(0x20, 15));  // no inventory entry: appended
  ITEM_INSTANCE back = cs->Items().inventory.Get(15);
  EXPECT_EQ(back.count, 1);
  EXPECT_EQ(back.wearState, 0);
  EXPECT_EQ(cs->Items().equipSlots[5].count, 0);
  ASSERT_EQ(windows.chat.size(), 1u);
  EXPECT_EQ(windows.chat[0].text, ChatText(shield, 171));
  EXPECT_EQ(windows.chat[0].colour, 0x0000FFu);
  EXPECT_EQ(windows.infoRefreshes, 1);
  EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{W::Equip, 106, 570}, {W::ItemParamChangeDisplay, 60, 0}}));

  // An inventory entry of the same index takes the count and the marks.
  ITEM_INSTANCE pair = Item(16, "1160", 1);
  pair.wearState = 0x300;
  pair.newFlag = 1;
  cs->OnEquipItem(pair);
  ITEM_INSTANCE stale = Item(16, "1160", 2);
  // Puts a second record with index 16 straight into the entries, so the unequip finds a stack to
  // merge with. The worn pair sits in two slots but counts once: 2 + 1 = 3, not 4.
  cs->Items().inventory.Entries().push_back(stale);
  cs->OnUnequipItem(0x300, 16);
  EXPECT_EQ(cs->Items().inventory.Get(16).count, 3);
  EXPECT_EQ(cs->Items().inventory.Get(16).newFlag, 1);
  EXPECT_EQ(cs->Items().equipSlots[8].count, 0);
  EXPECT_EQ(cs->Items().equipSlots[9].count, 0);
}

TEST_F(ItemOperations, AmmunitionAndItsStatusIcon) {
  cs->SetEquippedAmmo(5);  // outside the game mode: no icon work
  EXPECT_TRUE(game.icons.empty());
  game.gameMode = true;
  cs->SetEquippedAmmo(5);
  // Repeating the call redraws the icon but does not add it again, hence one add and two redraws.
  // The call made outside the game mode counts towards neither.
  cs->SetEquippedAmmo(5);
  EXPECT_EQ(game.iconAdds, 1);
  EXPECT_EQ(game.iconRedraws, 2);
  EXPECT_EQ(cs->Items().ammoIndex, 5);

  cs->Items().inventory.Add(Item(5, "1750", 100), false);
  windows.Clear();
  // Unequipping ammunition resets the index to 0 and removes the icon. The stack never left the
  // inventory, so nothing is added back and it stays at 100.
  cs->OnUnequipItem(0x8000, 5);
  EXPECT_EQ(cs->Items().ammoIndex, 0);
  EXPECT_FALSE(game.icons.count(kAmmoStatusIcon));
  ASSERT_EQ(windows.chat.size(), 1u);
  EXPECT_EQ(cs->Items().inventory.Get(5).count, 100);

  // The swap set keeps its own ammunition index but shares the status icon with the normal set;
  // index 0 means none and takes the icon away.
  cs->SetSwapSetAmmo(9);
  EXPECT_EQ(cs->Items().swapSetAmmoIndex, 9);
  EXPECT_TRUE(game.icons.count(kAmmoStatusIcon));
  cs->SetSwapSetAmmo(0);
  EXPECT_FALSE(game.icons.count(kAmmoStatusIcon));
}

TEST_F(ItemOperations, SetItemReplacesRemovesOrAppends) {
  cs->Items().inventory.Set(Item(1, "501", 0), false);  // absent, count 0: appended anyway
  EXPECT_EQ(cs->Items().inventory.Count(), 1);
  cs->Items().inventory.Set(Item(1, "502", 4), true);
  EXPECT_EQ(cs->Items().inventory.Get(1).itemIdText, "502");
  // A count of 0 removes an entry that exists, unlike the absent case above. The two refreshes
  // match the two calls that pass true.
  cs->Items().inventory.Set(Item(1, "502", 0), true);
  EXPECT_EQ(cs->Items().inventory.Count(), 0);
  EXPECT_EQ(windows.infoRefreshes, 2);

  cs->SetEquipSlotRecord(10, Item(2, "1", 1));  // above 9: ignored
  cs->SetEquipSlotRecord(3, Item(2, "1", 1));
  cs->SetSpecialEquipSlotRecord(-1, Item(2, "1", 1));
  cs->SetSpecialEquipSlotRecord(9, Item(3, "1", 1));
  EXPECT_EQ(cs->Items().equipSlots[3].index, 2);
  EXPECT_EQ(cs->Items().specialEquipSlots[9].index, 3);
}

TEST_F(ItemOperations, TradeOffersHoldTenItems) {
  for (int i = 1; i <= 11; ++i) cs->Items().inventory.Add(Item(i, "501", 5), false);
  EXPECT_TRUE(cs->AddMyExchangeItem(Item(1, "501", 2)));
  // A second offer of the same index joins the first: the offer holds 2 + 1 = 3 and the inventory
  // keeps 5 - 3 = 2. It uses no new place, so the loop below can add nine more to reach ten.
  EXPECT_TRUE(cs->AddMyExchangeItem(Item(1, "501", 1)));
  EXPECT_EQ(cs->Items().inventory.Get(1).count, 2);
  EXPECT_EQ(cs->GetMyExchangeItem(0).count, 3);
  for (int i = 2; i <= 10; ++i) EXPECT_TRUE(cs->AddMyExchangeItem(Item(i, "501", 1)));
  EXPECT_TRUE(cs->IsMyExchangeOfferFull());
  // The full offer must be detected before anything is taken from the inventory, or the refused
  // item would lose a piece.
  EXPECT_FALSE(cs->AddMyExchangeItem(Item(11, "501", 1)));
  EXPECT_EQ(cs->Items().inventory.Get(11).count, 5);  // untouched
  EXPECT_TRUE(cs->IsInMyExchangeOffer(10));
  EXPECT_FALSE(cs->IsInMyExchangeOffer(11));

  for (int i = 0; i < 11; ++i) cs->AddPartnerExchangeItem(Item(100 + i, "601", 1));
  EXPECT_EQ(cs->GetPartnerExchangeItem(9).index, 109);  // the eleventh is dropped
}

TEST_F(ItemOperations, EntryMarks) {
  ITEM_INSTANCE held = Item(1, "501", 1);
  held.newFlag = 1;
  cs->Items().inventory.Add(held, false);
  ITEM_INSTANCE other = Item(2, "502", 1);
  other.newFlag = 2;
  cs->Items().inventory.Add(other, false);
  cs->Items().cart.Add(Item(3, "503", 1));
  cs->Items().inventory.Mark(1);
  cs->Items().cart.Mark(3);
  // Storage has no entry 9, yet the call still refreshes, giving three in all. Unmark on the same
  // index returns null, so callers must test the pointer.
  cs->Items().storage.Mark(9);
  EXPECT_EQ(windows.infoRefreshes, 3);
  EXPECT_EQ(cs->Items().inventory.Get(1).sourceFlag, 1);
  ITEM_INSTANCE* cart = cs->Items().cart.Unmark(3);
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->sourceFlag, 0);
  EXPECT_EQ(cs->Items().storage.Unmark(9), nullptr);
  cs->Items().inventory.Unmark(1);
  EXPECT_EQ(cs->Items().inventory.Get(1).sourceFlag, 0);
  cs->Items().inventory.ClearNewMarks();
  EXPECT_EQ(cs->Items().inventory.Get(1).newFlag, 0);
  EXPECT_EQ(cs->Items().inventory.Get(2).newFlag, 2);  // only the mark 1 is cleared
}

TEST_F(ItemOperations, BuyingStoreSellables) {
  cs->Shops().buyingStoreItemIds = {501, 502, 503, 504};
  cs->Items().inventory.Add(Item(1, "501", 5), false);
  cs->Items().inventory.Add(Item(2, "502", 5), false);
  cs->Items().inventory.Add(Item(3, "503", 5), false);
  cs->Items().inventory.Add(Item(4, "504", 5), false);
  cs->Items().inventory.Add(Item(5, "999", 5), false);  // not wanted by any buying store
  // The leading zero is deliberate input: ids compare as numbers, so "0501" matches the
  // inventory's "501".
  ITEM_INSTANCE wants = Item(0, "0501", 10);
  wants.price = 120;
  cs->Shops().otherShopItems.Add(wants);
  ITEM_INSTANCE noPrice = Item(1, "502", 10);
  noPrice.price = -1;
  cs->Shops().otherShopItems.Add(noPrice);
  ITEM_INSTANCE swapped = Item(2, "504", 10);
  swapped.price = 50;
  cs->Shops().otherShopItems.Add(swapped);
  cs->Items().swapSet[0].index = 4;  // the 504 in the inventory is part of the swap set

  // Candidates need only a wanted id, so four of the five entries pass, including the unpriced one
  // and the swap set one.
  cs->CollectBuyingStoreCandidates();
  EXPECT_EQ(cs->Shops().shopSetupItems.Count(), 4);
  // Sellables also need a price from the other shop: 502 has -1, 503 is not listed there and 504
  // belongs to the swap set, which leaves 501. Its price of 120 is written to both price fields.
  cs->CollectBuyingStoreSellables();
  ASSERT_EQ(cs->Shops().shopSetupItems.Count(), 1);
  EXPECT_EQ(cs->Shops().shopSetupItems.At(0).index, 1);
  EXPECT_EQ(cs->Shops().shopSetupItems.At(0).price, 120);
  EXPECT_EQ(cs->Shops().shopSetupItems.At(0).secondPrice, 120);
  EXPECT_EQ(cs->Shops().OtherShopPrice(501), 120);
  EXPECT_EQ(cs->Shops().OtherShopPrice(777), -1);
  EXPECT_TRUE(cs->IsBuyingStoreItemId(503));

  // The result replaces the previous list and follows the order of the request. 77 matches no
  // inventory entry and is skipped, while 3 is taken although it was not sellable above.
  const uint16_t indexes[] = {3, 77, 1};
  cs->CollectBuyingStoreItemsByIndex(indexes);
  ASSERT_EQ(cs->Shops().shopSetupItems.Count(), 2);
  EXPECT_EQ(cs->Shops().shopSetupItems.At(0).index, 3);
  EXPECT_EQ(cs->Shops().shopSetupItems.At(1).index, 1);

  cs->Shops().AddBuyingStoreItem(Item(1, "501", 1), false, 0);
  cs->Shops().AddBuyingStoreItem(Item(2, "502", 1), false, 0);
  // The first argument is a position from 0, not an item index: 1 means the second entry, item
  // 502. The price set below is stored in secondPrice.
  cs->Shops().SetBuyingStoreEntryCount(1, 30);
  cs->Shops().SetBuyingStoreEntryPrice(1, 900);
  cs->Shops().SetBuyingStoreEntryCount(2, 30);  // past the end: nothing
  EXPECT_EQ(cs->Shops().buyingStoreItems.At(1).count, 30);
  EXPECT_EQ(cs->Shops().buyingStoreItems.At(1).secondPrice, 900);
}

TEST_F(ItemOperations, EquipmentQueries) {
  ITEM_INSTANCE helm = Item(7, "2220", 1);
  helm.wearState = 0x100;
  helm.refine = 4;
  cs->SetEquipItem(helm);
  EXPECT_TRUE(cs->IsItemIdEquippedRefined(2220, 4));
  EXPECT_FALSE(cs->IsItemIdEquippedRefined(2220, 5));
  // ammoIndex is 0 when no ammunition is in use, so index 0 must not count as equipped.
  EXPECT_FALSE(cs->IsEquippedIndex(0));
  EXPECT_TRUE(cs->IsEquippedIndex(7));
  cs->Items().inventory.Add(Item(9, "1750", 10), false);
  // Ammunition is known only by its index, so the id queries reach 1750 through inventory entry 9.
  cs->Items().ammoIndex = 9;
  EXPECT_TRUE(cs->IsEquippedIndex(9));
  EXPECT_TRUE(cs->IsItemIdEquippedRefined(1750, 10));  // the ammunition has no refine test
  EXPECT_FALSE(cs->IsItemIdEquipped(1751));
  EXPECT_FALSE(cs->Shops().npcShopItems.Has(3));
  cs->Shops().myShopItems.Add(Item(3, "1", 1));
  // Has looks for the entry index, here 3, whereas HasId looks for the numeric item id.
  EXPECT_TRUE(cs->Shops().myShopItems.Has(3));
  EXPECT_FALSE(cs->Items().cart.HasId(1));
}

}  // namespace
