// The navigation group through the journal: the server's request (0x08E2)
// with its option digits, its name bounded by its field, and the airship
// state (0x096B).
#include <gtest/gtest.h>

#include "JournalFixture.h"

namespace {

using journaltest::Writer;

std::vector<uint8_t> Request(int kind, int digits, int quiet, const std::string& name, int x, int y, int id) {
  Writer w(0x08E2);
  w.Int(kind, 1).Int(digits, 1).Int(quiet, 1).Name(name, 16).Int(x, 2).Int(y, 2).Int(id, 2);
  return w.bytes;
}

class NavigationPacketsTest : public journaltest::JournalTest {};

}  // namespace

TEST_F(NavigationPacketsTest, RequestOptionsAreDecimalDigits) {
  const struct {
    int digits;
    int options;
  } cases[] = {{111, 7}, {100, 1}, {11, 6}, {10, 2}, {1, 4}, {0, 0}};
  for (const auto& c : cases) {
    const Lines lines = Run(Request(2, c.digits, 1, "prontera", 150, -3, 1002));
    ASSERT_EQ(lines.size(), 1u) << c.digits;
    EXPECT_EQ(lines[0], "navigation request \"prontera\" kind=2 options=" + std::to_string(c.options) +
                            " quiet=1 x=150 y=-3 id=1002")
        << c.digits;
  }
}

TEST_F(NavigationPacketsTest, NameStaysInItsFieldAndShortPacketsAreDropped) {
  // Sixteen bytes without a terminator: the name ends with the field.
  Lines lines = Run(Request(0, 0, 0, "abcdefghijklmnop", 1, 2, 3));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "navigation request \"abcdefghijklmnop\" kind=0 options=0 quiet=0 x=1 y=2 id=3");
  auto shortPacket = Request(0, 0, 0, "prontera", 1, 2, 3);
  shortPacket.pop_back();
  EXPECT_EQ(CountOf(Run(shortPacket), "navigation request"), 0);
  EXPECT_EQ(FeedMalformed("navigation", 0, "navigation request", "navigation request"), 2);
}

TEST_F(NavigationPacketsTest, AirshipStateOtherThanOneOrTwoClearsTheMode) {
  for (int state : {0, 1, 2, 3}) {
    Writer w(0x096B);
    w.Int(state, 1).Int(0, 1);
    EXPECT_EQ(Has(Run(w.bytes), "navigation airship mode cleared"), state != 1 && state != 2) << state;
  }
}
