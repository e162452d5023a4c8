// The item-reform group through the journal: 0x0B8F fills the window made for
// a reform item and closes it again for any other item; 0x0B92 closes it with
// the effect and the item made on success, notes a shortage only while it is
// open; both survive short and padded packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

namespace {

class ReformPacketsTest : public journaltest::JournalTest {};

TEST_F(ReformPacketsTest, TheWindowOpensOnlyForAReformItem) {
  journal.Answer("reform item", [](uint32_t item) { return item == 12000; });
  const struct {
    const char* what;
    std::vector<uint8_t> packet;  // struct.pack('<HI', 0x0B8F, item)
    bool open;
    int filled;
  } cases[] = {
      {"a reform item", {0x8F, 0x0B, 0xE0, 0x2E, 0, 0}, true, 1},
      {"another item", {0x8F, 0x0B, 0xE1, 0x2E, 0, 0}, false, 0},
  };
  for (const auto& c : cases) {
    journal.facts.openWindows.clear();
    const Lines lines = Run(c.packet);
    EXPECT_EQ(journal.facts.openWindows.count(348) != 0, c.open) << c.what;
    EXPECT_EQ(CountOf(lines, "fill reform item=12000"), c.filled) << c.what;
  }
}

TEST_F(ReformPacketsTest, AnswersCloseOrNote) {
  const struct {
    const char* what;
    bool open;
    std::vector<uint8_t> packet;  // struct.pack('<HHB', 0x0B92, index, result)
    const char* line;
    bool openAfter;
  } cases[] = {
      {"made", true, {0x92, 0x0B, 5, 0, 0}, "show made item index=5", false},
      {"short, open", true, {0x92, 0x0B, 5, 0, 3}, "reform notice \"#3848\"", true},
      {"short, closed", false, {0x92, 0x0B, 5, 0, 3}, nullptr, false},
      {"another result", true, {0x92, 0x0B, 5, 0, 1}, nullptr, true},
  };
  for (const auto& c : cases) {
    journal.facts.openWindows.clear();
    if (c.open) journal.facts.openWindows.insert(348);
    const Lines lines = Run(c.packet);
    EXPECT_EQ(journal.facts.openWindows.count(348) != 0, c.openAfter) << c.what;
    if (c.line) {
      EXPECT_TRUE(Has(lines, c.line)) << c.what;
    } else {
      EXPECT_EQ(CountOf(lines, "reform notice") + CountOf(lines, "show made item"), 0) << c.what;
    }
  }
}

TEST_F(ReformPacketsTest, EveryReformIdSurvivesMalformedPackets) {
  journal.facts.openWindows = {348};
  EXPECT_EQ(FeedMalformed("reform", 0, "reform notice", "reform notice"), 2);
}

}  // namespace
