// The store-search handlers through the journal: the server opening the
// search, result pages of both entry widths (first pages empty the list,
// later ones append, a partial entry is left), refusals to an open window
// only, and every id fed short, header-only and inflated packets; the guild
// storage's log pages with their count held to the packet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "journal/MapJournal.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
const PacketLengthTable kLengths = PacketLengthTable::BuiltIn();

void Put(Bytes& b, size_t at, int64_t value, int width) {
  for (int i = 0; i < width; ++i) b.at(at + i) = static_cast<uint8_t>(i < 8 ? value >> (8 * i) : 0);
}

// A result page: header of 7 bytes, then the entries; each entry names its
// store, price and count, card 1 and one random option in the second slot.
Bytes Page(uint16_t id, int entries, uint8_t first, uint8_t more, size_t extra = 0) {
  const size_t width = id == 0x0B64 ? 142 : 141;
  Bytes b(7 + width * size_t(entries) + extra, 0);
  Put(b, 0, id, 2);
  Put(b, 2, int64_t(b.size()), 2);
  Put(b, 4, first, 1);
  Put(b, 5, more, 1);
  Put(b, 6, 1, 1);
  for (int i = 0; i < entries; ++i) {
    const size_t e = 7 + width * size_t(i);
    Put(b, e, 100 + i, 4);
    Put(b, e + 4, 2000000 + i, 4);
    const std::string name = "Shop" + std::to_string(i);
    std::copy(name.begin(), name.end(), b.begin() + long(e + 8));
    Put(b, e + 88, 1201, 4);
    Put(b, e + 92, 4, 1);
    Put(b, e + 93, 5000, 4);
    Put(b, e + 97, 3, 2);
    const size_t cards = id == 0x0B64 ? 99 : 100;
    if (id == 0x0B64) {
      Put(b, e + 140, 7, 1);
      Put(b, e + 141, 2, 1);
    } else {
      Put(b, e + 99, 7, 1);
    }
    Put(b, e + cards, 4001, 4);
    Put(b, e + cards + 16 + 5, 11, 2);  // the second option entry: index 11, value 9
    Put(b, e + cards + 16 + 7, 9, 2);
  }
  return b;
}

class StoreSearchHandlersTest : public ::testing::Test {
 protected:
  Lines Run(const Bytes& packet) {
    journal.lines.clear();
    dispatcher.Handle(packet.data(), packet.size());
    return journal.lines;
  }
  size_t Count(const Lines& lines, std::string_view prefix) {
    return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  MapJournal journal{kLengths};
  MapPacketDispatcher dispatcher{journal.Context()};
};

}  // namespace

TEST_F(StoreSearchHandlersTest, OpenStoresTheKindAndOpensTheWindow) {
  Bytes b(5, 0);
  Put(b, 0, 0x083A, 2);
  Put(b, 2, 7, 2);
  Put(b, 4, 1, 1);
  const Lines lines = Run(b);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("kind=1"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("left=7"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "window 181 made");
}

TEST_F(StoreSearchHandlersTest, PagesFillTheResultsInBothWidths) {
  for (uint16_t id : {uint16_t(0x0836), uint16_t(0x0B64)}) {
    SCOPED_TRACE(id);
    // A first page with the window closed: emptied and filled, no window message.
    Lines lines = Run(Page(id, 2, 1, 1));
    EXPECT_EQ(Count(lines, "store search results cleared"), 1u);
    EXPECT_EQ(Count(lines, "store search result"), 3u);  // the clear line counts too
    EXPECT_EQ(Count(lines, "window 181"), 0u);
    const std::string& first = lines[2];
    EXPECT_NE(first.find("store=100 owner=2000000 name=\"Shop0\" price=5000 count=3"), std::string::npos) << first;
    // The refine (and the grade of the newer entry), the card and the option
    // taken from the second slot: the empty first one displaces nothing.
    EXPECT_NE(first.find("1201"), std::string::npos) << first;
    EXPECT_NE(first.find("4001"), std::string::npos) << first;
    // A later page with the window open appends and tells the window.
    journal.facts.openWindows.insert(181);
    lines = Run(Page(id, 1, 0, 0, 60));  // the 60 bytes of a partial entry are left
    EXPECT_EQ(Count(lines, "store search results cleared"), 0u);
    EXPECT_EQ(Count(lines, "store search result "), 1u);
    EXPECT_EQ(lines.back(), "window 181 message 60 1 179 0");
    // A new search on an open window goes back to page 1 first.
    lines = Run(Page(id, 0, 1, 0));
    EXPECT_EQ(lines.front(), "window 181 message 60 1 382 0");
    journal.facts.openWindows.clear();
  }
}

TEST_F(StoreSearchHandlersTest, RefusalsReachOnlyAnOpenWindow) {
  Bytes b(3, 0);
  Put(b, 0, 0x0837, 2);
  Put(b, 2, 3, 1);
  EXPECT_TRUE(Run(b).empty());
  journal.facts.openWindows.insert(181);
  EXPECT_EQ(Run(b), Lines{"window 181 message 60 1 3 0"});
}

namespace {

// A guild storage log page of two whole entries and `cut` bytes of a third:
// the older form's entries are 93 bytes, the graded form's 91 (its item
// fields start four bytes earlier and refine 7 and grade 2 close each entry).
Bytes StorageLog(uint16_t id, int result, int count, size_t cut) {
  const bool graded = id == 0x0B3E;
  const size_t width = graded ? 91 : 93, shift = graded ? 4 : 0;
  Bytes b(8 + 2 * width + cut, 0);
  Put(b, 0, id, 2);
  Put(b, 2, int64_t(b.size()), 2);
  Put(b, 4, result, 2);
  Put(b, 6, count, 2);
  for (size_t e = 8; e < 8 + 2 * width; e += width) {
    Put(b, e + 4, 1201, 4);
    Put(b, e + 8, graded ? 5 : 3, 4);
    Put(b, e + 12, 1, 1);
    Put(b, e + 25 - shift, 1, 1);
    Put(b, e + 28 - shift, 4001, 4);
    std::fill(b.begin() + long(e + 44 - shift), b.begin() + long(e + 47 - shift), 'A');
    std::fill(b.begin() + long(e + 68 - shift), b.begin() + long(e + 92 - shift), 'Z');
    Put(b, e + 92 - shift, 1, 1);
    if (graded) {
      Put(b, e + 89, 7, 1);
      Put(b, e + 90, 2, 1);
    }
  }
  return b;
}

}  // namespace

TEST_F(StoreSearchHandlersTest, GuildStorageLogsHoldTheirCountsToThePacket) {
  struct Case {
    uint16_t id;
    int result, count;
    size_t cut;
    const char* first;
    const char* entry;
  };
  for (const Case& c : {Case{0x09DA, 1, 50, 40, "guild storage log result=1 [1 ", "count=3 \"AAA\" \""},
                        Case{0x0B3E, 0, 3, 50, "guild storage log result=0 [1 ", "count=5 \"AAA\" \""}}) {
    SCOPED_TRACE(c.id);
    Bytes b = StorageLog(c.id, c.result, c.count, c.cut);
    const Lines lines = Run(b);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(c.first), 0u) << lines[0];
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '['), 2) << lines[0];
    EXPECT_NE(lines[0].find(c.entry + std::string(24, 'Z') + "\" mark=1]"), std::string::npos) << lines[0];
    if (c.id == 0x0B3E) {
      EXPECT_NE(lines[0].find("refine=7"), std::string::npos) << lines[0];
    }
    // Failures say so in the chat and empty the log.
    Put(b, 4, 2, 2);
    EXPECT_EQ(Run(b), (Lines{"chat 1 \"#2543\" colour=0000FF kind=0", "guild storage log result=2"}));
  }
  // A negative count reads nothing; another failure has its own line.
  Bytes b = StorageLog(0x09DA, 1, -3, 40);
  EXPECT_EQ(Run(b), Lines{"guild storage log result=1"});
  Put(b, 4, 9, 2);
  EXPECT_EQ(Run(b).front(), "chat 1 \"#1816\" colour=0000FF kind=0");
}

TEST_F(StoreSearchHandlersTest, MalformedPacketsAreRefusedWithoutAnOverread) {
  for (uint16_t id :
       {uint16_t(0x083A), uint16_t(0x0836), uint16_t(0x0B64), uint16_t(0x0837), uint16_t(0x09DA), uint16_t(0x0B3E)}) {
    SCOPED_TRACE(id);
    for (size_t size : {size_t(2), size_t(3), size_t(4), size_t(6)}) {
      Bytes b(size, 0);
      Put(b, 0, id, 2);
      if (size >= 4) Put(b, 2, 4000, 2);  // a length far past the bytes
      for (const std::string& l : Run(b)) EXPECT_EQ(l.find(" ["), std::string::npos) << l;
      EXPECT_EQ(Count(Run(b), "store search result "), 0u);
    }
  }
  // A page whose length field is shorter than its header adds nothing.
  Bytes b = Page(0x0836, 1, 1, 0);
  Put(b, 2, 5, 2);
  EXPECT_EQ(Count(Run(b), "store search result "), 0u);
}
