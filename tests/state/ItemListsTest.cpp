// The item lists: merging and subtracting over the three keys (index, id text,
// decimal item id), unlimited counts, the bounded sale picks, lookups, totals
// and the windows each list refreshes.
#include <functional>

#include "StateFakes.h"

using namespace statetest;

namespace {

enum class Key { Index, IdText, ItemId };

struct ListCase {
  const char* name;
  ItemList state::ClientItemLists::*list;
  Key key;
  std::function<void(CClientState&, ITEM_INSTANCE&)> op;
};

std::ostream& operator<<(std::ostream& out, const ListCase& c) { return out << c.name; }

// A record that matches an entry {index 7, id "501"} by the key, and one that
// does not.
ITEM_INSTANCE Matching(Key key, int32_t count) {
  switch (key) {
    case Key::Index: return Item(7, "999", count);
    case Key::IdText: return Item(8, "501", count);
    case Key::ItemId: return Item(8, "0501", count);
  }
  return {};
}
ITEM_INSTANCE NotMatching(Key key, int32_t count) {
  switch (key) {
    case Key::Index: return Item(8, "501", count);
    case Key::IdText: return Item(7, "0501", count);  // the id text is compared byte for byte
    case Key::ItemId: return Item(7, "502", count);
  }
  return {};
}

using CS = CClientState;

const ListCase kAddCases[] = {
    {"inventory", &state::ClientItemLists::inventory, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.AddInventoryItem(r, false); }},
    {"cart", &state::ClientItemLists::cart, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.AddCartItem(r); }},
    {"storage", &state::ClientItemLists::storage, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.AddStorageItem(r, false); }},
    {"my shop", &state::ClientItemLists::myShopItems, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.AddMyShopItem(r); }},
    {"other shop", &state::ClientItemLists::otherShopItems, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.AddOtherShopItem(r); }},
    {"shop purchase", &state::ClientItemLists::shopPurchaseItems, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) { s.AddShopPurchaseItem(r); }},
    {"shop setup", &state::ClientItemLists::shopSetupItems, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.AddShopSetupItem(r, 0, 0); }},
    {"buying store", &state::ClientItemLists::buyingStoreItems, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) { s.AddBuyingStoreItem(r, false, 0); }},
    {"npc shop", &state::ClientItemLists::npcShopItems, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.MergeNpcShopItem(r); }},
    {"npc shop by id text", &state::ClientItemLists::npcShopItems, Key::IdText,
     [](CS& s, ITEM_INSTANCE& r) { s.MergeNpcShopItemById(r); }},
    {"purchase", &state::ClientItemLists::npcPurchaseItems, Key::IdText, [](CS& s, ITEM_INSTANCE& r) { s.AddPurchaseItem(r); }},
    {"purchase by key, with index", &state::ClientItemLists::npcPurchaseItems, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) {
       r.hasIndex = 1;
       s.AddPurchaseItemByKey(r);
     }},
    {"purchase by key, without index", &state::ClientItemLists::npcPurchaseItems, Key::IdText,
     [](CS& s, ITEM_INSTANCE& r) {
       r.hasIndex = 0;
       s.AddPurchaseItemByKey(r);
     }},
};

const ListCase kSubtractCases[] = {
    {"inventory", &state::ClientItemLists::inventory, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) { s.RemoveInventoryItemCount(r.index, r.count); }},
    {"cart", &state::ClientItemLists::cart, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.RemoveCartItemCount(r); }},
    {"storage", &state::ClientItemLists::storage, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.RemoveStorageItemCount(r); }},
    {"my shop", &state::ClientItemLists::myShopItems, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.RemoveMyShopItemCount(r); }},
    {"my shop by item id", &state::ClientItemLists::myShopItems, Key::ItemId,
     [](CS& s, ITEM_INSTANCE& r) { s.RemoveMyShopItemCountById(r); }},
    {"shop purchase", &state::ClientItemLists::shopPurchaseItems, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) { s.RemoveShopPurchaseItemCount(r); }},
    {"shop setup", &state::ClientItemLists::shopSetupItems, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.RemoveShopSetupItem(r, 0, 0); }},
    {"buying store", &state::ClientItemLists::buyingStoreItems, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) { s.RemoveBuyingStoreItem(r, false); }},
    {"npc shop", &state::ClientItemLists::npcShopItems, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.RemoveNpcShopItemCount(r); }},
    {"npc shop by item id", &state::ClientItemLists::npcShopItems, Key::ItemId,
     [](CS& s, ITEM_INSTANCE& r) { s.RemoveNpcShopItemCountById(r); }},
    {"npc shop for sale", &state::ClientItemLists::npcShopItems, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) { s.RemoveNpcShopItemCountForSell(r); }},
    {"purchase", &state::ClientItemLists::npcPurchaseItems, Key::IdText, [](CS& s, ITEM_INSTANCE& r) { s.RemovePurchaseItem(r); }},
    {"purchase by key, with index", &state::ClientItemLists::npcPurchaseItems, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) {
       r.hasIndex = 1;
       s.RemovePurchaseItemByKey(r);
     }},
    {"sell picks", &state::ClientItemLists::npcSellItems, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.RemoveSellItemCount(r); }},
};

class ItemListMerge : public StateTest, public ::testing::WithParamInterface<ListCase> {};
class ItemListSubtract : public StateTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ItemListMerge, MergesByItsKeyAndAppendsOtherwise) {
  const ListCase& c = GetParam();
  ItemList& list = cs->m_items.*c.list;
  ITEM_INSTANCE first = Item(7, "501", 2);
  first.refine = 4;
  c.op(*cs, first);
  ITEM_INSTANCE same = Matching(c.key, 3);
  c.op(*cs, same);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().count, 5);
  EXPECT_EQ(list.front().index, 7);              // the entry keeps its own fields
  EXPECT_EQ(list.front().itemIdText, "501");
  EXPECT_EQ(list.front().refine, 4);

  ITEM_INSTANCE other = NotMatching(c.key, 1);
  c.op(*cs, other);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.back().count, 1);
  EXPECT_EQ(list.front().count, 5);
}

TEST_P(ItemListSubtract, SubtractsByItsKeyAndRemovesAtZero) {
  const ListCase& c = GetParam();
  ItemList& list = cs->m_items.*c.list;
  list.push_back(Item(7, "501", 5));
  list.push_back(Item(9, "777", 1));

  ITEM_INSTANCE miss = NotMatching(c.key, 2);
  c.op(*cs, miss);
  EXPECT_EQ(list.front().count, 5);

  ITEM_INSTANCE part = Matching(c.key, 2);
  c.op(*cs, part);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.front().count, 3);

  ITEM_INSTANCE rest = Matching(c.key, 3);
  c.op(*cs, rest);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().index, 9);
  EXPECT_EQ(list.front().count, 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, ItemListMerge, ::testing::ValuesIn(kAddCases));
INSTANTIATE_TEST_SUITE_P(Lists, ItemListSubtract, ::testing::ValuesIn(kSubtractCases));

class ItemLists : public StateTest {};

TEST_F(ItemLists, UnlimitedNpcShopCountsSurviveMergesAndSubtractions) {
  cs->m_items.npcShopItems.push_back(Item(3, "601", -1));
  cs->MergeNpcShopItem(Item(3, "601", 4));
  cs->MergeNpcShopItemById(Item(5, "601", 4));
  cs->RemoveNpcShopItemCount(Item(3, "601", 9));
  cs->RemoveNpcShopItemCountById(Item(5, "0601", 9));
  ASSERT_EQ(cs->GetNpcShopCount(), 1);
  EXPECT_EQ(cs->GetNpcShopItemAmount(3), -1);
  // The sale path has no such rule.
  cs->RemoveNpcShopItemCountForSell(Item(3, "601", 1));
  EXPECT_EQ(cs->GetNpcShopCount(), 0);
}

TEST_F(ItemLists, InventoryMergeTakesTheNewMarksAndRefreshesWhenAsked) {
  ITEM_INSTANCE held = Item(4, "1201", 1);
  held.newFlag = 1;
  held.tabFlag = 0;
  held.refine = 7;
  EXPECT_TRUE(cs->AddInventoryItem(held, false));
  EXPECT_EQ(windows.infoRefreshes, 0);
  ITEM_INSTANCE more = Item(4, "1201", 2);
  more.newFlag = 0;
  more.tabFlag = 3;
  more.refine = 0;
  EXPECT_FALSE(cs->AddInventoryItem(more, true));
  EXPECT_EQ(windows.infoRefreshes, 1);
  ITEM_INSTANCE entry = cs->GetInventoryItem(4);
  EXPECT_EQ(entry.count, 3);
  EXPECT_EQ(entry.newFlag, 0);
  EXPECT_EQ(entry.tabFlag, 3);
  EXPECT_EQ(entry.refine, 7);
}

TEST_F(ItemLists, CountsStopAtTheirLimitsInsteadOfWrapping) {
  cs->AddCartItem(Item(1, "501", 2'000'000'000));
  cs->AddCartItem(Item(1, "501", 2'000'000'000));
  EXPECT_EQ(cs->GetCartItemAmount(1), INT32_MAX);
}

TEST_F(ItemLists, RemovingFromTheInventoryClearsTheSourceMarkAndAlwaysRefreshes) {
  ITEM_INSTANCE held = Item(2, "909", 5);
  held.sourceFlag = 1;
  cs->AddInventoryItem(held, false);
  cs->RemoveInventoryItemCount(2, 1);
  EXPECT_EQ(cs->GetInventoryItem(2).sourceFlag, 0);
  EXPECT_EQ(cs->GetInventoryItem(2).count, 4);
  cs->RemoveInventoryItemCount(2, 4);
  EXPECT_EQ(cs->GetInventoryItem(2).index, 0);  // the empty record
  cs->RemoveInventoryItemCount(99, 1);
  EXPECT_EQ(windows.infoRefreshes, 3);
}

TEST_F(ItemLists, SalePicksNeverExceedWhatTheInventoryHolds) {
  cs->AddInventoryItem(Item(6, "512", 3), false);
  cs->AddSellItem(Item(6, "512", 5));
  EXPECT_EQ(cs->GetSellCount(), 0);
  cs->AddSellItem(Item(6, "512", 2));
  cs->AddSellItem(Item(6, "512", 1));
  EXPECT_EQ(cs->GetSellItemAmount(6), 3);
  cs->AddSellItem(Item(6, "512", 2));
  EXPECT_EQ(cs->GetSellItemAmount(6), 3);
  cs->AddSellItem(Item(8, "512", 1));  // not in the inventory
  EXPECT_EQ(cs->GetSellCount(), 1);
  EXPECT_TRUE(cs->HasEnoughForSale());
  cs->RemoveInventoryItemCount(6, 1);
  EXPECT_FALSE(cs->HasEnoughForSale());
}

TEST_F(ItemLists, ListsRefreshTheirWindows) {
  cs->AddCartItem(Item(1, "501", 1));
  cs->RemoveCartItemCount(Item(5, "501", 1));  // missing: still refreshed, false
  cs->AddStorageItem(Item(1, "501", 1), true);
  cs->AddStorageItem(Item(1, "501", 1), false);
  cs->AddShopSetupItem(Item(1, "501", 1), 1, 1);
  cs->AddShopSetupItem(Item(1, "501", 1), 2, 1);
  cs->AddShopSetupItem(Item(1, "501", 1), 7, 1);
  cs->AddShopSetupItem(Item(1, "501", 1), 7, 0);
  using W = StateWindow;
  EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{W::Cart, 23, 0},
                                                   {W::Cart, 23, 0},
                                                   {W::Storage, 23, 0},
                                                   {W::MirrorSecond, 23, 0},
                                                   {W::MirrorThird, 23, 0},
                                                   {W::MirrorFirst, 23, 0}}));
  // A closed window is skipped silently.
  windows.open.erase(W::Cart);
  windows.sent.clear();
  cs->AddCartItem(Item(1, "501", 1));
  EXPECT_TRUE(windows.sent.empty());
}

TEST_F(ItemLists, BuyingStoreMergesRefusalsAndPositions) {
  using W = StateWindow;
  EXPECT_TRUE(cs->AddBuyingStoreItem(Item(1, "501", 2), true, 1));
  EXPECT_FALSE(cs->AddBuyingStoreItem(Item(1, "501", 5), true, 1));  // no merge: untouched
  EXPECT_EQ(cs->GetBuyingStoreItemAmount(1), 2);
  EXPECT_TRUE(cs->AddBuyingStoreItem(Item(2, "502", 1), false, 1));
  EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{W::ShopMakeSecond, 23, 0}, {W::ShopMakeFirst, 23, 0}}));
  windows.sent.clear();
  // Removing the second entry names its 1-based position.
  EXPECT_TRUE(cs->RemoveBuyingStoreItem(Item(2, "502", 1), false));
  EXPECT_TRUE(cs->RemoveBuyingStoreItem(Item(1, "501", 1), false));
  EXPECT_FALSE(cs->RemoveBuyingStoreItem(Item(9, "501", 1), true));
  EXPECT_TRUE(cs->RemoveBuyingStoreItem(Item(1, "501", 0), true));
  EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{W::ShopMakeFirst, 23, 2},
                                                   {W::ShopMakeFirst, 23, 0},
                                                   {W::ShopMakeSecond, 23, 0},
                                                   {W::ShopMakeSecond, 23, 0}}));
  EXPECT_EQ(cs->GetBuyingStoreCount(), 0);
}

TEST_F(ItemLists, StorageIsNotFilledFromReplayedPacketsWhileTheReplayFlagIsClear) {
  replay.playingBack = true;
  replay.storageFlag = false;
  EXPECT_TRUE(cs->AddStorageItem(Item(1, "501", 1), true));
  EXPECT_EQ(cs->GetStorageCount(), 0);
  replay.storageFlag = true;
  EXPECT_TRUE(cs->AddStorageItem(Item(1, "501", 1), true));
  EXPECT_EQ(cs->GetStorageCount(), 1);
}

TEST_F(ItemLists, NpcShopEntriesFromCompactRecords) {
  SIMPLE_ITEM_ENTRY goods;
  goods.index = 4;
  goods.price = 100;
  goods.secondPrice = 90;
  goods.type = 5;
  std::strcpy(goods.itemIdText, "0501");
  goods.location = 2;
  goods.lookId = 33;
  cs->AddNpcShopItem(goods, false);
  ITEM_INSTANCE sold = cs->GetNpcShopItemAt(0);
  EXPECT_EQ(sold.itemIdText, "501");
  EXPECT_EQ(sold.secondPrice, 90);
  EXPECT_EQ(sold.location, 2);
  EXPECT_EQ(sold.lookId, 33);
  EXPECT_EQ(sold.refine, 0);

  // Offering an inventory item: the held record with the shop's prices over it.
  ITEM_INSTANCE held = Item(4, "0777", 3);
  held.refine = 5;
  cs->AddInventoryItem(held, false);
  std::strcpy(goods.itemIdText, "0777");
  cs->AddNpcShopItem(goods, true);
  ITEM_INSTANCE offered = cs->GetNpcShopItemAt(1);
  EXPECT_EQ(offered.itemIdText, "777");
  EXPECT_EQ(offered.refine, 5);
  EXPECT_EQ(offered.count, 3);
  EXPECT_EQ(offered.price, 100);
  goods.index = 40;  // not held: nothing offered
  cs->AddNpcShopItem(goods, true);
  EXPECT_EQ(cs->GetNpcShopCount(), 2);

  cs->AddNpcShopItemWithCount(goods, 12, 250);
  EXPECT_EQ(cs->GetNpcShopItemAt(2).count, 12);
  EXPECT_EQ(cs->GetNpcShopItemWeight(Item(40, "", 0)), 250);
}

TEST_F(ItemLists, ShopSetupLookupNeverMatchesFiveOptions) {
  ITEM_INSTANCE item = Item(1, "1101", 1);
  item.cards[2] = 4001;
  item.refine = 3;
  item.optionCount = 2;
  item.SetOption(0x00050001, 0, 0);
  item.SetOption(0x00060002, 1, 1);
  cs->m_items.shopSetupItems.push_back(item);

  ITEM_INSTANCE probe = item;
  probe.index = 99;
  probe.count = 40;
  ITEM_INSTANCE found;
  EXPECT_TRUE(cs->FindShopSetupItem(probe, &found));
  EXPECT_EQ(found.index, 1);
  probe.options[1].parameter = 2;
  EXPECT_FALSE(cs->FindShopSetupItem(probe, &found));
  EXPECT_EQ(found.index, 0);
  probe = item;
  probe.cards[2] = 4002;
  EXPECT_FALSE(cs->FindShopSetupItem(probe, nullptr));

  cs->m_items.shopSetupItems.front().optionCount = 5;
  probe = cs->m_items.shopSetupItems.front();
  EXPECT_FALSE(cs->FindShopSetupItem(probe, &found));
}

TEST_F(ItemLists, LookupsHandOutCopiesOrTheEmptyRecord) {
  cs->AddInventoryItem(Item(3, "501", 1), false);
  cs->AddInventoryItem(Item(4, "0501", 2), false);
  ITEM_INSTANCE unidentified = Item(5, "501", 4);
  unidentified.identified = 0;
  cs->AddInventoryItem(unidentified, false);
  EXPECT_EQ(cs->GetInventoryItem(12).index, 0);
  EXPECT_EQ(cs->GetInventoryItemAt(-1).index, 0);
  EXPECT_EQ(cs->GetInventoryItemAt(3).index, 0);
  EXPECT_EQ(cs->GetInventoryItemAt(2).index, 5);
  EXPECT_EQ(cs->FindInventoryIndexById(501), 3);
  EXPECT_EQ(cs->FindInventoryIndexById(502), 0xFFFF);
  EXPECT_EQ(cs->CollectInventoryIndicesById(501, false), (std::vector<int32_t>{3, 4, 5}));
  EXPECT_EQ(cs->CollectInventoryIndicesById(501, true), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(cs->GetInventoryItemTotal(501), 7);
  EXPECT_EQ(cs->FindInventoryItemById(501, false).index, 3);

  ITEM_INSTANCE copy = cs->GetInventoryItem(3);
  copy.count = 50;
  EXPECT_EQ(cs->GetInventoryItem(3).count, 1);

  cs->ClearCashShopTab(11);
  cs->ClearCashShopTab(-1);
  cs->m_cashShopTabs[10].push_back(Item(1, "12000", 1));
  EXPECT_EQ(cs->GetCashShopTabCount(11), 0);
  EXPECT_EQ(cs->GetCashShopTabCount(10), 1);
  EXPECT_EQ(cs->GetCashShopTabItemAt(11, 0).index, 0);
  EXPECT_TRUE(cs->CashShopTab10HasItemId(12000));
  cs->ClearCashShopTab(10);
  EXPECT_TRUE(cs->AreCashShopTabsEmpty());
  EXPECT_EQ(cs->GetMyExchangeItem(10).index, 0);
}

TEST_F(ItemLists, PurchaseTotalsDoNotWrap) {
  // A weight of 1000 (100.0) for 100 pieces is 100000, which a 16-bit sum
  // would show as 34464; a weight above 32767 is the unsigned value.
  ITEM_INSTANCE shop = Item(1, "501", -1);
  shop.weight = 1000;
  cs->AppendNpcShopItem(shop);
  ITEM_INSTANCE heavy = Item(2, "502", -1);
  heavy.weight = static_cast<int16_t>(40000);
  cs->AppendNpcShopItem(heavy);
  ITEM_INSTANCE pick = Item(1, "501", 100);
  pick.secondPrice = 30'000'000;
  cs->AddPurchaseItem(pick);
  ITEM_INSTANCE pick2 = Item(2, "502", 1);
  pick2.secondPrice = 1;
  cs->AddPurchaseItem(pick2);
  EXPECT_EQ(cs->GetPurchaseTotalWeightById(), 100000 + 40000);
  EXPECT_EQ(cs->GetPurchaseTotalWeight(), 100000 + 40000);
  // 3,000,000,001 does not fit 32 bits: held at the limit, never negative.
  EXPECT_EQ(cs->GetPurchaseTotalPrice(), INT32_MAX);
  // A purchase entry without an NPC-shop entry weighs nothing.
  cs->AddPurchaseItem(Item(3, "503", 9));
  EXPECT_EQ(cs->GetPurchaseTotalWeight(), 140000);

  ITEM_INSTANCE a = Item(1, "501", 3);
  a.secondPrice = 2'000'000'000;
  cs->AddShopPurchaseItem(a);
  EXPECT_EQ(cs->GetShopPurchaseTotalPrice(), 6'000'000'000LL);
}

TEST_F(ItemLists, InventoryIsSplitByTypeBeforeANewList) {
  for (int type : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 19}) {
    ITEM_INSTANCE item = Item(100 + type, "501", 1);
    item.type = type;
    cs->m_items.inventory.push_back(item);
  }
  cs->RemoveNormalItems();
  std::vector<int32_t> left;
  for (const ITEM_INSTANCE& item : cs->m_items.inventory) left.push_back(item.type);
  EXPECT_EQ(left, (std::vector<int32_t>{4, 5, 8, 9, 11, 15}));
  cs->RemoveEquipItems();
  EXPECT_EQ(cs->GetInventoryCount(), 0);
  EXPECT_EQ(windows.infoRefreshes, 2);
}

TEST_F(ItemLists, CopiesAndClearsBetweenLists) {
  cs->AddCartItem(Item(1, "501", 1));
  cs->AddCartItem(Item(2, "502", 2));
  cs->m_items.shopSetupItems.push_back(Item(9, "999", 9));
  cs->CopyCartToShopSetup();
  EXPECT_EQ(cs->GetShopSetupCount(), 2);
  EXPECT_EQ(cs->GetShopSetupItemAt(1).count, 2);

  cs->AddShopPurchaseItem(Item(5, "505", 5));
  cs->SnapshotShopPurchase();
  cs->ClearOtherShop();
  EXPECT_EQ(cs->GetShopPurchaseSentItem(5).count, 5);
  EXPECT_EQ(cs->GetShopPurchaseCount(), 0);

  ITEM_INSTANCE traded = Item(3, "503", 2);
  traded.refine = 9;
  cs->m_myExchangeOffer[0] = traded;
  cs->m_myExchangeMoney = 500;
  cs->ClearMyExchangeOffer();
  EXPECT_EQ(cs->m_myExchangeMoney, 0);
  EXPECT_EQ(cs->m_myExchangeOffer[0].count, 0);
  EXPECT_EQ(cs->m_myExchangeOffer[0].refine, 9);  // only the count is cleared

  ITEM_INSTANCE mine = Item(4, "0504", 3);
  cs->AddMyShopItem(mine);
  ITEM_INSTANCE sold = Item(4, "", 1);
  cs->RemoveMyShopItemCount(sold);
  EXPECT_EQ(sold.itemIdText, "0504");  // the caller learns which item it was
}

}  // namespace
