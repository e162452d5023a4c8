// The vending group through the journal: the shop grants and their limits,
// the lists of both sides (one entry gives one record, every layout), sales of
// the own shop down to the last one, the buying store's failures and results,
// and every vending id fed short, header-only and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "journal/MapJournal.h"
#include "mode/handlers/vending/VendingPort.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"
#include "ui/manager/WindowId.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
const PacketLengthTable kLengths = PacketLengthTable::BuiltIn();

struct Fixture {
  Bytes b;
  Fixture(uint16_t id, size_t size) : b(size, 0) {
    Put(0, id, 2);
    if (kLengths.GetLength(id).kind != kPacketFixed) Put(2, int64_t(size), 2);
  }
  Fixture& Put(size_t at, int64_t value, int width) {
    for (int i = 0; i < width; ++i) b.at(at + i) = static_cast<uint8_t>(i < 8 ? value >> (8 * i) : 0);
    return *this;
  }
};

class VendingHandlersTest : public journaltest::JournalTest {
 protected:
  static Lines With(const Lines& lines, std::string_view part) {
    Lines out;
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
};

// A 63-byte customer entry at an offset: price, count, index, type, id, refine, a card, an option, sprite.
void ShopEntry(Fixture& f, size_t at, int32_t price, int16_t count, int16_t index, int32_t id) {
  f.Put(at, price, 4).Put(at + 4, count, 2).Put(at + 6, index, 2).Put(at + 8, 4, 1).Put(at + 9, id, 4);
  f.Put(at + 13, 1, 1).Put(at + 15, 7, 1).Put(at + 16, 4001, 4).Put(at + 32, 5, 2).Put(at + 34, 20, 2);
  f.Put(at + 57, 2, 4).Put(at + 61, 9, 2);
}

}  // namespace

TEST_F(VendingHandlersTest, GrantsClampTheirSlotsAndAreDeclinedWhileHolding) {
  const struct {
    uint16_t id;
    int value;
    const char* line;
  } cases[] = {
      {0x012D, 1, "vending slots 3"},  {0x012D, 20, "vending slots 13"}, {0x012D, 8, "vending slots 8"},
      {0x0810, 0, "buying store slots 2"}, {0x0810, 9, "buying store slots 5"},
  };
  for (const auto& c : cases) {
    const Lines lines = Run(Fixture(c.id, c.id == 0x012D ? 4 : 3).Put(2, c.value, c.id == 0x012D ? 2 : 1).b);
    EXPECT_TRUE(Has(lines, c.line)) << c.line;
    EXPECT_EQ(lines.back(), c.id == 0x012D ? "open shop setup store=off" : "open shop setup store=on");
  }
  // A chat room declines the grant: the box, then 0x012E (message 81) or 0x0815 (270).
  journal.facts.openWindows.insert(WindowId::ChatRoom);
  EXPECT_EQ(Run(Fixture(0x012D, 4).Put(2, 5, 2).b).back(), "game message 81 0");
  EXPECT_EQ(Run(Fixture(0x0810, 3).Put(2, 5, 1).b).back(), "game message 270 0");
  journal.facts.openWindows.clear();
  journal.Answer("holding object", [] { return true; });
  EXPECT_EQ(Run(Fixture(0x012D, 4).Put(2, 5, 2).b), Lines{"game message 81 0"});
  EXPECT_EQ(Run(Fixture(0x0810, 3).Put(2, 5, 1).b), Lines{"game message 81 0"});
}

TEST_F(VendingHandlersTest, OneItemGivesOneRecordInEveryListLayout) {
  const std::string record = "#3 1201 x2 type=4 loc=2 ident=1 refine=7 cards=4001,0,0,0 sprite=9 option=5:20:0 price=1500";
  Fixture older(0x0133, 12 + 63);
  older.Put(4, 150001, 4).Put(8, 77, 4);
  ShopEntry(older, 12, 1500, 2, 3, 1201);
  Fixture v0800 = older;
  v0800.Put(0, 0x0800, 2);
  Fixture newer(0x0A8D, 17 + 63);
  newer.Put(4, 150001, 4).Put(8, 77, 4).Put(13, 3600, 4);
  ShopEntry(newer, 17, 1500, 2, 3, 1201);
  for (const Bytes& packet : {older.b, v0800.b, newer.b}) {
    const Lines lines = Run(packet);
    EXPECT_EQ(With(lines, "other shop item"), Lines{"other shop item " + record}) << std::hex << packet[0];
    EXPECT_TRUE(Has(lines, "window 43 message 28 150001 0 0"));
    EXPECT_TRUE(Has(lines, "window 44 message 28 150001 77 0"));
    EXPECT_EQ(lines.back(), "shop browsing on");
  }
  // The own-shop flag of 0x0A8D fills the own list and shows the own shop with its time.
  newer.Put(12, 1, 1);
  const Lines own = Run(newer.b);
  EXPECT_EQ(With(own, "shop item"), Lines{"my shop item " + record});
  EXPECT_TRUE(Has(own, "show my shop 150001 3600"));
  // 0x0136 swaps index and count and has no location or sprite.
  Fixture mine(0x0136, 8 + 57 + 10);
  mine.Put(8, 900, 4).Put(12, 3, 2).Put(14, 2, 2).Put(17, 1201, 4);
  EXPECT_EQ(With(Run(mine.b), "shop item"), Lines{"my shop item #3 1201 x2 price=900"});
  EXPECT_FALSE(Has(Run(mine.b), "game message 82 0")) << "the shop opens in the game mode only in a playback";
  // Played back, either own list opens the shop in the game mode before its
  // goods are listed.
  journal.facts.replayPlaying = true;
  for (const Bytes& list : {mine.b, Fixture(0x0B40, 8).b}) {
    const Lines played = Run(list);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "game message 82 0") << std::hex << list[0];
  }
  journal.facts.replayPlaying = false;
  // An empty customer list still binds both windows.
  const Lines empty = Run(Fixture(0x0800, 12).Put(4, 150001, 4).b);
  EXPECT_TRUE(Has(empty, "window 44 message 28 150001 0 0"));
  EXPECT_TRUE(With(empty, "shop item").empty());
  // An empty own list ends the browsing: windows 43 and 44 close.
  journal.facts.openWindows.insert(WindowId::MerchantItemShop);
  const Lines none = Run(Fixture(0x0136, 8).b);
  EXPECT_TRUE(Has(none, "window 43 closed"));
  EXPECT_TRUE(Has(none, "other shop cleared"));
}

// A 64-byte entry of the graded lists at an offset: the cards and options
// sit right after the flags, the refine and grade at the very end.
void GradedEntry(Fixture& f, size_t at, int32_t price, int16_t count, int16_t index, int32_t id) {
  f.Put(at, price, 4).Put(at + 4, count, 2).Put(at + 6, index, 2).Put(at + 8, 4, 1).Put(at + 9, id, 4);
  f.Put(at + 13, 1, 1).Put(at + 15, 4001, 4).Put(at + 31, 5, 2).Put(at + 33, 20, 2);
  f.Put(at + 56, 2, 4).Put(at + 60, 9, 2).Put(at + 62, 7, 1).Put(at + 63, 3, 1);
}

TEST_F(VendingHandlersTest, GradedListsReadTheirOwnLayoutAndFollowTheOlderLists) {
  const std::string record =
      "#3 1201 x2 type=4 loc=2 ident=1 refine=7 cards=4001,0,0,0 sprite=9 grade=3 option=5:20:0 price=1500";
  // 0x0B3D is 0x0800's list; 0x0B62 is 0x0A8D's, with 36 bytes after the entry ignored.
  Fixture other(0x0B3D, 12 + 64);
  other.Put(4, 150001, 4).Put(8, 77, 4);
  GradedEntry(other, 12, 1500, 2, 3, 1201);
  Fixture timed(0x0B62, 17 + 64 + 36);
  timed.Put(4, 150001, 4).Put(8, 77, 4).Put(13, 3600, 4);
  GradedEntry(timed, 17, 1500, 2, 3, 1201);
  for (const Bytes& packet : {other.b, timed.b}) {
    const Lines lines = Run(packet);
    EXPECT_EQ(With(lines, "other shop item"), Lines{"other shop item " + record}) << std::hex << packet[1];
    EXPECT_TRUE(Has(lines, "window 44 message 28 150001 77 0"));
    EXPECT_EQ(Has(lines, "shop countdown 43 3600"), packet[0] == 0x62);
    EXPECT_EQ(lines.back(), "shop browsing on");
  }
  // The own-shop flag of 0x0B62 with no entries still shows the own shop with its time.
  const Lines own = Run(Fixture(0x0B62, 17).Put(4, 150001, 4).Put(12, 1, 1).Put(13, 3600, 4).b);
  EXPECT_EQ(own, (Lines{"my shop cleared", "show my shop 150001 3600", "shop browsing on"}));
  // 0x0B40: index before count, no location or sprite, the grade last.
  Fixture mine(0x0B40, 8 + 58 + 57);
  mine.Put(8, 900, 4).Put(12, 3, 2).Put(14, 2, 2).Put(17, 1201, 4).Put(64, 7, 1).Put(65, 3, 1);
  EXPECT_EQ(With(Run(mine.b), "shop item"), Lines{"my shop item #3 1201 x2 refine=7 grade=3 price=900"});
  // None closes the customer's windows, open or not.
  EXPECT_EQ(Run(Fixture(0x0B40, 8).b), (Lines{"my shop cleared", "game message 40 0", "window 43 closed",
                                               "window 44 closed", "other shop cleared"}));
}

TEST_F(VendingHandlersTest, OlderStorePurchaseIsTimedNowAndCarriesNoValues) {
  journal.facts.openWindows.insert(WindowId::BuyingStoreItemMyShop);
  journal.Answer("calendar seconds", [] { return uint32_t{1700000000}; });
  journal.Answer("my shop count", [] { return int32_t{0}; });
  const Lines lines = Run(Fixture(0x081B, 12).Put(2, 501, 4).Put(6, 2, 2).Put(8, 100, 4).b);
  EXPECT_EQ(lines.front(), "log sale bought #0 501 x0 count=2 value=100 log=0 time=1700000000");
  EXPECT_EQ(With(lines, "window 176"), (Lines{"window 176 message 119 0 0 0", "window 176 message 23 0 0 0",
                                              "window 176 message 6 196 0 0"}));
  EXPECT_TRUE(Has(lines, "sale sound"));
}

TEST_F(VendingHandlersTest, LastSaleTellsBothLinesAndClosesTheShop) {
  journal.facts.messages[231] = "%s %d sold";
  journal.facts.openWindows.insert(WindowId::MerchantItemMyShop);
  ITEM_INSTANCE item;
  item.index = 4;
  item.count = 2;
  item.SetItemId(1201);
  journal.Answer("my shop item", [item](int32_t index) { return index == 4 ? item : ITEM_INSTANCE{}; });
  journal.Answer("display name", [](ITEM_INSTANCE i) { return "Knife " + std::to_string(i.count); });
  journal.Answer("my shop count", [] { return int32_t{0}; });
  journal.Answer("calendar seconds", [] { return uint32_t{1700000000}; });
  const Lines lines = Run(Fixture(0x0137, 6).Put(2, 4, 2).Put(4, 2, 2).b);
  const Lines expected{"log sale sold #4 1201 x2 count=2 value=0 log=0 time=1700000000",
                       "take sale sold #4 1201 x2 count=2 value=0 log=0 time=1700000000",
                       "chat window up",
                       "chat 1 \"Knife 2 2 sold\" colour=FFFF64 kind=0",
                       "chat 1 \"#311\" colour=00FF00 kind=0",
                       "window 45 message 23 0 0 0",
                       "window 45 message 6 196 0 0",
                       "sale sound"};
  EXPECT_EQ(lines, expected);
  // 0x09E5 brings its own time, log value and sale value; goods remain: no line 311.
  journal.Answer("my shop count", [] { return int32_t{1}; });
  const Lines later = Run(Fixture(0x09E5, 18).Put(2, 4, 2).Put(4, 1, 2).Put(6, 9, 4).Put(10, 1234, 4).Put(14, 3000, 4).b);
  EXPECT_EQ(later.front(), "log sale sold #4 1201 x2 count=1 value=3000 log=9 time=1234");
  EXPECT_FALSE(Has(later, "chat 1 \"#311\" colour=00FF00 kind=0"));
  EXPECT_EQ(later.back(), "sale sound");
  // A sale of an index the shop lacks still reaches the log, as an empty record of that index.
  EXPECT_EQ(Run(Fixture(0x0137, 6).Put(2, 9, 2).Put(4, 1, 2).b).front(),
            "log sale sold #9 - x0 count=1 value=0 log=0 time=1700000000");
}

TEST_F(VendingHandlersTest, PurchaseFailuresNameTheRequestedPick) {
  journal.facts.messages[229] = "%s: %s";
  journal.facts.messages[240] = "%s x%d";
  ITEM_INSTANCE pick;
  pick.index = 3;
  pick.SetItemId(1201);
  journal.Answer("requested purchase item", [pick](int32_t index) { return index == 3 ? pick : ITEM_INSTANCE{}; });
  const struct {
    int index, result;
    Lines tail;
  } cases[] = {
      {3, 1, {"chat 1 \"1201: #55\" colour=6464FF kind=0"}},
      {3, 8, {"chat 1 \"1201: #1878\" colour=6464FF kind=0"}},
      {3, 4, {"chat 1 \"1201 x5\" colour=6464FF kind=0"}},
      {9, 6, {"chat 1 \"#1695\" colour=6464FF kind=0"}},
      {9, 15, {"chat 1 \"#3701\" colour=0000FF kind=0"}},
      {9, 1, {}},  // not in the last request: the chat window only
      {3, 3, {}},
  };
  for (const auto& c : cases) {
    Lines expected{"chat window up"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(Run(Fixture(0x0135, 7).Put(2, c.index, 2).Put(4, 5, 2).Put(6, c.result, 1).b), expected)
        << c.index << " " << c.result;
  }
}

TEST_F(VendingHandlersTest, BuyingStoreFailuresListsAndSales) {
  journal.facts.messages[1742] = "%d over";
  journal.facts.status[24] = 500;
  journal.facts.status[25] = 600;
  EXPECT_EQ(Run(Fixture(0x0812, 8).Put(2, 2, 2).Put(4, 3000, 4).b), Lines{"message box \"260 over\""});
  journal.facts.openWindows.insert(WindowId::BuyingStoreMake);
  const Lines refused = Run(Fixture(0x0812, 8).Put(2, 10, 2).b);
  EXPECT_EQ(refused[1], "chat 1 \"#3229\" colour=0000FF kind=0");
  EXPECT_TRUE(Has(refused, "window 174 closed"));
  EXPECT_EQ(Run(Fixture(0x0812, 8).Put(2, 7, 2).b), Lines{});
  // 0x0813 numbers the wanted goods from 1 and opens window 176 with the limit; none still opens it.
  Fixture wanted(0x0813, 12 + 22);
  wanted.Put(8, 50000, 4).Put(12, 100, 4).Put(16, 5, 2).Put(18, 3, 1).Put(19, 501, 4);
  wanted.Put(23, 200, 4).Put(27, 1, 2).Put(29, 3, 1).Put(30, 502, 4);
  const Lines store = Run(wanted.b);
  EXPECT_EQ(With(store, "shop item"), (Lines{"my shop item #1 501 x5 type=3 ident=1 price=100",
                                             "my shop item #2 502 x1 type=3 ident=1 price=200"}));
  EXPECT_TRUE(Has(store, "window 176 message 119 50000 0 0"));
  EXPECT_TRUE(Has(Run(Fixture(0x0813, 12).Put(8, 7, 4).b), "window 176 message 119 7 0 0"));
  // 0x081A with result 5 says nothing but still closes window 176.
  EXPECT_EQ(Run(Fixture(0x081A, 4).Put(2, 5, 2).b), (Lines{"game message 40 0", "window 176 closed"}));
  // 0x09E6: the store value reaches window 176 before its refresh.
  journal.facts.openWindows.insert(WindowId::BuyingStoreItemMyShop);
  journal.Answer("my shop count", [] { return int32_t{1}; });
  const Lines bought = Run(Fixture(0x09E6, 24).Put(2, 501, 4).Put(6, 2, 2).Put(8, 100, 4).Put(12, 500, 4).b);
  EXPECT_EQ(bought.front(), "log sale bought #0 501 x0 count=2 value=100 log=0 time=0");
  EXPECT_EQ(With(bought, "window 176"), (Lines{"window 176 message 119 500 0 0", "window 176 message 23 0 0 0"}));
  // 0x081C: the total is count x price in 64 bits.
  journal.facts.messages[1746] = "%s %d %d";
  const Lines sold = Run(Fixture(0x081C, 10).Put(2, 7, 2).Put(4, 30000, 2).Put(6, 1000000, 4).b);
  EXPECT_TRUE(Has(sold, "chat 1 \" 30000 30000000000\" colour=FFFF64 kind=0")) << sold[1];
  EXPECT_EQ(sold.back(), "inventory remove 7 30000");
}

TEST_F(VendingHandlersTest, CellShopGrantsAndAnswers) {
  // 0x0A7E: slots clamped, every index of the packet handed on; 0x0A93: the store's slots.
  Fixture grant(0x0A7E, 5 + 6);
  grant.Put(4, 20, 1).Put(5, 2, 2).Put(7, 9, 2).Put(9, -1, 2);
  EXPECT_EQ(Run(grant.b), (Lines{"vending slots 13", "buying store picks cleared",
                                 "cell shop setup store=0 indexes=2,9,-1"}));
  EXPECT_EQ(Run(Fixture(0x0A93, 3).Put(2, 0, 1).b),
            (Lines{"buying store slots 2", "buying store picks cleared", "cell shop setup store=1 indexes="}));
  // A store is refused beside an open vending set-up: the box and 0x0A94 (message 299).
  journal.facts.openWindows.insert(WindowId::MerchantShopMake);
  EXPECT_EQ(Run(Fixture(0x0A93, 3).Put(2, 9, 1).b).back(), "game message 299 0");
  EXPECT_EQ(Run(grant.b).back(), "cell shop setup store=0 indexes=2,9,-1");
  journal.facts.openWindows.clear();
  journal.Answer("holding object", [] { return true; });
  EXPECT_EQ(Run(grant.b), Lines{"game message 297 0"});
  EXPECT_EQ(Run(Fixture(0x0A93, 3).b), Lines{"game message 299 0"});

  // 0x0A81 by kind and result.
  const struct {
    int kind, result;
    Lines lines;
  } answers[] = {
      {100, 0, {"window 41 closed", "buying store picks cleared"}},
      {100, 2, {"resume cell choice store=off", "chat 1 \"#2983\" colour=0000FF kind=0"}},
      {101, 3, {"resume cell choice store=on", "chat 1 \"#1954\" colour=0000FF kind=0"}},
      {100, 8, {"chat 1 \"#56\" colour=0000FF kind=0"}},
      {101, 8, {"resume cell choice store=on", "chat 1 \"#56\" colour=0000FF kind=0"}},
      {101, 6, {"buying store picks cleared", "window 174 closed", "window 175 closed"}},
      {100, 5, {}},
      {102, 2, {"chat 1 \"#2983\" colour=0000FF kind=0"}},  // another kind touches no window, but says its line
      {102, 0, {}},
  };
  journal.facts.openWindows = {WindowId::MerchantShopMake, WindowId::BuyingStoreMake, WindowId::BuyingStoreMirrorItem};
  for (const auto& a : answers)
    EXPECT_EQ(Run(Fixture(0x0A81, 4).Put(2, a.kind, 1).Put(3, a.result, 1).b), a.lines) << a.kind << " " << a.result;
}

TEST_F(VendingHandlersTest, CellStoreListFillsTheOwnOrTheCustomersSide) {
  Fixture list(0x0A91, 25 + 11 + 11 + 5);
  list.Put(4, 150003, 4).Put(8, 12, 4).Put(13, 600000, 4).Put(17, 90000, 4);
  list.Put(25, 100, 4).Put(29, 5, 2).Put(31, 3, 1).Put(32, 501, 4);
  list.Put(36, 200, 4).Put(40, -1, 2).Put(42, 3, 1).Put(43, 502, 4);
  const Lines other = Run(list.b);
  EXPECT_EQ(With(other, "shop item"), (Lines{"other shop item #1 501 x5 type=3 ident=1 price=100",
                                             "other shop item #2 502 x-1 type=3 ident=1 price=200"}));
  EXPECT_TRUE(Has(other, "window 178 message 28 150003 12 0"));
  EXPECT_TRUE(Has(other, "window 177 message 119 90000 0 0"));
  EXPECT_TRUE(Has(other, "shop browsing on"));
  EXPECT_EQ(other.back(), "shop countdown 177 600000");
  list.Put(12, 1, 1);
  const Lines own = Run(list.b);
  EXPECT_EQ(With(own, "shop item").size(), 2u);
  EXPECT_TRUE(Has(own, "show my store 150003 600000 limit=90000"));
  EXPECT_EQ(own.back(), "shop browsing on");
}

TEST_F(VendingHandlersTest, EveryVendingIdSurvivesShortHeaderOnlyAndInflatedPackets) {
  const PacketRouter& router = dispatcher.Router();
  int ids = 0;
  for (uint16_t id : router.HandledIds()) {
    if (router.GroupOf(id) != "vending") continue;
    ++ids;
    const PacketLengthInfo info = kLengths.GetLength(id);
    const bool fixed = info.kind == kPacketFixed;
    // A whole packet of every byte set reads nothing past its end.
    Bytes p(fixed ? static_cast<size_t>(info.value) : 80, 0x7F);
    p[0] = uint8_t(id), p[1] = uint8_t(id >> 8);
    if (!fixed) p[2] = uint8_t(p.size()), p[3] = 0;
    for (const std::string& l : Run(p)) EXPECT_EQ(l.find("shorter than its fields"), std::string::npos) << l;
    // Cut short of its length, or the id alone: nothing reaches the shop lists.
    for (size_t size : {p.size() - 1, size_t{4}, size_t{2}}) {
      if (size >= p.size()) continue;
      const Bytes cut(p.begin(), p.begin() + static_cast<long>(size));
      for (const std::string& l : Run(cut)) EXPECT_EQ(l.find("shop item"), std::string::npos) << std::hex << id << " " << l;
    }
    // A variable list whose length says more than arrived, and bytes past a fixed packet.
    Bytes inflated(300, 0x41);
    inflated[0] = uint8_t(id), inflated[1] = uint8_t(id >> 8);
    Run(inflated);
  }
  EXPECT_EQ(ids, 25);  // the cash-shop, refining and entry-queue ids moved to their own groups
}
