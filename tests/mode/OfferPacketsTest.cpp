// The item-offer group through the journal: candidate lists rebuild their
// window from whole entries (an empty list only opens the message box), and
// the results give their chat lines and effects.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

namespace {

using journaltest::Writer;

class OfferPacketsTest : public journaltest::JournalTest {
 protected:
  void SetUp() override { journal.facts.messages = {{911, "%s refined"}, {424, "nothing"}}; }
};

TEST_F(OfferPacketsTest, ListsRebuildTheirWindowFromWholeEntries) {
  const struct {
    const char* what;
    uint16_t id;
    size_t entry;
    int entries;
    int extra;  // bytes of a part entry at the end
    int window;
    int rows;
    bool box;
  } cases[] = {
      {"repair, three entries", 0x01FC, 23, 3, 0, 107, 3, false},
      {"repair, 24-byte entries and a part", 0x0B65, 24, 2, 5, 107, 2, false},
      {"weapon refine", 0x0221, 23, 2, 22, 111, 2, false},
      {"repair, no entries", 0x01FC, 23, 0, 0, 107, 0, true},
      {"weapon refine, no entries", 0x0221, 23, 0, 0, 111, 0, true},
  };
  for (const auto& c : cases) {
    journal.facts.openWindows.clear();
    Writer w(c.id);
    w.Int(0, 2);
    for (int i = 0; i < c.entries; ++i) {
      w.Int(10 + i, 2).Int(1201 + i, 4);
      for (size_t b = 6; b < c.entry; ++b) w.Int(0, 1);
    }
    for (int b = 0; b < c.extra; ++b) w.Int(0x7F, 1);
    const Lines lines = Run(w.Sized());
    EXPECT_EQ(CountOf(lines, c.window == 107 ? "repair row" : "window 111 message 31"), c.rows) << c.what;
    EXPECT_EQ(journal.facts.openWindows.count(c.window) != 0, !c.box) << c.what;
    EXPECT_EQ(CountOf(lines, "buttonless box"), c.box ? 1 : 0) << c.what;
  }
  // The refine list names the item and the index of each row.
  journal.facts.openWindows.clear();
  EXPECT_TRUE(Has(Run(Writer(0x0221).Int(27, 2).Int(10, 2).Int(1201, 4).Name("", 17).Sized()),
                  "window 111 message 31 1201 10 0"));
}

TEST_F(OfferPacketsTest, ResultsGiveTheirLinesAndEffects) {
  const struct {
    const char* what;
    std::vector<uint8_t> packet;
    const char* line;  // nullptr: no line at all
  } cases[] = {
      // struct.pack('<HII', 0x0223, 0, 1201)
      {"weapon refined", {0x23, 0x02, 0, 0, 0, 0, 0xB1, 0x04, 0, 0}, "chat 1 \"item1201 refined\" colour=FFFF00 kind=0"},
      {"weapon refine result 4", {0x23, 0x02, 4, 0, 0, 0, 0xB1, 0x04, 0, 0}, nullptr},
      // struct.pack('<HHB', 0x01FE, 0, 1)
      {"repair failed", {0xFE, 0x01, 0, 0, 1}, "chat 1 \"#814\" colour=0000FF kind=0"},
      // struct.pack('<hhI', 0x018F, 2, 0)
      {"produce result 2", {0x8F, 0x01, 2, 0, 0, 0, 0, 0}, "actor 2000001 carries effect 305"},
      {"produce result 8", {0x8F, 0x01, 8, 0, 0, 0, 0, 0}, nullptr},
  };
  for (const auto& c : cases) {
    const Lines lines = Run(c.packet);
    if (c.line) {
      EXPECT_TRUE(Has(lines, c.line)) << c.what << ": " << (lines.empty() ? "" : lines.back());
    } else {
      EXPECT_TRUE(lines.empty()) << c.what;
    }
  }
}

TEST_F(OfferPacketsTest, EveryOfferIdSurvivesMalformedPackets) {
  EXPECT_EQ(FeedMalformed("item offers", 46, "message 31", "message 31") +
                FeedMalformed("item offers", 0, "repair row", "repair row") - 6, 6);
}

}  // namespace
