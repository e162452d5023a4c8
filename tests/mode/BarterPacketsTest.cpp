// The barter, roulette and merge groups through the journal: the goods
// lists (weights in tenths, unlimited goods, looks, materials right after
// their good), expanded lists whose counts reach past the packet dropped
// whole, the roulette's open, board, spin, prize and close answers, the
// merge offer and its result, and every id cut short or inflated.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <array>
#include <climits>
#include <string>
#include <vector>

namespace {

using journaltest::Writer;

// The count field of a good's materials, as many as are written.
constexpr int kWrittenCount = INT32_MIN;

// A 0x0B79 good (32 bytes) or a 0x0B56 good (26 bytes), then its materials
// (item id, minimum refine, units per unit, type); materialCount overrides the
// count field.
void ExpandedGood(Writer& w, bool withLook, int index, std::vector<std::array<int, 4>> materials,
                  int materialCount = kWrittenCount) {
  // Each good has type 4, count -1 for unlimited and weight 25, which shows as 2. Only the index,
  // and the item id of 900 plus the index, tell the goods apart.
  w.Int(900 + index, 4).Int(4, 2).Int(-1, 4).Int(25, 4).Int(index, 4).Int(1'000'000, 4);
  if (withLook) w.Int(7, 2).Int(0x10, 4);
  // The default is INT32_MIN and not -1 because a test writes -1 as a broken count.
  w.Int(materialCount != kWrittenCount ? materialCount : int(materials.size()), 4);
  for (const auto& m : materials) w.Int(m[0], 4).Int(m[1], 2).Int(m[2], 4).Int(m[3], 2);
}

class BarterPacketsTest : public journaltest::JournalTest {
 protected:
  // Keeps the matching lines in their order. The prefix must stand at the start, so "barter good"
  // does not pick up "expanded barter good".
  Lines Only(const Lines& lines, std::string_view prefix) {
    Lines out;
    for (const std::string& l : lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

}  // namespace

TEST_F(BarterPacketsTest, BarterListsFillTheMarketAndOpenBothWindows) {
  Writer plain(0x0B0E);
  // Each good is 25 bytes. Weights lose their tenths toward zero, so 25 gives 2 and -25 gives -2.
  plain.Int(0, 2).Int(7001, 4).Int(2, 1).Int(-1, 4).Int(11, 4).Int(12, 4).Int(25, 4).Int(3, 4);
  plain.Int(7002, 4).Int(5, 1).Int(4, 4).Int(11, 4).Int(0, 4).Int(-25, 4).Int(4, 4);
  plain.Int(0, 3);  // a broken tail is no good
  EXPECT_EQ(Run(plain.Sized()),
            (Lines{"barter market goods=2",
                   "barter good item=\"7001\" type=2 count=-1 unlimited=1 currency=11 price=12 weight=2 index=3 view=0 "
                   "location=0",
                   "barter good item=\"7002\" type=5 count=4 unlimited=0 currency=11 price=0 weight=-2 index=4 view=0 "
                   "location=0",
                   "window 334 made", "window 334 message 23 0 0 0", "window 335 made",
                   "window 335 message 23 0 0 0"}));
  Writer looks(0x0B78);
  // Here a view and a location follow each good, six bytes more. The values all differ, so a field
  // read from the wrong place shows.
  looks.Int(0, 2).Int(503, 4).Int(2, 1).Int(9, 4).Int(4, 4).Int(5, 4).Int(10, 4).Int(6, 4).Int(8, 2).Int(0x200, 4);
  EXPECT_EQ(Only(Run(looks.Sized()), "barter good"),
            (Lines{"barter good item=\"503\" type=2 count=9 unlimited=0 currency=4 price=5 weight=1 index=6 view=8 "
                   "location=512"}));
  // A list of no goods still empties the market and opens the windows.
  EXPECT_EQ(Run(Writer(0x0B0E).Int(4, 2).bytes).front(), "barter market goods=0");
}

TEST_F(BarterPacketsTest, ExpandedListsReadMaterialsAfterTheirGood) {
  Writer w(0x0B79);
  w.Int(0, 2).Int(2, 4);
  // A material prints as item, refine, units and type: {200, 7, 1, 3} becomes 200+7x1/3. The
  // second good is found only if the reader steps over exactly three materials of 12 bytes.
  ExpandedGood(w, true, 1, {{100, 0, 2, 3}, {200, 7, 1, 3}, {300, 0, 5, 6}});
  ExpandedGood(w, true, 2, {});
  const Lines lines = Run(w.Sized());
  EXPECT_EQ(Only(lines, "expanded barter"),
            (Lines{"expanded barter market goods=2",
                   "expanded barter good item=\"901\" type=4 count=-1 unlimited=1 weight=2 index=1 price=1000000 view=7 "
                   "location=16 material=100+0x2/3 material=200+7x1/3 material=300+0x5/6",
                   "expanded barter good item=\"902\" type=4 count=-1 unlimited=1 weight=2 index=2 price=1000000 view=7 "
                   "location=16"}));
  EXPECT_TRUE(Has(lines, "window 341 message 23 0 0 0"));
  EXPECT_TRUE(Has(lines, "window 342 message 23 0 0 0"));
  // The shorter goods of 0x0B56; a count of 0 or below opens empty windows.
  Writer shorter(0x0B56);
  shorter.Int(0, 2).Int(1, 4);
  ExpandedGood(shorter, false, 5, {{100, 0, 1, 3}});
  EXPECT_EQ(CountOf(Run(shorter.Sized()), "expanded barter good item=\"905\""), 1);
  for (int count : {0, -3}) {
    const Lines empty = Run(Writer(0x0B56).Int(0, 2).Int(count, 4).Sized());
    EXPECT_TRUE(Has(empty, "expanded barter market goods=0")) << count;
    EXPECT_TRUE(Has(empty, "window 342 made")) << count;
  }
}

TEST_F(BarterPacketsTest, ExpandedCountsPastThePacketDropTheWholeList) {
  // The first good is sound in each list, so a fault in the second shows whether goods already
  // read are thrown away too. materialCount is what the second good claims, materialsWritten what
  // really follows it.
  const auto list = [](int goods, int materialCount, int materialsWritten) {
    Writer w(0x0B79);
    w.Int(0, 2).Int(goods, 4);
    ExpandedGood(w, true, 1, {{100, 0, 1, 3}});
    std::vector<std::array<int, 4>> materials(size_t(materialsWritten), {200, 0, 1, 3});
    ExpandedGood(w, true, 2, materials, materialCount);
    return w.Sized();
  };
  // A count of 0x7FFFFFFF goods of 32 bytes overflows a 32-bit size, so the bound cannot rest on
  // such a product. A negative count of materials drops the list, while a negative count of goods
  // gives an empty market.
  const struct {
    const char* what;
    Bytes packet;
    bool dropped;
  } cases[] = {
      {"whole", list(2, 2, 2), false},
      {"a count of goods past the packet", list(3, 2, 2), true},
      {"a huge count of goods", list(0x7FFFFFFF, 2, 2), true},
      {"a count of materials past the packet", list(2, 3, 2), true},
      {"a negative count of materials", list(2, -1, 0), true},
  };
  for (const auto& c : cases) {
    const Lines lines = Run(c.packet);
    // A whole list gives the market line and two goods, then a made and a message line for each of
    // two windows. A dropped one gives none of these, so the market is not even emptied.
    EXPECT_EQ(CountOf(lines, "expanded barter"), c.dropped ? 0 : 3) << c.what;
    EXPECT_EQ(CountOf(lines, "window"), c.dropped ? 0 : 4) << c.what;
    EXPECT_EQ(CountOf(lines, "log: map server: an expanded barter list"), c.dropped ? 1 : 0) << c.what;
  }
}

TEST_F(BarterPacketsTest, RouletteAsksForTheBoardOnceAndOpensWithIt) {
  journal.facts.messages[2632] = "cannot open";
  const auto open = [](int result, int column) {
    return Writer(0x0A1A).Int(result, 1).Int(77, 4).Int(2, 1).Int(column, 1).Int(501, 4).Int(1, 4).Int(10, 4).Int(3, 4).bytes;
  };
  // The answer reads this flag by reference, so setting it later changes what the group is told.
  bool held = false;
  journal.Answer("roulette prizes held", [&held] { return held; });
  // Without the board the group asks for it with 0x0A1B, sent low byte first, and makes no window;
  // the board's arrival makes it.
  EXPECT_EQ(Run(open(0, 255)), (Lines{"roulette opened stage=2 column=255 bonus=501 points1=1 points2=10 points3=3",
                                     "send 1B 0A"}));
  Writer board(0x0A1C);
  // The length is 8 bytes of header and 42 cells of 12: 8 + 504 = 512. The cells lie nine to a
  // row, so the last row, 4, holds six.
  board.Int(512, 2).Int(0, 4);
  for (int i = 0; i < 42; ++i) board.Int(i / 9, 2).Int(i % 9, 2).Int(500 + i, 4).Int(1, 2).Int(0, 2);
  EXPECT_EQ(Run(board.bytes), (Lines{"roulette prizes cells=42", "window 269 made"}));
  // With the board held the window opens at once.
  held = true;
  // No window counts as open from here, so the next answer has to make window 269 anew.
  journal.facts.openWindows = {};
  EXPECT_EQ(Run(open(0, 4)), (Lines{"roulette opened stage=2 column=4 bonus=501 points1=1 points2=10 points3=3",
                                   "window 269 made"}));
  EXPECT_EQ(Run(open(1, 4)), (Lines{"chat 1 \"cannot open\" colour=6464FF kind=0"}));
  EXPECT_TRUE(Run(open(2, 4)).empty());
  // A short board gives the whole cells it holds.
  Writer shorter(0x0A1C);
  // One cell of 12 bytes is followed by 5 bytes, too few for a second cell.
  shorter.Int(0, 2).Int(0, 4).Int(0, 2).Int(1, 2).Int(501, 4).Int(1, 2).Int(0, 2).Int(0, 5);
  EXPECT_TRUE(Has(Run(shorter.Sized()), "roulette prizes cells=1"));
}

TEST_F(BarterPacketsTest, RouletteSpinsRefusalsPrizesAndClosing) {
  for (auto [number, text] : {std::pair{2634, "no start"}, {2635, "no points"}, {2693, "no room"}, {2700, "blank"},
                              {2633, "no close"}, {2636, "no prize"}, {2637, "too many"}, {2638, "too heavy"}})
    journal.facts.messages[number] = text;
  const auto spin = [](int result) {
    return Writer(0x0A20).Int(result, 1).Int(3, 2).Int(5, 2).Int(502, 4).Int(0, 4).Int(20, 4).Int(0, 4).bytes;
  };
  EXPECT_EQ(Run(spin(0)), (Lines{"roulette spin stage=3 column=5 bonus=502 points1=0 points2=20 points3=0 blank=off"}));
  // Result 3 is no refusal: it carries the same values as 0 and differs only in the blank flag.
  EXPECT_EQ(Run(spin(3)), (Lines{"roulette spin stage=3 column=5 bonus=502 points1=0 points2=20 points3=0 blank=on"}));
  // A refusal leaves the points and lets the open window start again.
  EXPECT_EQ(Run(spin(2)), (Lines{"chat 1 \"no points\" colour=64FFFF kind=0"}));
  // The start is allowed again only with window 269 open; the refusal above, without it, gave just
  // the message.
  journal.facts.openWindows = {269};
  EXPECT_EQ(Run(spin(5)), (Lines{"chat 1 \"blank\" colour=64FFFF kind=0", "roulette start allowed"}));
  EXPECT_TRUE(Run(spin(6)).empty());

  const auto prize = [](int result) { return Writer(0x0A22).Int(result, 1).Int(777, 4).bytes; };
  EXPECT_EQ(Run(prize(0)), (Lines{"roulette prize collected bonus=777"}));
  EXPECT_EQ(Run(prize(3)), (Lines{"chat 1 \"too heavy\" colour=6464FF kind=0"}));
  EXPECT_TRUE(Run(prize(4)).empty());

  // One count is set at a time, chosen by the first byte: 2 is taken, and 3 is ignored.
  EXPECT_EQ(Run(Writer(0x0A33).Int(2, 1).Int(40, 4).bytes), (Lines{"roulette points which=2 40"}));
  EXPECT_TRUE(Run(Writer(0x0A33).Int(3, 1).Int(40, 4).bytes).empty());

  // Closed by the server: the round ends; the window goes when it is open.
  journal.facts.openWindows = {};
  // With no window open the reset is the only line. A refused closing, result 1, leaves the round
  // as it is.
  EXPECT_EQ(Run(Writer(0x0A1E).Int(0, 1).bytes), (Lines{"roulette reset"}));
  EXPECT_EQ(Run(Writer(0x0A1E).Int(1, 1).bytes), (Lines{"chat 1 \"no close\" colour=6464FF kind=0"}));
}

TEST_F(BarterPacketsTest, MergeOffersOpenTheWindowOrAreDeclined) {
  // A packet of only an id and a length offers nothing, and the group answers at once with 0x0974.
  EXPECT_EQ(Run(Writer(0x096D).Int(4, 2).bytes), (Lines{"send 74 09"}));
  // Three two-byte indexes, read signed so that -2 stays -2, and one odd byte that makes no
  // fourth.
  EXPECT_EQ(Run(Writer(0x096D).Int(0, 2).Int(5, 2).Int(9, 2).Int(-2, 2).Int(0, 1).Sized()),
            (Lines{"window 227 made", "merge offered 5 9 -2"}));
  for (auto [number, text] : {std::pair{2171, "merged"}, {2172, "one kind"}, {2173, "too many"}})
    journal.facts.messages[number] = text;
  const auto result = [](int r) { return Writer(0x096F).Int(6, 2).Int(300, 2).Int(r, 1).bytes; };
  journal.facts.openWindows = {227};
  EXPECT_EQ(Run(result(0)), (Lines{"chat 1 \"merged\" colour=64FFFF kind=0", "merge applied index=6 count=300",
                                   "window 227 closed"}));
  // The first result closed the window, so it is marked open again. A refusal closes it too but
  // applies no merge.
  journal.facts.openWindows = {227};
  EXPECT_EQ(Run(result(2)), (Lines{"chat 1 \"too many\" colour=0000FF kind=0", "window 227 closed"}));
}

TEST_F(BarterPacketsTest, TheServerOpensTheDressRoom) {
  EXPECT_EQ(Run(Writer(0x0A02).Int(0, 2).bytes), (Lines{"window 259 made"}));
  EXPECT_EQ(CountOf(Run(Writer(0x0A02).bytes), "window"), 0);  // cut short
}

TEST_F(BarterPacketsTest, EveryIdCutShortOrInflatedReachesNoPort) {
  // Each result is the number of ids in its group, so adding an id to a group changes its number
  // here. The 32 is the size of one 0x0B79 good.
  EXPECT_EQ(FeedMalformed("barter", 2 * 32, "barter good", "barter"), 4);
  EXPECT_EQ(FeedMalformed("roulette", 0, "roulette", "roulette prizes"), 6);
  EXPECT_EQ(FeedMalformed("merge", 4, "merge applied", "merge offered"), 2);
  EXPECT_EQ(FeedMalformed("dress room", 0, "window", "window"), 1);
}
