// The item lists: merging and subtracting over the three keys (index, id text,
// decimal item id), unlimited counts, the bounded sale picks, lookups, totals
// and the windows each list refreshes.
#include <functional>

#include "StateFakes.h"

using namespace statetest;

namespace {

// The key a table row expects its operation to match by. ItemKey::IndexOrIdText has no counterpart
// here, because its rows settle hasIndex first and then expect plain Index or plain IdText.
enum class Key { Index, IdText, ItemId };

using state::ItemKey;
using state::ItemListRecord;
using ListOf = ItemListRecord& (*)(CClientState&);

// Turns a pointer to member into a plain function of type ListOf. The tables are namespace-scope
// constants that exist before a test has a client state, so a row can't hold a reference to a list
// and has to look it up in the state it is handed.
template <ItemListRecord state::ItemsRecord::*List>
ItemListRecord& ItemsList(CClientState& s) {
  return s.Items().*List;
}
// A pointer to member is tied to its class, so the lists of ShopsRecord need this second template.
template <ItemListRecord state::ShopsRecord::*List>
ItemListRecord& ShopsList(CClientState& s) {
  return s.Shops().*List;
}

// One row of the merge or subtraction table: op changes the state, and list tells the test where
// to look for the result. op takes its record by mutable reference because some rows set hasIndex
// on it and TakeCount writes into it.
struct ListCase {
  const char* name;
  ListOf list;
  Key key;
  std::function<void(CClientState&, ITEM_INSTANCE&)> op;
};

// googletest prints a failing parameter through this operator, so the report shows the row's name
// instead of the raw bytes of the struct. It has to stay in the namespace of ListCase to be found.
std::ostream& operator<<(std::ostream& out, const ListCase& c) { return out << c.name; }

// A record that matches an entry {index 7, id "501"} by the key, and one that
// does not.
ITEM_INSTANCE Matching(Key key, int32_t count) {
  // Each record agrees with the entry in the tested key and differs in the others, so an operation
  // using the wrong key fails. For ItemId the index is 8 and the text "0501" is not "501", yet
  // both texts read as the number 501.
  switch (key) {
    case Key::Index: return Item(7, "999", count);
    case Key::IdText: return Item(8, "501", count);
    case Key::ItemId: return Item(8, "0501", count);
  }
  // Reached just for a value outside the enumeration; it gives every path a return value.
  return {};
}
ITEM_INSTANCE NotMatching(Key key, int32_t count) {
  // These are near misses: the record shares a field with the entry {7, "501"} that the tested key
  // must ignore. The Index row, for example, has the same id text but index 8, so a match by text
  // would wrongly merge it.
  switch (key) {
    case Key::Index: return Item(8, "501", count);
    case Key::IdText: return Item(7, "0501", count);  // the id text is compared byte for byte
    case Key::ItemId: return Item(7, "502", count);
  }
  return {};
}

using CS = CClientState;

// A list appears in several rows when it can be merged by more than one key. Where Add has a
// refresh argument it is false here, as these rows are about entries and not about windows.
const ListCase kAddCases[] = {
    {"inventory", ItemsList<&state::ItemsRecord::inventory>, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.Items().inventory.Add(r, false); }},
    {"cart", ItemsList<&state::ItemsRecord::cart>, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.Items().cart.Add(r); }},
    {"storage", ItemsList<&state::ItemsRecord::storage>, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.Items().storage.Add(r, false); }},
    {"my shop", ShopsList<&state::ShopsRecord::myShopItems>, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.Shops().myShopItems.Add(r); }},
    {"other shop", ShopsList<&state::ShopsRecord::otherShopItems>, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.Shops().otherShopItems.Add(r); }},
    {"shop purchase", ShopsList<&state::ShopsRecord::shopPurchaseItems>, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) { s.Shops().shopPurchaseItems.Add(r); }},
    {"shop setup", ShopsList<&state::ShopsRecord::shopSetupItems>, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.Shops().AddShopSetupItem(r, 0, 0); }},
    {"buying store", ShopsList<&state::ShopsRecord::buyingStoreItems>, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) { s.Shops().AddBuyingStoreItem(r, false, 0); }},
    {"npc shop", ShopsList<&state::ShopsRecord::npcShopItems>, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.Shops().npcShopItems.Add(r); }},
    {"npc shop by id text", ShopsList<&state::ShopsRecord::npcShopItems>, Key::IdText,
     [](CS& s, ITEM_INSTANCE& r) { s.Shops().npcShopItems.Add(state::ItemKey::IdText, r); }},
    {"purchase", ShopsList<&state::ShopsRecord::npcPurchaseItems>, Key::IdText, [](CS& s, ITEM_INSTANCE& r) { s.Shops().npcPurchaseItems.Add(r); }},
    {"purchase by key, with index", ShopsList<&state::ShopsRecord::npcPurchaseItems>, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) {
       // With hasIndex set, the combined key compares the index alone. The matching record {7,
       // "999"} must merge although its text differs, and the near miss {8, "501"} must not merge
       // although its text is equal.
       r.hasIndex = 1;
       s.Shops().npcPurchaseItems.Add(state::ItemKey::IndexOrIdText, r);
     }},
    {"purchase by key, without index", ShopsList<&state::ShopsRecord::npcPurchaseItems>, Key::IdText,
     [](CS& s, ITEM_INSTANCE& r) {
       // Without hasIndex the same key falls back to the id text: {8, "501"} merges into the entry
       // of index 7, and {7, "0501"} is appended.
       r.hasIndex = 0;
       s.Shops().npcPurchaseItems.Add(state::ItemKey::IndexOrIdText, r);
     }},
};

// The subtraction calls differ in shape: the inventory takes an index and a count, most others a
// record. Rows with ItemId check that "0501" is taken from the entry stored as "501".
const ListCase kSubtractCases[] = {
    {"inventory", ItemsList<&state::ItemsRecord::inventory>, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) { s.Items().inventory.RemoveCount(r.index, r.count); }},
    {"cart", ItemsList<&state::ItemsRecord::cart>, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.Items().cart.RemoveCount(r); }},
    {"storage", ItemsList<&state::ItemsRecord::storage>, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.Items().storage.RemoveCount(r); }},
    {"my shop", ShopsList<&state::ShopsRecord::myShopItems>, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.Shops().myShopItems.TakeCount(state::ItemKey::Index, r); }},
    {"my shop by item id", ShopsList<&state::ShopsRecord::myShopItems>, Key::ItemId,
     [](CS& s, ITEM_INSTANCE& r) { s.Shops().myShopItems.TakeCount(state::ItemKey::ItemId, r); }},
    {"shop purchase", ShopsList<&state::ShopsRecord::shopPurchaseItems>, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) { s.Shops().shopPurchaseItems.RemoveCount(r); }},
    {"shop setup", ShopsList<&state::ShopsRecord::shopSetupItems>, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.Shops().RemoveShopSetupItem(r, 0, 0); }},
    {"buying store", ShopsList<&state::ShopsRecord::buyingStoreItems>, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) { s.Shops().RemoveBuyingStoreItem(r, false); }},
    {"npc shop", ShopsList<&state::ShopsRecord::npcShopItems>, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.Shops().npcShopItems.RemoveCount(r); }},
    {"npc shop by item id", ShopsList<&state::ShopsRecord::npcShopItems>, Key::ItemId,
     [](CS& s, ITEM_INSTANCE& r) { s.Shops().npcShopItems.RemoveCount(state::ItemKey::ItemId, r); }},
    {"purchase", ShopsList<&state::ShopsRecord::npcPurchaseItems>, Key::IdText, [](CS& s, ITEM_INSTANCE& r) { s.Shops().npcPurchaseItems.RemoveCount(r); }},
    {"purchase by key, with index", ShopsList<&state::ShopsRecord::npcPurchaseItems>, Key::Index,
     [](CS& s, ITEM_INSTANCE& r) {
       // As for adding, hasIndex decides which field the combined key compares, so it is set
       // before the call.
       r.hasIndex = 1;
       s.Shops().npcPurchaseItems.RemoveCount(state::ItemKey::IndexOrIdText, r);
     }},
    {"sell picks", ShopsList<&state::ShopsRecord::npcSellItems>, Key::Index, [](CS& s, ITEM_INSTANCE& r) { s.Shops().npcSellItems.RemoveCount(r); }},
};

// Merging and subtracting need a fixture class each, since a TEST_P runs for all parameters of its
// suite. WithParamInterface is used instead of TestWithParam because StateTest already brings the
// googletest base class.
class ItemListMerge : public StateTest, public ::testing::WithParamInterface<ListCase> {};
class ItemListSubtract : public StateTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ItemListMerge, MergesByItsKeyAndAppendsOtherwise) {
  const ListCase& c = GetParam();
  // A reference to the live entries, so the checks below see what op does without fetching the
  // list again.
  ItemList& list = c.list(*cs).Entries();
  ITEM_INSTANCE first = Item(7, "501", 2);
  first.refine = 4;
  c.op(*cs, first);
  // 2 held and 3 added must give one entry of 5.
  ITEM_INSTANCE same = Matching(c.key, 3);
  c.op(*cs, same);
  // An assertion rather than an expectation, because front() on an empty list would be undefined.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().count, 5);
  EXPECT_EQ(list.front().index, 7);              // the entry keeps its own fields
  EXPECT_EQ(list.front().itemIdText, "501");
  EXPECT_EQ(list.front().refine, 4);

  // The near miss becomes an entry of its own at the back, and the merged entry keeps its count of
  // 5.
  ITEM_INSTANCE other = NotMatching(c.key, 1);
  c.op(*cs, other);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.back().count, 1);
  EXPECT_EQ(list.front().count, 5);
}

TEST_P(ItemListSubtract, SubtractsByItsKeyAndRemovesAtZero) {
  const ListCase& c = GetParam();
  ItemList& list = c.list(*cs).Entries();
  // The entries are put in directly, so this test does not depend on Add working. The second one
  // shows that a subtraction leaves its neighbours alone.
  list.push_back(Item(7, "501", 5));
  list.push_back(Item(9, "777", 1));

  // No entry has this key: nothing is subtracted, although the record shares another field with
  // the first entry.
  ITEM_INSTANCE miss = NotMatching(c.key, 2);
  c.op(*cs, miss);
  EXPECT_EQ(list.front().count, 5);

  // 5 less 2 leaves 3, and the entry stays.
  ITEM_INSTANCE part = Matching(c.key, 2);
  c.op(*cs, part);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.front().count, 3);

  // Taking exactly the remaining 3 brings the count to zero, which removes the entry; the one of
  // index 9 then moves to the front.
  ITEM_INSTANCE rest = Matching(c.key, 3);
  c.op(*cs, rest);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().index, 9);
  EXPECT_EQ(list.front().count, 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, ItemListMerge, ::testing::ValuesIn(kAddCases));
INSTANTIATE_TEST_SUITE_P(Lists, ItemListSubtract, ::testing::ValuesIn(kSubtractCases));

// Every list of the client state and what its settings make of it.
struct SettingsCase {
  const char* name;
  ListOf list;
  Key key;
  bool unlimited;      // a count of -1 survives merges and subtractions
  bool newMarks;       // a merge takes the record's new and tab marks
  bool sourceMarks;    // the entry a subtraction leaves loses its source mark
  bool replayGated;    // adds wait for the replay's storage flag
  // Both this count and the rebuilds below are what a single subtraction causes while the windows
  // are open. An empty rebuilds list means that no window is sent anything.
  int infoRefreshes;   // what a subtraction tells: the info windows ...
  std::vector<WindowCall> rebuilds;  // ... or the list's own window
};

std::ostream& operator<<(std::ostream& out, const SettingsCase& c) { return out << c.name; }

// The tabs are elements of an array, which a pointer to member can't name one by one, so the tab
// number is the template argument that makes this fit ListOf.
template <size_t Tab>
ItemListRecord& CashShopTab(CClientState& s) {
  return s.Shops().cashShopTabs[Tab];
}

// Few rows leave the defaults: the NPC shop alone keeps unlimited counts, the inventory alone
// takes new marks and refreshes the info windows, and storage alone is gated by the replay.
// Inventory, cart and storage clear the source mark. A list whose settings change needs its row
// changed too.
const SettingsCase kSettingsCases[] = {
    {"inventory", ItemsList<&state::ItemsRecord::inventory>, Key::Index, false, true, true, false, 1, {}},
    {"cart", ItemsList<&state::ItemsRecord::cart>, Key::Index, false, false, true, false, 0, {{StateWindow::Cart, 23, 0}}},
    {"storage", ItemsList<&state::ItemsRecord::storage>, Key::Index, false, false, true, true, 0,
     {{StateWindow::Storage, 23, 0}}},
    {"npc shop", ShopsList<&state::ShopsRecord::npcShopItems>, Key::Index, true, false, false, false, 0, {}},
    {"npc purchase", ShopsList<&state::ShopsRecord::npcPurchaseItems>, Key::IdText, false, false, false, false, 0, {}},
    {"npc sell", ShopsList<&state::ShopsRecord::npcSellItems>, Key::Index, false, false, false, false, 0, {}},
    {"other shop", ShopsList<&state::ShopsRecord::otherShopItems>, Key::Index, false, false, false, false, 0, {}},
    {"shop setup", ShopsList<&state::ShopsRecord::shopSetupItems>, Key::Index, false, false, false, false, 0, {}},
    {"my shop", ShopsList<&state::ShopsRecord::myShopItems>, Key::Index, false, false, false, false, 0, {}},
    {"shop purchase", ShopsList<&state::ShopsRecord::shopPurchaseItems>, Key::Index, false, false, false, false, 0, {}},
    {"buying store", ShopsList<&state::ShopsRecord::buyingStoreItems>, Key::Index, false, false, false, false, 0, {}},
    {"shop purchase sent", ShopsList<&state::ShopsRecord::shopPurchaseSent>, Key::Index, false, false, false, false, 0,
     {}},
    {"cash shop tab", CashShopTab<10>, Key::Index, false, false, false, false, 0, {}},
};

class ItemListBySettings : public StateTest, public ::testing::WithParamInterface<SettingsCase> {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // A closed window is skipped without a trace, so the expected rebuilds could not be seen
    // unless the windows are open. The base set-up has to run first, as the fixture's state comes
    // from it.
    windows.OpenAll();
  }
};

TEST_P(ItemListBySettings, MergeAndSubtractFollowTheListsSettings) {
  const SettingsCase& c = GetParam();
  ItemListRecord& list = c.list(*cs);
  ITEM_INSTANCE entry = Item(7, "501", 5);
  entry.sourceFlag = 1;
  entry.newFlag = 0;
  // Append puts the record at the end without looking for a match, which gives the test a known
  // first entry of 5 and a second one of -1.
  list.Append(entry);
  list.Append(Item(9, "777", -1));

  ITEM_INSTANCE more = Matching(c.key, 2);
  more.newFlag = 1;
  more.tabFlag = 3;
  // Add returns false when it merged into an entry and true when it appended one. Here 5 and 2
  // make 7.
  EXPECT_FALSE(list.Add(more, false));
  EXPECT_EQ(list.Entries().front().count, 7);
  EXPECT_EQ(list.Entries().front().newFlag, c.newMarks ? 1 : 0);
  EXPECT_EQ(list.Entries().front().tabFlag, c.newMarks ? 3 : entry.tabFlag);

  // Forgets what the merge sent, so that the counts below belong to the subtraction alone.
  windows.Clear();
  // 7 less 1 leaves 6, so the entry survives and its source mark can be checked.
  EXPECT_TRUE(list.RemoveCount(Matching(c.key, 1)));
  EXPECT_EQ(list.Entries().front().count, 6);
  EXPECT_EQ(list.Entries().front().sourceFlag, c.sourceMarks ? 0 : 1);
  EXPECT_EQ(windows.infoRefreshes, c.infoRefreshes);
  EXPECT_EQ(windows.sent, c.rebuilds);

  // The entry of count -1.
  ITEM_INSTANCE unlimited = Item(9, "777", 4);
  // An ordinary list treats -1 as a number and ends at -1 + 4 = 3; one with unlimited counts
  // leaves it at -1. The key is named so that the row's default key plays no part.
  list.Add(ItemKey::Index, unlimited, false);
  EXPECT_EQ(list.Amount(9), c.unlimited ? -1 : 3);
  // Taking 10 from the 3 that an ordinary list holds removes the entry instead of leaving a
  // negative count. The unlimited entry stays.
  list.RemoveCount(ItemKey::Index, Item(9, "777", 10));
  EXPECT_EQ(list.Has(9), c.unlimited);
}

TEST_P(ItemListBySettings, OnlyTheGatedListWaitsForTheReplaysStorageFlag) {
  const SettingsCase& c = GetParam();
  ItemListRecord& list = c.list(*cs);
  replay.playingBack = true;
  replay.storageFlag = false;
  // The gated list also returns true although it stored nothing, so callers can't tell from the
  // result whether the item went in.
  EXPECT_TRUE(list.Add(Item(1, "501", 1)));
  EXPECT_EQ(list.Count(), c.replayGated ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, ItemListBySettings, ::testing::ValuesIn(kSettingsCases));

class ItemLists : public StateTest {};

TEST_F(ItemLists, UnlimitedNpcShopCountsSurviveMergesAndSubtractions) {
  // The four calls reach this entry by index, id text, index and decimal id in turn. One entry
  // left at the end shows that the adds merged, and -1 shows that no path did arithmetic on the
  // count.
  cs->Shops().npcShopItems.Entries().push_back(Item(3, "601", -1));
  cs->Shops().npcShopItems.Add(Item(3, "601", 4));
  cs->Shops().npcShopItems.Add(state::ItemKey::IdText, Item(5, "601", 4));
  cs->Shops().npcShopItems.RemoveCount(Item(3, "601", 9));
  cs->Shops().npcShopItems.RemoveCount(state::ItemKey::ItemId, Item(5, "0601", 9));
  ASSERT_EQ(cs->Shops().npcShopItems.Count(), 1);
  EXPECT_EQ(cs->Shops().npcShopItems.Amount(3), -1);
}

TEST_F(ItemLists, InventoryMergeTakesTheNewMarksAndRefreshesWhenAsked) {
  ITEM_INSTANCE held = Item(4, "1201", 1);
  held.newFlag = 1;
  held.tabFlag = 0;
  held.refine = 7;
  EXPECT_TRUE(cs->Items().inventory.Add(held, false));
  EXPECT_EQ(windows.infoRefreshes, 0);
  ITEM_INSTANCE more = Item(4, "1201", 2);
  more.newFlag = 0;
  more.tabFlag = 3;
  more.refine = 0;
  // The new marks are overwritten and not combined: newFlag goes from 1 to 0 because the later
  // record says 0. Other fields such as refine stay as first stored.
  EXPECT_FALSE(cs->Items().inventory.Add(more, true));
  EXPECT_EQ(windows.infoRefreshes, 1);
  ITEM_INSTANCE entry = cs->Items().inventory.Get(4);
  EXPECT_EQ(entry.count, 3);
  EXPECT_EQ(entry.newFlag, 0);
  EXPECT_EQ(entry.tabFlag, 3);
  EXPECT_EQ(entry.refine, 7);
}

TEST_F(ItemLists, CountsStopAtTheirLimitsInsteadOfWrapping) {
  cs->Items().cart.Add(Item(1, "501", 2'000'000'000));
  // The sum of 4,000,000,000 is past INT32_MAX; a 32-bit sum would wrap to -294,967,296.
  cs->Items().cart.Add(Item(1, "501", 2'000'000'000));
  EXPECT_EQ(cs->Items().cart.Amount(1), INT32_MAX);
}

TEST_F(ItemLists, RemovingFromTheInventoryClearsTheSourceMarkAndAlwaysRefreshes) {
  ITEM_INSTANCE held = Item(2, "909", 5);
  held.sourceFlag = 1;
  cs->Items().inventory.Add(held, false);
  cs->Items().inventory.RemoveCount(2, 1);
  EXPECT_EQ(cs->Items().inventory.Get(2).sourceFlag, 0);
  EXPECT_EQ(cs->Items().inventory.Get(2).count, 4);
  cs->Items().inventory.RemoveCount(2, 4);
  EXPECT_EQ(cs->Items().inventory.Get(2).index, 0);  // the empty record
  // Even an index that isn't held refreshes the windows. With the partial and the full removal
  // above, that makes the three refreshes expected below; the add asked for none.
  cs->Items().inventory.RemoveCount(99, 1);
  EXPECT_EQ(windows.infoRefreshes, 3);
}

TEST_F(ItemLists, SalePicksNeverExceedWhatTheInventoryHolds) {
  cs->Items().inventory.Add(Item(6, "512", 3), false);
  // More than the 3 held is refused whole, not trimmed to 3.
  cs->AddSellItem(Item(6, "512", 5));
  EXPECT_EQ(cs->Shops().npcSellItems.Count(), 0);
  cs->AddSellItem(Item(6, "512", 2));
  cs->AddSellItem(Item(6, "512", 1));
  EXPECT_EQ(cs->Shops().npcSellItems.Amount(6), 3);
  // The limit applies to the picks together: 3 picked and 2 more would be 5, so the entry stays at
  // 3.
  cs->AddSellItem(Item(6, "512", 2));
  EXPECT_EQ(cs->Shops().npcSellItems.Amount(6), 3);
  cs->AddSellItem(Item(8, "512", 1));  // not in the inventory
  EXPECT_EQ(cs->Shops().npcSellItems.Count(), 1);
  EXPECT_TRUE(cs->HasEnoughForSale());
  // The picks are not adjusted when the inventory shrinks. With 2 held and 3 picked the check now
  // fails, so it has to be asked again before a sale.
  cs->Items().inventory.RemoveCount(6, 1);
  EXPECT_FALSE(cs->HasEnoughForSale());
}

TEST_F(ItemLists, ListsRefreshTheirWindows) {
  cs->Items().cart.Add(Item(1, "501", 1));
  cs->Items().cart.RemoveCount(Item(5, "501", 1));  // missing: still refreshed, false
  cs->Items().storage.Add(Item(1, "501", 1), true);
  cs->Items().storage.Add(Item(1, "501", 1), false);
  // The second argument chooses the mirror window: 1 the second, 2 the third, and 7 the first. The
  // last argument decides whether a window is told at all.
  cs->Shops().AddShopSetupItem(Item(1, "501", 1), 1, 1);
  cs->Shops().AddShopSetupItem(Item(1, "501", 1), 2, 1);
  cs->Shops().AddShopSetupItem(Item(1, "501", 1), 7, 1);
  cs->Shops().AddShopSetupItem(Item(1, "501", 1), 7, 0);
  using W = StateWindow;
  // Eight calls give six messages: the storage add with false and the setup add ending in 0 send
  // nothing.
  EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{W::Cart, 23, 0},
                                                   {W::Cart, 23, 0},
                                                   {W::Storage, 23, 0},
                                                   {W::MirrorSecond, 23, 0},
                                                   {W::MirrorThird, 23, 0},
                                                   {W::MirrorFirst, 23, 0}}));
  // A closed window is skipped silently.
  windows.open.erase(W::Cart);
  windows.sent.clear();
  cs->Items().cart.Add(Item(1, "501", 1));
  EXPECT_TRUE(windows.sent.empty());
}

TEST_F(ItemLists, BuyingStoreMergesRefusalsAndPositions) {
  using W = StateWindow;
  // The flag chooses both rule and window. With true, an index already listed is refused and
  // ShopMakeSecond is told; with false, the record merges and ShopMakeFirst is told.
  EXPECT_TRUE(cs->Shops().AddBuyingStoreItem(Item(1, "501", 2), true, 1));
  EXPECT_FALSE(cs->Shops().AddBuyingStoreItem(Item(1, "501", 5), true, 1));  // no merge: untouched
  EXPECT_EQ(cs->Shops().buyingStoreItems.Amount(1), 2);
  EXPECT_TRUE(cs->Shops().AddBuyingStoreItem(Item(2, "502", 1), false, 1));
  // The refused add sent nothing, so there are two messages for three calls.
  EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{W::ShopMakeSecond, 23, 0}, {W::ShopMakeFirst, 23, 0}}));
  windows.sent.clear();
  // Removing the second entry names its 1-based position.
  EXPECT_TRUE(cs->Shops().RemoveBuyingStoreItem(Item(2, "502", 1), false));
  // One of 2 pieces goes and the entry stays, so the message carries 0 instead of a position.
  EXPECT_TRUE(cs->Shops().RemoveBuyingStoreItem(Item(1, "501", 1), false));
  // A missing entry returns false, yet the window is still told.
  EXPECT_FALSE(cs->Shops().RemoveBuyingStoreItem(Item(9, "501", 1), true));
  // With true the whole entry goes whatever the count: the record asks for 0 pieces while 1 is
  // left, and the list ends up empty.
  EXPECT_TRUE(cs->Shops().RemoveBuyingStoreItem(Item(1, "501", 0), true));
  EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{W::ShopMakeFirst, 23, 2},
                                                   {W::ShopMakeFirst, 23, 0},
                                                   {W::ShopMakeSecond, 23, 0},
                                                   {W::ShopMakeSecond, 23, 0}}));
  EXPECT_EQ(cs->Shops().buyingStoreItems.Count(), 0);
}

TEST_F(ItemLists, StorageIsNotFilledFromReplayedPacketsWhileTheReplayFlagIsClear) {
  replay.playingBack = true;
  replay.storageFlag = false;
  EXPECT_TRUE(cs->Items().storage.Add(Item(1, "501", 1), true));
  EXPECT_EQ(cs->Items().storage.Count(), 0);
  // The flag is read on each add, so setting it during playback lets the next item in. The item
  // turned away before is not added later, hence a count of 1.
  replay.storageFlag = true;
  EXPECT_TRUE(cs->Items().storage.Add(Item(1, "501", 1), true));
  EXPECT_EQ(cs->Items().storage.Count(), 1);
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
  // With false the entry is built from the compact record alone. The id is stored as its decimal
  // number, so "0501" becomes "501".
  cs->AddNpcShopItem(goods, false);
  ITEM_INSTANCE sold = cs->Shops().npcShopItems.At(0);
  EXPECT_EQ(sold.itemIdText, "501");
  EXPECT_EQ(sold.secondPrice, 90);
  EXPECT_EQ(sold.location, 2);
  EXPECT_EQ(sold.lookId, 33);
  EXPECT_EQ(sold.refine, 0);

  // Offering an inventory item: the held record with the shop's prices over it.
  ITEM_INSTANCE held = Item(4, "0777", 3);
  held.refine = 5;
  cs->Items().inventory.Add(held, false);
  std::strcpy(goods.itemIdText, "0777");
  // With true the index is looked up in the inventory, and refine and count come from the held
  // record. Both calls use index 4, yet the result is a second entry: this path does not merge.
  cs->AddNpcShopItem(goods, true);
  ITEM_INSTANCE offered = cs->Shops().npcShopItems.At(1);
  EXPECT_EQ(offered.itemIdText, "777");
  EXPECT_EQ(offered.refine, 5);
  EXPECT_EQ(offered.count, 3);
  EXPECT_EQ(offered.price, 100);
  goods.index = 40;  // not held: nothing offered
  cs->AddNpcShopItem(goods, true);
  EXPECT_EQ(cs->Shops().npcShopItems.Count(), 2);

  // This variant takes the count and the weight from its arguments and doesn't need the item to be
  // held, so index 40 is accepted here.
  cs->AddNpcShopItemWithCount(goods, 12, 250);
  EXPECT_EQ(cs->Shops().npcShopItems.At(2).count, 12);
  EXPECT_EQ(cs->Shops().npcShopItems.Find(state::ItemKey::Index, Item(40, "", 0)).weight, 250);
}

TEST_F(ItemLists, ShopSetupLookupNeverMatchesFiveOptions) {
  ITEM_INSTANCE item = Item(1, "1101", 1);
  item.cards[2] = 4001;
  item.refine = 3;
  item.optionCount = 2;
  item.SetOption(0x00050001, 0, 0);
  item.SetOption(0x00060002, 1, 1);
  cs->Shops().shopSetupItems.Entries().push_back(item);

  // Index and count are changed to show that the lookup ignores them; what must agree includes the
  // cards and the options.
  ITEM_INSTANCE probe = item;
  probe.index = 99;
  probe.count = 40;
  ITEM_INSTANCE found;
  EXPECT_TRUE(cs->Shops().FindShopSetupItem(probe, &found));
  EXPECT_EQ(found.index, 1);
  probe.options[1].parameter = 2;
  EXPECT_FALSE(cs->Shops().FindShopSetupItem(probe, &found));
  // A failed lookup overwrites the output with the empty record, so the earlier match doesn't
  // linger in it.
  EXPECT_EQ(found.index, 0);
  probe = item;
  probe.cards[2] = 4002;
  // The output pointer may be null when just the answer matters.
  EXPECT_FALSE(cs->Shops().FindShopSetupItem(probe, nullptr));

  cs->Shops().shopSetupItems.Entries().front().optionCount = 5;
  // The probe is an exact copy of the entry, so the option count of 5 is the sole reason it isn't
  // found.
  probe = cs->Shops().shopSetupItems.Entries().front();
  EXPECT_FALSE(cs->Shops().FindShopSetupItem(probe, &found));
}

TEST_F(ItemLists, LookupsHandOutCopiesOrTheEmptyRecord) {
  cs->Items().inventory.Add(Item(3, "501", 1), false);
  cs->Items().inventory.Add(Item(4, "0501", 2), false);
  ITEM_INSTANCE unidentified = Item(5, "501", 4);
  unidentified.identified = 0;
  cs->Items().inventory.Add(unidentified, false);
  EXPECT_EQ(cs->Items().inventory.Get(12).index, 0);
  EXPECT_EQ(cs->Items().inventory.At(-1).index, 0);
  EXPECT_EQ(cs->Items().inventory.At(3).index, 0);
  EXPECT_EQ(cs->Items().inventory.At(2).index, 5);
  EXPECT_EQ(cs->Items().inventory.IndexOfId(501), 3);
  // An id that isn't held gives 0xFFFF rather than 0 or -1, so callers must compare with that
  // value.
  EXPECT_EQ(cs->Items().inventory.IndexOfId(502), 0xFFFF);
  EXPECT_EQ(cs->Items().inventory.IndicesOfId(501, false), (std::vector<int32_t>{3, 4, 5}));
  // The second argument leaves out unidentified items, here index 5. The total below counts them:
  // 1 + 2 + 4 = 7.
  EXPECT_EQ(cs->Items().inventory.IndicesOfId(501, true), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(cs->Items().inventory.TotalOfId(501), 7);
  EXPECT_EQ(cs->Items().inventory.FindById(501, false).index, 3);

  // Get hands out a copy, so changing it leaves the list as it was; a lasting change has to go
  // through the list.
  ITEM_INSTANCE copy = cs->Items().inventory.Get(3);
  copy.count = 50;
  EXPECT_EQ(cs->Items().inventory.Get(3).count, 1);

  // A tab number out of range gives a null pointer, unlike a position out of range within a tab,
  // which gives the empty record. Callers must check the pointer; tab 10 is the last one.
  EXPECT_EQ(cs->Shops().CashShopTab(11), nullptr);
  EXPECT_EQ(cs->Shops().CashShopTab(-1), nullptr);
  cs->Shops().cashShopTabs[10].Append(Item(1, "12000", 1));
  EXPECT_EQ(cs->Shops().CashShopTab(10)->Count(), 1);
  EXPECT_EQ(cs->Shops().CashShopTab(10)->At(1).index, 0);
  EXPECT_TRUE(cs->Shops().cashShopTabs[10].HasId(12000));
  EXPECT_FALSE(cs->Shops().CashShopTabsEmpty());
  cs->Shops().CashShopTab(10)->Clear();
  EXPECT_TRUE(cs->Shops().CashShopTabsEmpty());
  EXPECT_EQ(cs->GetMyExchangeItem(10).index, 0);
}

TEST_F(ItemLists, PurchaseTotalsDoNotWrap) {
  // A weight of 1000 (100.0) for 100 pieces is 100000, which a 16-bit sum
  // would show as 34464; a weight above 32767 is the unsigned value.
  ITEM_INSTANCE shop = Item(1, "501", -1);
  shop.weight = 1000;
  cs->Shops().npcShopItems.Append(shop);
  ITEM_INSTANCE heavy = Item(2, "502", -1);
  // Stored in 16 signed bits this is -25536. The total has to read it back as unsigned to get
  // 40000.
  heavy.weight = static_cast<int16_t>(40000);
  cs->Shops().npcShopItems.Append(heavy);
  // The pick sets no weight of its own: the total takes it from the NPC shop's entry found by the
  // given key, times the picked count.
  ITEM_INSTANCE pick = Item(1, "501", 100);
  pick.secondPrice = 30'000'000;
  cs->Shops().npcPurchaseItems.Add(pick);
  ITEM_INSTANCE pick2 = Item(2, "502", 1);
  pick2.secondPrice = 1;
  cs->Shops().npcPurchaseItems.Add(pick2);
  EXPECT_EQ(cs->Shops().PurchaseTotalWeight(state::ItemKey::ItemId), 100000 + 40000);
  EXPECT_EQ(cs->Shops().PurchaseTotalWeight(state::ItemKey::Index), 100000 + 40000);
  // 3,000,000,001 does not fit 32 bits: held at the limit, never negative.
  EXPECT_EQ(cs->Shops().PurchaseTotalPrice(), INT32_MAX);
  // A purchase entry without an NPC-shop entry weighs nothing.
  cs->Shops().npcPurchaseItems.Add(Item(3, "503", 9));
  EXPECT_EQ(cs->Shops().PurchaseTotalWeight(state::ItemKey::Index), 140000);

  ITEM_INSTANCE a = Item(1, "501", 3);
  a.secondPrice = 2'000'000'000;
  cs->Shops().shopPurchaseItems.Add(a);
  // This list's total is 64 bits wide and keeps the full 3 times 2,000,000,000, whereas
  // PurchaseTotalPrice above is held at the 32-bit limit.
  EXPECT_EQ(cs->Shops().shopPurchaseItems.TotalPrice(), 6'000'000'000LL);
}

TEST_F(ItemLists, InventoryIsSplitByTypeBeforeANewList) {
  for (int type : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 19}) {
    ITEM_INSTANCE item = Item(100 + type, "501", 1);
    item.type = type;
    // Put in directly so that no refresh is counted; the two expected at the end come from the two
    // removals.
    cs->Items().inventory.Entries().push_back(item);
  }
  cs->Items().RemoveNormalItems();
  std::vector<int32_t> left;
  for (const ITEM_INSTANCE& item : cs->Items().inventory) left.push_back(item.type);
  // Types 0, 2, 3, 6, 7, 10, 16 and 19 are gone. RemoveEquipItems then takes exactly the rest, so
  // between them the two calls empty the list of the types tried here.
  EXPECT_EQ(left, (std::vector<int32_t>{4, 5, 8, 9, 11, 15}));
  cs->Items().RemoveEquipItems();
  EXPECT_EQ(cs->Items().inventory.Count(), 0);
  EXPECT_EQ(windows.infoRefreshes, 2);
}

TEST_F(ItemLists, CopiesAndClearsBetweenLists) {
  cs->Items().cart.Add(Item(1, "501", 1));
  cs->Items().cart.Add(Item(2, "502", 2));
  cs->Shops().shopSetupItems.Entries().push_back(Item(9, "999", 9));
  // Assignment replaces the former entries rather than adding to them: the entry of index 9 is
  // gone and the count is 2.
  cs->Shops().shopSetupItems = cs->Items().cart;
  EXPECT_EQ(cs->Shops().shopSetupItems.Count(), 2);
  EXPECT_EQ(cs->Shops().shopSetupItems.At(1).count, 2);

  cs->Shops().shopPurchaseItems.Add(Item(5, "505", 5));
  // The sent list is a copy of its own, so it keeps the purchase after ClearOtherShop empties the
  // list it was made from.
  cs->Shops().shopPurchaseSent = cs->Shops().shopPurchaseItems;
  cs->Shops().ClearOtherShop();
  EXPECT_EQ(cs->Shops().shopPurchaseSent.Get(5).count, 5);
  EXPECT_EQ(cs->Shops().shopPurchaseItems.Count(), 0);

  ITEM_INSTANCE traded = Item(3, "503", 2);
  traded.refine = 9;
  cs->Shops().myExchangeOffer[0] = traded;
  cs->Shops().myExchangeMoney = 500;
  cs->ClearMyExchangeOffer();
  EXPECT_EQ(cs->Shops().myExchangeMoney, 0);
  EXPECT_EQ(cs->Shops().myExchangeOffer[0].count, 0);
  EXPECT_EQ(cs->Shops().myExchangeOffer[0].refine, 9);  // only the count is cleared

  ITEM_INSTANCE mine = Item(4, "0504", 3);
  cs->Shops().myShopItems.Add(mine);
  ITEM_INSTANCE sold = Item(4, "", 1);
  // TakeCount fills the caller's record with the stored id text, unchanged and with its leading
  // zero. That is why it needs a named, modifiable record and not a temporary.
  cs->Shops().myShopItems.TakeCount(state::ItemKey::Index, sold);
  EXPECT_EQ(sold.itemIdText, "0504");  // the caller learns which item it was
}

}  // namespace
