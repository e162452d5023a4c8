// The cash-shop group through the journal: goods lists bounded by their
// packet (inflated and negative counts, tabs outside 0-10), the limited-sale
// list read in whole entries, and the opening packets closing an open shop.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

// 0x08CA with a count of its own and the goods (item id, price) it holds.
Bytes Goods(int count, int tab, const std::vector<std::pair<uint32_t, uint32_t>>& goods) {
  Writer w(0x08CA);
  w.Int(0, 2).Int(count, 2).Int(tab, 2);
  for (const auto& [item, price] : goods) w.Int(item, 4).Int(price, 4);
  return w.Sized();
}

class CashShopPacketsTest : public journaltest::JournalTest {};

}  // namespace

TEST_F(CashShopPacketsTest, GoodsListsAreBoundedByTheirPacket) {
  const struct {
    const char* what;
    Bytes packet;
    int added;
  } cases[] = {
      {"two goods", Goods(2, 3, {{501, 100}, {502, 200}}), 2},
      {"a count of 300 with one good", Goods(300, 0, {{501, 100}}), 1},
      {"a count of 1 with two goods", Goods(1, 0, {{501, 100}, {502, 200}}), 1},
      {"a negative count", Goods(-2, 0, {{501, 100}}), 0},
      {"tab 11", Goods(1, 11, {{501, 100}}), 0},
      {"tab -1", Goods(1, -1, {{501, 100}}), 0},
      {"tab 10", Goods(1, 10, {{501, 100}}), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CountOf(Run(c.packet), "cash shop good"), c.added) << c.what;
  // A half good at the end is not read.
  Bytes half = Goods(2, 1, {{501, 100}});
  for (uint8_t b : {0x01, 0x02, 0x00, 0x00}) half.push_back(b);
  half[2] = static_cast<uint8_t>(half.size());
  const Lines lines = Run(half);
  EXPECT_EQ(lines, Lines{"cash shop good tab=1 item=501 price=100"});
}

TEST_F(CashShopPacketsTest, TheLimitedSaleReplacesItsTabAndRefillsAnOpenShop) {
  Writer w(0x0B4D);
  w.Int(0, 2).Int(0, 2);
  w.Int(12000, 4).Int(50, 4).Int(0, 4).Int(0, 4).Int(1700000000, 4).Int(1700086400, 4);
  w.Int(12001, 4).Int(10, 4);  // a cut entry
  journal.facts.openWindows.insert(318);
  EXPECT_EQ(Run(w.Sized()), (Lines{"limited sale goods=1",
                                   "limited good item=12000 total=50 left=0 price=0 start=1700000000 end=1700086400",
                                   "window 318 message 23 0 0 0"}));
  // A result other than 0 changes nothing.
  Writer refused(0x0B4D);
  refused.Int(0, 2).Int(1, 2);
  EXPECT_TRUE(Run(refused.Sized()).empty());
}

TEST_F(CashShopPacketsTest, OpeningMakesTheShopOrClosesAnOpenOne) {
  Writer open(0x0845), tab(0x0B6E), balances(0x08D3);
  open.Int(1500, 4).Int(300, 4);
  tab.Int(1500, 4).Int(300, 4).Int(9, 4);
  balances.Int(1400, 4).Int(250, 4);
  EXPECT_TRUE(Run(balances.bytes).empty());  // no shop to tell
  EXPECT_EQ(Run(open.bytes), (Lines{"window 318 made", "window 318 message 120 1500 300 0"}));
  EXPECT_EQ(Run(balances.bytes), Lines{"window 318 message 122 1400 250 0"});
  EXPECT_EQ(Run(open.bytes), Lines{"window 318 closed"});
  EXPECT_EQ(Run(tab.bytes),
            (Lines{"window 318 made", "window 318 message 164 9 0 0", "window 318 message 120 1500 300 0"}));
  EXPECT_EQ(Run(tab.bytes), Lines{"window 318 closed"});
}

// The opening answers belong to the newer shop: with the older shop (184)
// open they make window 318 with the amounts, then close it, and leave the
// older shop untold; the purchase answer still gives the older shop its
// amounts while it is the one open.
TEST_F(CashShopPacketsTest, TheOpeningAnswersToggleTheNewerShopBesideTheOlderOne) {
  Writer open(0x0845), openAgain(0x0A2B), tab(0x0B6E), bought(0x0849);
  open.Int(1500, 4).Int(300, 4);
  openAgain.Int(1600, 4).Int(400, 4).Int(7, 4);
  tab.Int(1500, 4).Int(300, 4).Int(9, 4);
  // struct.pack('<HIhII', 0x0849, 0, 0, 1200, 250)
  bought.Int(0, 4).Int(0, 2).Int(1200, 4).Int(250, 4);
  journal.facts.openWindows.insert(184);
  const struct {
    const char* what;
    const Bytes& packet;
    Lines made;
  } cases[] = {
      {"0x0845", open.bytes, {"window 318 made", "window 318 message 120 1500 300 0"}},
      {"0x0A2B", openAgain.bytes, {"window 318 made", "window 318 message 120 1600 400 0"}},
      {"0x0B6E", tab.bytes, {"window 318 made", "window 318 message 164 9 0 0", "window 318 message 120 1500 300 0"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.packet), c.made) << c.what;
    EXPECT_EQ(Run(c.packet), Lines{"window 318 closed"}) << c.what;
  }
  EXPECT_EQ(Run(bought.bytes), Lines{"window 184 message 122 1200 250 0"});
  journal.facts.openWindows.erase(184);
  journal.facts.openWindows.insert(318);
  EXPECT_EQ(Run(bought.bytes), Lines{"window 318 message 122 1200 250 0"});
}

TEST_F(CashShopPacketsTest, MalformedPacketsAddNothing) {
  EXPECT_EQ(FeedMalformed("cash shop", 24, "cash shop good", "limited good"), 6);
}
