// The content-window group through the journal: the echo answered with the
// same four bytes, the extra inventory size past 100 ignored, the navigation
// flags read as decimal digits, and reputation entries read whole.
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

TEST_F(ContentWindowPacketsTest, NavigationFlagsAreTheFlagBytesDecimalDigits) {
  const struct {
    int digits, flags;
  } cases[] = {{111, 7}, {100, 1}, {11, 6}, {0, 0}, {1, 4}};
  for (const auto& c : cases) {
    Writer w(0x08E2);
    w.Int(2, 1).Int(c.digits, 1).Int(5, 1).Name("prontera", 16).Int(150, 2).Int(-1, 2).Int(7, 2);
    EXPECT_EQ(Run(w.bytes), Lines{"navigate \"prontera\" kind=2 flags=" + std::to_string(c.flags) +
                                  " extra=5 x=150 y=-1 last=7"})
        << c.digits;
  }
}

TEST_F(ContentWindowPacketsTest, ReputationEntriesAreReadWhole) {
  Writer w(0x0B8D);
  w.Int(0, 2).Int(9, 1).Int(1, 4).Int(2, 4).Int(3, 4).Int(4, 4).Int(5, 4).Int(6, 4);
  const Lines lines = Run(w.Sized());
  EXPECT_EQ(lines, (Lines{"repute 1 2 3 4", "repute points points=9"}));
  EXPECT_EQ(FeedMalformed("content windows", 16, "repute 2139062143", "repute 2139062143"), 10);
}
