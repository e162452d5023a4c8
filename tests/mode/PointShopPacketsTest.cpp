// The point shop, the newer goods lists and the item choice through the
// journal: lists with their own values, the point shop's refusals and
// balances, the purchase results, the item choice's kinds, and every new id
// cut short or inflated.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "journal/MapJournal.h"
#include "mode/handlers/npc/NpcHandlers.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
// The journal is built on this table and the truncation test takes its packet lengths from it, so
// both agree on how long a packet must be.
const PacketLengthTable kLengths = PacketLengthTable::BuiltIn();

// Writes value with its low byte first: 0x0287 in two bytes becomes 87 02, and -1 becomes FF FF.
// Bytes past the eighth are 0, because shifting a 64-bit value by 64 or more is undefined. A wrong
// offset throws through at() instead of writing outside the packet.
void Put(Bytes& p, size_t at, int64_t value, int width) {
  for (int i = 0; i < width; ++i) p.at(at + size_t(i)) = uint8_t(i < 8 ? value >> (8 * i) : 0);
}

// A list of a header of `header` bytes (id and length first) and the entries.
Bytes List(uint16_t id, size_t header, const Bytes& entries) {
  Bytes p(header, 0);
  Put(p, 0, id, 2);
  // The length counts the header too: a 12 byte header with 18 bytes of entries gives 30. Header
  // bytes after the first four stay 0 for the caller to fill.
  Put(p, 2, int64_t(header + entries.size()), 2);
  p.insert(p.end(), entries.begin(), entries.end());
  return p;
}

class PointShopPacketsTest : public ::testing::Test {
 protected:
  Lines Run(const Bytes& packet) {
    // Clears the lines so that each result belongs to one packet. Open windows and answers set on
    // the journal stay in force for later packets.
    journal.lines.clear();
    dispatcher.Handle(packet.data(), packet.size());
    return journal.lines;
  }
  // Must be declared before the dispatcher, which is initialised from its context; members are
  // built in order of declaration.
  MapJournal journal{kLengths};
  MapPacketDispatcher dispatcher{journal.Context()};
};

}  // namespace

TEST_F(PointShopPacketsTest, PointShopListOpensBothWindowsWithTheBalances) {
  Bytes entry(13 + 5, 0);  // one entry and 5 bytes of a partial one
  // An entry here is 13 bytes: price, second price, a type byte, then the item id. The 18 bytes
  // given hold one whole entry, and the 5 left over must produce no second item line.
  Put(entry, 0, 1500, 4), Put(entry, 4, 1200, 4), Put(entry, 8, 3, 1), Put(entry, 9, 12202, 4);
  Bytes p = List(0x0287, 12, entry);
  // The two balances sit in the header after id and length, which is why this list has a 12 byte
  // header where the newer ones have 4.
  Put(p, 4, 9000, 4), Put(p, 8, 300, 4);
  EXPECT_EQ(Run(p), (Lines{"shop lists cleared",
                           "shop item item=\"12202\" index=-1 price=1500 second=1200 type=3 marker=1",
                           "points cash=9000 free=300", "npc talk on", "shop window 22 message 36 0 1",
                           "shop window 22 message 23 0 0", "shop window 23 message 36 1 0",
                           "shop window 23 message 23 0 0"}));
  // While a cash shop is open nothing changes, not even the lists.
  journal.facts.openWindows = {318};
  EXPECT_TRUE(Run(p).empty());
  journal.facts.openWindows.clear();
  // A partner-service account is told it may not buy.
  journal.Answer("partner account", [] { return true; });
  const Lines refused = Run(p);
  // The size is asserted first because the lines are then read by index.
  ASSERT_EQ(refused.size(), 3u);
  EXPECT_EQ(refused[1], "chat window up");
  EXPECT_NE(refused[2].find("colour=0000FF"), std::string::npos);
}

// Every packet carries the balances 700 and 20, but only codes 0 and 8 report them and redraw the
// shop. Code 8 still speaks in the colour of the refusals. Codes without a message, 10 and -1,
// leave no line at all.
TEST_F(PointShopPacketsTest, PurchaseResultsByCode) {
  journal.facts.openWindows = {22};
  const struct {
    int16_t result;
    Lines lines;
  } cases[] = {
      {0, {"points cash=700 free=20", "shop redrawn", "chat window up", "chat 1 \"#54\" colour=FFFF00 kind=0"}},
      {8, {"points cash=700 free=20", "shop redrawn", "chat window up", "chat 1 \"#1814\" colour=0000FF kind=0"}},
      {1, {"chat window up", "chat 1 \"#1227\" colour=0000FF kind=0"}},
      {3, {"chat window up", "chat 1 \"#56\" colour=0000FF kind=0"}},
      {9, {"chat window up", "chat 1 \"#1572\" colour=0000FF kind=0"}},
      {10, {}},
      {-1, {}},
  };
  for (const auto& c : cases) {
    Bytes p(12, 0);
    Put(p, 0, 0x0289, 2), Put(p, 2, 700, 4), Put(p, 6, 20, 4), Put(p, 10, c.result, 2);
    EXPECT_EQ(Run(p), c.lines) << c.result;
  }
}

TEST_F(PointShopPacketsTest, NewerListsKeepTheirValues) {
  Bytes goods(19, 0);
  // The entry is 19 bytes with the id first. The last two fields come out in reverse order: 7 at
  // offset 13 and 99 at offset 15 are reported as values=99,7.
  Put(goods, 0, 501, 4), Put(goods, 4, 50, 4), Put(goods, 8, 40, 4), Put(goods, 12, 0, 1), Put(goods, 13, 7, 2),
      Put(goods, 15, 99, 4);
  const Lines bought = Run(List(0x0B77, 4, goods));
  EXPECT_EQ(bought[1], "shop item item=\"501\" index=-1 price=50 second=40 type=0 marker=1 values=99,7");
  EXPECT_EQ(bought.back(), "shop window 23 messages 36 23 npc=0");
  Bytes trade(19, 0);
  // Same size as the entry above but laid out differently: the price starts at offset 5, after a
  // byte left 0. This list has one price, so 80 is reported as both price and second. The 25 at
  // offset 13 comes out as b=2.
  Put(trade, 0, 502, 4), Put(trade, 5, 80, 4), Put(trade, 9, 3, 4), Put(trade, 13, 25, 2), Put(trade, 15, 11, 4);
  const Lines traded = Run(List(0x0B7A, 4, trade));
  EXPECT_EQ(traded[1], "trade shop item item=\"502\" index=-1 price=80 second=80 type=0 marker=1 values=11,0 a=3 b=2");
}

TEST_F(PointShopPacketsTest, ItemChoiceKinds) {
  Bytes p(6, 0);
  Put(p, 0, 0x07E3, 2), Put(p, 2, 2, 4);
  EXPECT_EQ(Run(p), (Lines{"item choice kind=2", "shop window 160 message 36 1 0", "shop window 160 message 23 0 0",
                           "shop window 161 message 23 2 0"}));
  // The ids probe the edges of the ranges: kind 1 keeps 994 to 997 and drops 993 and 998, while
  // kind 2 still keeps 993 and drops 994. The ids tried with kinds 3 and 0 lie far outside both
  // ranges and are kept.
  const struct {
    int32_t kind, id;
    bool kept;
  } cases[] = {{1, 994, true}, {1, 997, true}, {1, 993, false}, {1, 998, false}, {2, 990, true},
               {2, 993, true}, {2, 994, false}, {3, 501, true},  {0, 1201, true}};
  for (const auto& c : cases) EXPECT_EQ(ItemChoiceKeeps(c.kind, c.id), c.kept) << c.kind << " " << c.id;
}

TEST_F(PointShopPacketsTest, SpecialShopListsItsStockedGoodsAndSizesItsResult) {
  Bytes goods(2 * 34, 0);
  // Entries are 34 bytes: the price is at 5, the count at 9, the refine level at 15, four card ids
  // from 16 and the index at 32. Only the first card is set, so the others print as 0.
  Put(goods, 0, 601, 4), Put(goods, 5, 700, 4), Put(goods, 9, 4, 4), Put(goods, 13, 25, 2), Put(goods, 15, 3, 1),
      Put(goods, 16, 4001, 4), Put(goods, 32, 9, 2);
  Put(goods, 34, 602, 4);  // count 0: not listed
  EXPECT_EQ(Run(List(0x0AA9, 4, goods)),
            (Lines{"shop lists cleared", "special shop item 601 x4 index=9 price=700 refine=3 cards=4001,0,0,0 value=2",
                   "shop window 254 messages 36 23 npc=0", "shop window 255 messages 36 23 npc=0"}));
  // Builds a result with a 5 byte header, whose last byte is the success flag, and 29 bytes of
  // zeros for each row. Only the number of rows matters for the height.
  const auto result = [](int rows, int success) {
    Bytes p = List(0x0AAB, 5, Bytes(size_t(rows) * 29, 0));
    Put(p, 4, success, 1);
    return p;
  };
  // Up to two rows the height is 120; from three on, 32 a row above the 120 (three: 216).
  Lines lines = Run(result(2, 1));
  EXPECT_EQ(lines.size(), 4u);
  // The height comes after one line per row, so it is at index 2 for two rows and at index 3 for
  // three.
  EXPECT_EQ(lines[2], "shop window 256 message 36 120 0");
  lines = Run(result(3, 0));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "shop window 256 message 36 216 0");
  EXPECT_EQ(lines[5], "chat 1 \"#3043\" colour=0000FF kind=0");
}

TEST_F(PointShopPacketsTest, ShortAndInflatedPacketsReachNoPort) {
  // An empty list passes too: a bad packet may be logged or dropped silently, but any other line
  // means that a handler acted on it.
  const auto onlyLogged = [](const Lines& lines) {
    return std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("log: ", 0) == 0; });
  };
  for (uint16_t id : {uint16_t(0x0289), uint16_t(0x07E3)})
    for (size_t cut = 2; cut < size_t(kLengths.LengthCode(id)); ++cut) {
      Bytes p(cut, 0);
      Put(p, 0, id, 2);
      EXPECT_TRUE(onlyLogged(Run(p))) << std::hex << id << " cut at " << std::dec << cut;
    }
  for (uint16_t id : {uint16_t(0x0287), uint16_t(0x0B77), uint16_t(0x0B7A), uint16_t(0x0B78), uint16_t(0x0AA9)}) {
    Bytes inflated = List(id, 4, Bytes(30, 0));
    // The packet really has 34 bytes but claims 4000, so a reader that believed the length field
    // would run past its end.
    Put(inflated, 2, 4000, 2);
    EXPECT_TRUE(onlyLogged(Run(inflated))) << std::hex << id;
    // Header only: the lists empty, no entry.
    const Lines empty = Run(List(id, id == 0x0287 ? 12 : 4, {}));
    EXPECT_TRUE(std::none_of(empty.begin(), empty.end(), [](const std::string& l) {
      return l.find(" item item=") != std::string::npos;
    })) << std::hex << id;
  }
}

TEST_F(PointShopPacketsTest, ParaShopResultSaysItsOutcomeAndSizesItsList) {
  // struct.pack('<HHh', 0x0B4E, 6 + 10 * rows, result) + rows x pack('<IHI', 501 + i, 2, 1000)
  const auto result = [](int rows, int result) {
    // Rows are 10 bytes: a 4 byte id counting up from 501, a 2 byte count and a 4 byte price.
    Bytes entries;
    for (int i = 0; i < rows; ++i) {
      Bytes e(10, 0);
      Put(e, 0, 501 + i, 4), Put(e, 4, 2, 2), Put(e, 6, 1000, 4);
      entries.insert(entries.end(), e.begin(), e.end());
    }
    Bytes p = List(0x0B4E, 6, entries);
    Put(p, 4, result, 2);
    return p;
  };
  // The height grows from the third row on: 120 for up to two rows and 120 + 32 * (3 - 2) = 152
  // for three, unlike the 216 the special shop gives for three. Result 7 has no message but still
  // lists its rows.
  const struct {
    int rows, result;
    const char* chat;  // "" for no line
    const char* height;
  } cases[] = {
      {1, 0, "chat 1 \"#54\" colour=FFFF00 kind=0", "shop window 256 message 36 120 0"},
      {2, 2, "chat 1 \"#56\" colour=0000FF kind=0", "shop window 256 message 36 120 0"},
      {3, 9, "chat 1 \"#1940\" colour=0000FF kind=0", "shop window 256 message 36 152 0"},
      {3, -1, "chat 1 \"#3043\" colour=0000FF kind=0", "shop window 256 message 36 152 0"},
      {2, 7, "", "shop window 256 message 36 120 0"},
  };
  for (const auto& c : cases) {
    const Lines lines = Run(result(c.rows, c.result));
    // A result with a line brings the chat up first.
    const size_t chat = *c.chat ? 2 : 0;
    // Expects the optional two chat lines, one line per row, the height and one closing line.
    // Three rows with result 9 make 2 + 3 + 2 = 7 lines, with the height at index 5; two rows with
    // result 7 make 4, with the height at index 2.
    ASSERT_EQ(lines.size(), chat + size_t(c.rows) + 2) << c.result;
    if (chat) {
      EXPECT_EQ(lines[0], "chat window up");
      EXPECT_EQ(lines[1], c.chat);
    }
    EXPECT_EQ(lines[chat], "special shop result 501 x2 index=-1 price=1000 refine=0 cards=0,0,0,0 value=0");
    EXPECT_EQ(lines[chat + size_t(c.rows)], c.height);
  }
  // Not enough money and nothing bought: the shop closes without a result window.
  EXPECT_EQ(Run(result(0, 1)), (Lines{"chat window up", "chat 1 \"#55\" colour=0000FF kind=0", "para shop closed"}));
  // A tail shorter than an entry is left.
  Bytes cut = result(1, 0);
  cut.resize(cut.size() - 1);
  // The length field is set to the shortened size, 15 instead of 16, so the packet is consistent
  // and it is the partial row that gets tested. With no whole row left the shop closes as for an
  // empty list, although the result is 0.
  Put(cut, 2, int64_t(cut.size()), 2);
  EXPECT_EQ(Run(cut), (Lines{"chat window up", "chat 1 \"#54\" colour=FFFF00 kind=0", "para shop closed"}));
}
