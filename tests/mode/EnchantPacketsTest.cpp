// The enchant group through the journal: 0x0B9A opens the enchant window only
// for the enchant kind and below 70 % of the weight by the single-precision
// quotient (an open window closes instead), 0x0B9F reaches only an open
// window, and both survive short and padded packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

namespace {

using journaltest::Writer;

// struct.pack('<HBII', 0x0B9A, 10, 0x89ABCDEF, 0x80000001)
const std::vector<uint8_t> kOpen = {154, 11, 10, 239, 205, 171, 137, 1, 0, 0, 128};

class EnchantPacketsTest : public journaltest::JournalTest {
 protected:
  void Weigh(int64_t weight, int64_t max) {
    journal.facts.status[24] = weight;
    journal.facts.status[25] = max;
  }
};

TEST_F(EnchantPacketsTest, TheWindowOpensForTheEnchantKindBelowSeventyPercent) {
  const struct {
    const char* what;
    uint8_t kind;
    int64_t weight, max;
    bool openBefore;
    bool open;  // the window is open afterwards
    int opened;
  } cases[] = {
      {"light", 10, 100, 1000, false, true, 1},
      {"just below seventy percent", 10, 699, 1000, false, true, 1},
      {"exactly seventy percent", 10, 700, 1000, false, false, 0},
      {"above seventy percent", 10, 701, 1000, false, false, 0},
      {"heavy with the window open closes it", 10, 900, 1000, true, false, 0},
      {"no maximum weight", 10, 0, 0, false, false, 0},
      {"another kind of window", 9, 100, 1000, false, false, 0},
  };
  for (const auto& c : cases) {
    journal.facts.openWindows.clear();
    if (c.openBefore) journal.facts.openWindows.insert(347);
    Weigh(c.weight, c.max);
    std::vector<uint8_t> p = kOpen;
    p[2] = c.kind;
    const Lines lines = Run(p);
    EXPECT_EQ(journal.facts.openWindows.count(347) != 0, c.open) << c.what;
    EXPECT_EQ(CountOf(lines, "open enchant"), c.opened) << c.what;
    if (c.opened) {
      EXPECT_TRUE(Has(lines, "open enchant low=2309737967 high=2147483649")) << c.what;
    }
  }
}

TEST_F(EnchantPacketsTest, AnAnswerReachesOnlyAnOpenWindow) {
  // struct.pack('<HII', 0x0B9F, 3857, 4711)
  const std::vector<uint8_t> answer = {159, 11, 17, 15, 0, 0, 103, 18, 0, 0};
  EXPECT_EQ(CountOf(Run(answer), "enchant result"), 0);
  journal.facts.openWindows.insert(347);
  EXPECT_TRUE(Has(Run(answer), "enchant result result=3857 value=4711"));
}

TEST_F(EnchantPacketsTest, EveryEnchantIdSurvivesMalformedPackets) {
  Weigh(0, 1000);
  journal.facts.openWindows = {347};
  EXPECT_EQ(FeedMalformed("enchant", 0, "enchant result", "enchant result"), 2);
}

}  // namespace
