// The content-window group through the journal: the echo answered with the
// same four bytes, the extra inventory size past 100 ignored, every id fed
// short and inflated packets; and the navigation request's option digits.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using journaltest::Writer;

class ContentWindowPacketsTest : public journaltest::JournalTest {};

}  // namespace

TEST_F(ContentWindowPacketsTest, TheEchoSendsBackTheSameFourBytes) {
  Writer echo(0x0A29);
  echo.Int(0x89ABCDEF, 4);
  // struct.pack('<HI', 0x0A2A, 0x89ABCDEF)
  EXPECT_EQ(Run(echo.bytes), Lines{"send 2A 0A EF CD AB 89"});
  Writer ignored(0x096B);
  ignored.Int(1, 1).Int(0, 1);
  EXPECT_TRUE(Run(ignored.bytes).empty());
}

TEST_F(ContentWindowPacketsTest, ValuesOutsideTheirRangeAreIgnored) {
  journal.facts.openWindows.insert(8);
  const struct {
    uint16_t id;
    int64_t value;
    int width;
    Lines lines;
  } cases[] = {
      {0x0B18, 20, 2, {"extra inventory size set 20", "window 8 message 23 0 0 0"}},
      {0x0B18, 101, 2, {}},
      {0x0B18, -3, 2, {"extra inventory size set -3", "window 8 message 23 0 0 0"}},
      {0x0ADE, 80, 4, {"overweight percent 80"}},
      {0x0ADE, 0, 4, {}},
  };
  for (const auto& c : cases) {
    Writer w(c.id);
    w.Int(c.value, c.width);
    EXPECT_EQ(Run(w.bytes), c.lines) << std::hex << c.id << " " << std::dec << c.value;
  }
}

// The navigation request's option byte is read as three decimal digits
// (hundreds, tens and ones each switch one option).
TEST_F(ContentWindowPacketsTest, NavigationRequestsReadTheirOptionByteAsDecimalDigits) {
  const struct {
    int digits, flags;
  } cases[] = {{111, 7}, {100, 1}, {11, 6}, {0, 0}, {1, 4}};
  for (const auto& c : cases) {
    Writer w(0x08E2);
    w.Int(2, 1).Int(c.digits, 1).Int(5, 1).Name("prontera", 16).Int(150, 2).Int(-1, 2).Int(7, 2);
    EXPECT_EQ(Run(w.bytes), Lines{"navigation request \"prontera\" kind=2 options=" + std::to_string(c.flags) +
                                  " quiet=5 x=150 y=-1 id=7"})
        << c.digits;
  }
}

TEST_F(ContentWindowPacketsTest, EveryContentWindowIdSurvivesShortAndInflatedPackets) {
  EXPECT_EQ(FeedMalformed("content windows", 16, "window 340 message 64 0 2139062143", "overweight percent"), 6);
}
