// The swap-set group through the journal: items put in and taken out with
// their result codes, the special (costume) array chosen by location, the
// login list stopping at a missing item, the exchange resuming a repeated
// attack, and cut or inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "script/ItemInstance.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

Bytes Change(uint16_t id, int index, int32_t location, int result) {
  Writer w(id);
  w.Int(index, 2).Int(location, 4).Int(result, 2);
  return w.bytes;
}

class SwapSetPacketsTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    journal.facts.messages = {{3009, "<not now>"}, {3033, "<cannot>"}, {3040, "<failed>"},
                              {3143, "<in>"},      {3144, "<out>"}};
    journal.Answer("swap item", [this](int32_t index, int32_t) {
      ITEM_INSTANCE item;
      if (held.count(index)) item.index = index, item.SetItemId(held[index]);
      return item;
    });
    journal.Answer("look sprite", [](int32_t itemId) { return itemId + 1; });
    journal.Answer("repeated action", [this] { return repeating; });
  }
  std::map<int32_t, int32_t> held{{5, 2301}, {6, 5010}};  // inventory index -> item id
  std::optional<uint32_t> repeating;
};

}  // namespace

TEST_F(SwapSetPacketsTest, AnItemPutInGoesToTheArrayOfItsLocationOrItsResultIsTold) {
  const struct {
    int index;
    int32_t location;
    int result;
    Lines lines;
  } cases[] = {
      {5, 16, 0,
       {"swap set put special=off index=5 location=16 sprite=2302",
        "chat 1 \"item 5<in>\" colour=C8FF00 kind=6"}},
      {6, 1024, 0,
       {"swap set put special=on index=6 location=1024 sprite=5011",
        "chat 1 \"item 6<in>\" colour=C8FF00 kind=6"}},
      {5, 16, 3, {"chat 1 \"<not now>\" colour=0000FF kind=0"}},
      {5, 16, 1, {"chat 1 \"<cannot>\" colour=0000FF kind=0"}},
      {5, 16, 2, {"chat 1 \"<cannot>\" colour=0000FF kind=0"}},
      // An index no inventory or set holds empties the place, and the change is told.
      {9, 16, 0,
       {"swap set put special=off index=0 location=16 sprite=1", "chat 1 \"item 0<in>\" colour=C8FF00 kind=6"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(Change(0x0A98, c.index, c.location, c.result)), c.lines) << c.result;
}

TEST_F(SwapSetPacketsTest, ARefusedRemovalIsToldAndTheItemLeavesAllTheSame) {
  EXPECT_EQ(Run(Change(0x0A9A, 5, 2, 0)),
            (Lines{"swap set remove special=off index=5 location=2", "chat 1 \"item 5<out>\" colour=C8FF00 kind=6"}));
  EXPECT_EQ(Run(Change(0x0A9A, 6, 0x2000, 1)),
            (Lines{"chat 1 \"<not now>\" colour=0000FF kind=0", "swap set remove special=on index=6 location=8192"}));
  EXPECT_TRUE(Run(Change(0x0A9A, 5, 2, 2)).empty());
}

TEST_F(SwapSetPacketsTest, TheLoginListClearsBothArraysAndStopsAtTheFirstMissingItem) {
  Writer w(0x0A9B);
  w.Int(0, 2);
  for (auto [index, location] : {std::pair{5, 16}, {8, 32}, {6, 1024}}) w.Int(index, 2).Int(location, 4);
  EXPECT_EQ(Run(w.Sized()), (Lines{"swap sets cleared", "swap set put special=off index=5 location=16 sprite=2302"}));
  // An inflated length reads only the entries the bytes hold; a part of an
  // entry is not read.
  Writer part(0x0A9B);
  part.Int(0, 2).Int(6, 2).Int(1024, 4).Int(5, 2);
  Bytes inflated = part.Sized();
  EXPECT_EQ(CountOf(Run(inflated), "swap set put"), 1);
  inflated[2] = 0xF0;
  EXPECT_EQ(CountOf(Run(inflated), "swap set put"), 0);
  EXPECT_EQ(Run(Writer(0x0AC8).bytes), Lines{"swap sets cleared"});
}

TEST_F(SwapSetPacketsTest, AnExchangeResumesTheRepeatedAttackOrTellsWhyItFailed) {
  const auto exchange = [](int result) {
    Writer w(0x0A9D);
    w.Int(result, 2);
    return w.bytes;
  };
  EXPECT_TRUE(Run(exchange(0)).empty());
  repeating = 110007;
  EXPECT_EQ(Run(exchange(0)), Lines{"act kind=3 110007"});
  EXPECT_EQ(Run(exchange(1)), Lines{"chat 1 \"<not now>\" colour=0000FF kind=0"});
  EXPECT_EQ(Run(exchange(4)), Lines{"chat 1 \"<failed>\" colour=0000FF kind=0"});
}

TEST_F(SwapSetPacketsTest, CutAndInflatedPacketsChangeNoSet) {
  EXPECT_EQ(FeedMalformed("swap sets", 13, "swap set put", "swap set put index=32639"), 5);
}
