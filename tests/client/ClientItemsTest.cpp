// The item handlers over the client state: one inventory sent as the old
// lists and as the container protocol's pieces gives the same state; the
// equipment lists and the cart fill the state's lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientJournalHalves.h"
#include "client/items/ClientItemWindows.h"
#include "client/items/ClientItems.h"
#include "journal/MapJournal.h"
#include "journal/handlers/items/RecordingItemsPort.h"
#include "mode/handlers/items/ItemsPort.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"
#include "state/ClientState.h"
#include "fakes/state/FakeClientState.h"

namespace {

using Bytes = std::vector<uint8_t>;
const PacketLengthTable kClientItemLengths = PacketLengthTable::BuiltIn();

Bytes Le(int64_t value, int width) {
  Bytes b;
  for (int i = 0; i < width; ++i) b.push_back(i < 8 ? static_cast<uint8_t>(value >> (8 * i)) : value < 0 ? 0xFF : 0);
  return b;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// A list packet with a header of the given size (the container kind at 4 when 5).
Bytes List(uint16_t id, std::initializer_list<Bytes> entries, size_t header = 4, uint8_t kind = 0) {
  Bytes p = Cat({Le(id, 2), Le(0, 2)});
  if (header == 5) p.push_back(kind);
  for (const Bytes& e : entries) p.insert(p.end(), e.begin(), e.end());
  p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
  return p;
}
// NORMALITEM_V5: index, id, type, count, wear state, cards, expiry, flags.
Bytes Normal5(int16_t index, uint32_t id, int16_t count, uint8_t flags) {
  return Cat({Le(index, 2), Le(id, 4), Le(3, 1), Le(count, 2), Le(0, 4), Le(4001, 4), Le(0, 12), Le(0, 4),
              Le(flags, 1)});
}
// EQUIPITEM_V6: index, id, type, location, wear state, refine, cards, expiry, bind, sprite, options, flags.
Bytes Equip6(int16_t index, uint32_t id, uint32_t location, uint32_t wear, uint8_t flags) {
  return Cat({Le(index, 2), Le(id, 4), Le(4, 1), Le(location, 4), Le(wear, 4), Le(3, 1), Le(0, 16), Le(0, 4),
              Le(1, 2), Le(5, 2), Le(1, 1), Le(2, 2), Le(8, 2), Le(0, 1), Bytes(20, 0), Le(flags, 1)});
}

class ClientItemsTest : public ::testing::Test {
 protected:
  struct Side {
    Side() : items(state, journal) {}
    void Feed(const Bytes& p) { dispatcher.Handle(p.data(), p.size()); }
    // The inventory in order, then the equipment and special slots, as text.
    std::vector<std::string> Snapshot() const {
      std::vector<std::string> out;
      for (const ITEM_INSTANCE& item : state.Items().inventory) out.push_back("inv " + ItemJournalText(item));
      for (const ITEM_INSTANCE& item : state.Items().equipSlots) out.push_back("eq " + ItemJournalText(item));
      for (const ITEM_INSTANCE& item : state.Items().specialEquipSlots)
        out.push_back("sp " + ItemJournalText(item));
      return out;
    }
    MapJournal journal{kClientItemLengths};
    FakeClientState state;
    clienttest::JournalledItems items;
    // Installed before the dispatcher's groups take their ports.
    int installed = (journal.Ports().Install<ItemsPort>(items), 0);
    MapPacketDispatcher dispatcher{journal.Context()};
  };
  const std::vector<Bytes> normals{Normal5(2, 501, 5, 1), Normal5(-3, 502, 7, 2)};
  const std::vector<Bytes> equips{Equip6(4, 1202, 2, 2, 1), Equip6(5, 1203, 0x1000, 0x1000, 1),
                                  Equip6(6, 1204, 2, 0, 5)};
};

}  // namespace

TEST_F(ClientItemsTest, OldListsAndContainerPiecesGiveTheSameState) {
  Side old, pieces;
  // Something to replace: an item held before the lists.
  for (Side* s : {&old, &pieces}) {
    ITEM_INSTANCE stale;
    stale.index = 40, stale.count = 1, stale.type = 4;
    stale.SetItemId(1100);
    s->state.Items().inventory.Append(stale);
  }
  old.Feed(List(0x0991, {normals[0], normals[1]}));
  old.Feed(List(0x0A0D, {equips[0], equips[1], equips[2]}));

  pieces.Feed(List(0x0B08, {}, 5, 0));
  pieces.Feed(List(0x0B09, {normals[0]}, 5, 0));
  pieces.Feed(List(0x0B0A, {equips[0], equips[1]}, 5, 0));
  pieces.Feed(List(0x0B09, {normals[1]}, 5, 0));
  pieces.Feed(List(0x0B0A, {equips[2]}, 5, 0));
  pieces.Feed(Cat({Le(0x0B0B, 2), Le(0, 1), Le(0, 1)}));

  // Same items, whatever the order of the pieces.
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sorted(old.Snapshot()), sorted(pieces.Snapshot()));
  const auto& inv = old.state.Items().inventory;
  ASSERT_EQ(inv.Count(), 3);
  EXPECT_FALSE(inv.Has(40));
  EXPECT_EQ(inv.Get(-3).count, 7);
  EXPECT_EQ(inv.Get(-3).tabFlag, 1);
  EXPECT_EQ(inv.Get(6).tabFlag, 1);
  EXPECT_EQ(inv.Get(6).optionCount, 1);
  // The worn items are only in the slots: normal location in the normal ones, 0x1000 in the special ones.
  EXPECT_FALSE(inv.Has(4));
  EXPECT_EQ(old.state.Items().equipSlots[1].index, 4);
  EXPECT_EQ(old.state.Items().equipSlots[1].lookId, 5);
  int special = 0;
  for (const ITEM_INSTANCE& s : old.state.Items().specialEquipSlots) special += s.index == 5;
  EXPECT_GT(special, 0);
}

TEST_F(ClientItemsTest, EmptyEquipmentListClearsTheSlots) {
  Side s;
  s.Feed(List(0x0A0D, {equips[0]}));
  ASSERT_EQ(s.state.Items().equipSlots[1].index, 4);
  s.Feed(List(0x0A0D, {}));
  for (const ITEM_INSTANCE& slot : s.state.Items().equipSlots) EXPECT_EQ(slot.index, 0);
}

TEST_F(ClientItemsTest, CartMergesByIndexAndKeepsItsLoad) {
  Side s;
  s.Feed(List(0x0993, {normals[0], normals[0]}));
  EXPECT_EQ(s.state.Items().cart.Get(2).count, 10);
  // 0x0121: weights in tenths.
  s.Feed(Cat({Le(0x0121, 2), Le(3, 2), Le(100, 2), Le(2345, 4), Le(80000, 4)}));
  EXPECT_EQ(s.state.Items().cartWeight, 234);
  EXPECT_EQ(s.state.Items().cartWeightMax, 8000);
}

TEST_F(ClientItemsTest, ViewedEquipmentFillsTheViewArraysAndCharacter) {
  Side s;
  Bytes head = Cat({Le(0x0A2D, 2), Le(0, 2), Bytes{'B', 'o', 'b'}, Bytes(21, 0), Le(4, 2), Le(2, 2), Le(1, 2),
                    Le(2, 2), Le(3, 2), Le(4, 2), Le(5, 2), Le(6, 2), Le(1, 1)});
  ASSERT_EQ(head.size(), 45u);
  for (const Bytes& e : {equips[0], equips[1], equips[2]}) head.insert(head.end(), e.begin(), e.end());
  head[2] = uint8_t(head.size()), head[3] = uint8_t(head.size() >> 8);
  s.state.Items().viewed.looks[6] = 77;
  s.Feed(head);
  EXPECT_EQ(s.state.Items().viewed.name, "Bob");
  EXPECT_EQ(s.state.Items().viewed.looks[5], 6);
  EXPECT_EQ(s.state.Items().viewed.looks[6], 77);  // not carried: kept
  EXPECT_EQ(s.state.Items().equipViewSlots[1].index, 4);
  int special = 0;
  for (const ITEM_INSTANCE& v : s.state.Items().specialEquipViewSlots) special += v.index == 5;
  EXPECT_GT(special, 0);
  for (const ITEM_INSTANCE& v : s.state.Items().equipViewSlots) EXPECT_NE(v.index, 6);  // unworn: dropped
  // Window 139 reads the view through the equipment windows' port; the
  // player's own slots stay apart.
  ClientEquipmentData data(s.state, {});
  EXPECT_EQ(data.ViewedName(), "Bob");
  EXPECT_EQ(data.SlotItem(true, false, 1).index, 4);
  EXPECT_EQ(data.SlotItem(false, false, 1).index, 0);
  EXPECT_EQ(data.SlotItem(true, false, 15).index, 0);  // no ammunition in the view
  int viewedSpecial = 0;
  for (int slot = 0; slot < 10; ++slot) viewedSpecial += data.SlotItem(true, true, slot).index == 5;
  EXPECT_EQ(viewedSpecial, special);
  EXPECT_EQ(data.SlotItem(true, true, 10).index, 0);
}

// The equipment windows' figure: the player in its display job (a knight on
// a mount shows as the mounted knight), hair and colours; the viewed
// character in the job, hair, colours and body style its answer gave; each
// wearing the window's views from the window's making on.
TEST_F(ClientItemsTest, TheEquipmentFigureTakesTheLooksOfItsCharacter) {
  Side s;
  state::CharacterRecord& me = s.state.Character();
  me.job = 7, me.effectState = 0x20, me.head = 11, me.headPalette = 3, me.bodyPalette = 4, me.bodyStyle = 1;
  me.sex = me.sex2 = 1;
  me.headgearViews[0] = me.headgearViews[1] = me.headgearViews[2] = me.garment = 99;  // not what the figure wears
  // 0x0B03: name, job 4008, hair style 9, looks 1-7 (three headgears, garment,
  // hair colour 6, clothes colour 8, body style 2), sex 0; no entries.
  const Bytes viewed = Cat({Le(0x0B03, 2), Le(47, 2), Bytes{'B', 'o', 'b'}, Bytes(21, 0), Le(4008, 2), Le(9, 2),
                            Le(17, 2), Le(18, 2), Le(19, 2), Le(20, 2), Le(6, 2), Le(8, 2), Le(2, 2), Le(0, 1)});
  ASSERT_EQ(viewed.size(), 47u);
  s.Feed(viewed);
  const ui::EquipPreviewViews views{16, 12, 13, 5};
  const struct {
    bool viewed;
    int32_t job, sex, head, headPalette, bodyPalette, bodyStyle;
  } kCases[] = {
      {false, 13, 1, 11, 3, 4, 1},
      {true, 4008, 0, 9, 6, 8, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.viewed ? "viewed" : "own");
    const ui::WindowCharacterLook look = EquipPreviewLook(s.state, c.viewed, views, 123456);
    EXPECT_EQ(look.job, c.job);
    EXPECT_EQ(look.sex, c.sex);
    EXPECT_EQ(look.head, c.head);
    EXPECT_EQ(look.headPalette, c.headPalette);
    EXPECT_EQ(look.bodyPalette, c.bodyPalette);
    EXPECT_EQ(look.bodyStyle, c.bodyStyle);
    EXPECT_EQ(look.headgearUpper, 16);
    EXPECT_EQ(look.headgearMiddle, 12);
    EXPECT_EQ(look.headgearLower, 13);
    EXPECT_EQ(look.garment, 5);
    EXPECT_EQ(look.startTime, 123456u);
  }
}

// The settings the server confirms reach the client state; a short packet changes nothing.
TEST_F(ClientItemsTest, ConfirmedSettingsReachTheState) {
  Side s;
  const auto config = [](uint32_t kind, int32_t value) { return Cat({Le(0x02D9, 2), Le(kind, 4), Le(value, 4)}); };
  s.Feed(config(0, 1));
  EXPECT_EQ(s.state.Items().equipWndValue, 1);
  s.Feed(Cat({Le(0x02DA, 2), Le(0, 1)}));
  EXPECT_EQ(s.state.Items().equipWndValue, 0);
  s.Feed(config(1, 1));
  EXPECT_EQ(s.items.SummonBlocked(), 1);
  s.Feed(config(2, 5));
  EXPECT_EQ(s.state.Companions().petExtra & 0xFF, 1);
  s.Feed(config(3, 1));
  EXPECT_EQ(s.state.Companions().homunAutoFeeding, 1);
  s.Feed(config(3, -1));
  EXPECT_EQ(s.state.Companions().homunAutoFeeding, 0);
  Bytes cut = config(0, 1);
  cut.pop_back();
  s.Feed(cut);
  EXPECT_EQ(s.state.Items().equipWndValue, 0);
  ClientEquipmentData data(s.state, {});
  EXPECT_FALSE(data.EquipmentShown());
}

// The storage and cart windows read what the handlers stored: the cart's
// weight in the client's unit, the guild storage's state, one quick move at a time.
TEST_F(ClientItemsTest, StorageWindowsReadTheCartLoadAndTheGuildStorage) {
  Side s;
  ClientStorageData windows(s.state, {});
  s.Feed(Cat({Le(0x0121, 2), Le(2, 2), Le(100, 2), Le(1234, 4), Le(80000, 4)}));
  EXPECT_EQ(windows.CartCounters().weight, 123);
  EXPECT_EQ(windows.CartCounters().weightLimit, 8000);

  s.Feed(Cat({Le(0x09BB, 2), Le(1, 2), Le(0, 2)}));  // opened without the right to use it
  EXPECT_TRUE(windows.GuildStorage().on);
  EXPECT_EQ(windows.GuildStorage().permission, 0);
  s.Feed(Cat({Le(0x09BB, 2), Le(3, 2), Le(1, 2)}));  // in use by another member
  EXPECT_TRUE(windows.GuildStorage().busy);
  s.Feed(Cat({Le(0x09BF, 2), Le(0, 2)}));
  EXPECT_FALSE(windows.GuildStorage().on);
  EXPECT_FALSE(windows.GuildStorage().busy);

  EXPECT_TRUE(windows.TakeMoveReady());
  EXPECT_FALSE(windows.TakeMoveReady());
  s.Feed(Cat({Le(0x00F6, 2), Le(1, 2), Le(1, 4)}));  // a storage answer frees the next move
  EXPECT_TRUE(windows.TakeMoveReady());
}

// What the count window may pass on for the vending and buying-store purposes:
// what the source window's list holds of the held item, 0 for another kind.
TEST(ClientItemCount, ShopPurposesCountWhatTheSourceListHolds) {
  FakeClientState state;
  ClientItemCountData count(state, {}, {});
  auto entry = [](int32_t index, int32_t id, int32_t amount) {
    ITEM_INSTANCE item;
    item.index = index;
    item.SetItemId(id);
    item.count = amount;
    return item;
  };
  state.Shops().shopSetupItems.Append(entry(2, 501, 7));
  state.Shops().buyingStoreItems.Append(entry(3, 502, 4));
  state.Shops().shopPurchaseItems.Append(entry(5, 503, 2));
  struct Row {
    int purpose;
    ui::HeldItemFacts held;
    int32_t available;
  };
  for (const Row& r : {Row{9, {11, 2, 99, 0, 1, "501"}, 7}, Row{9, {10, 2, 99, 0, 1, "501"}, 0},
                       Row{10, {10, 3, 99, 0, 1, "502"}, 4}, Row{11, {13, 9, 99, 0, 1, "503"}, 2},
                       Row{17, {22, 2, 99, 0, 1, "501"}, 7}, Row{18, {21, 5, 99, 0, 1, "503"}, 2},
                       Row{18, {21, 6, 99, 0, 1, "503"}, 0}})
    EXPECT_EQ(count.Available(r.purpose, r.held), r.available) << r.purpose << " " << r.held.kind;
}
