// The clan group through the journal: the clan's record with its allied and
// hostile clans, the member counts, leaving, the clan chat's length limit and
// chat hiding, and malformed packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

#include "mode/router/MapDispatcher.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

void Put16(Bytes& p, size_t at, uint16_t v) {
  p[at] = uint8_t(v);
  p[at + 1] = uint8_t(v >> 8);
}

void Text(Bytes& p, const std::string& text, size_t width) {
  Bytes field(width, 0);
  std::copy(text.begin(), text.begin() + static_cast<long>(std::min(text.size(), width)), field.begin());
  p.insert(p.end(), field.begin(), field.end());
}

// 0x098A with the counts it declares and the names it carries (the length
// field set to the bytes written).
Bytes ClanInfo(uint8_t allies, uint8_t hostiles, const std::vector<std::string>& names) {
  Bytes p{0x8A, 0x09, 0, 0, 7, 0, 0, 0};
  Text(p, "Sword", 24);
  Text(p, "Raymond", 24);
  Text(p, "prontera.gat", 16);
  p.push_back(allies);
  p.push_back(hostiles);
  for (const std::string& name : names) Text(p, name, 24);
  Put16(p, 2, uint16_t(p.size()));
  return p;
}

Bytes ClanChat(const std::string& text) {
  Bytes p{0x8E, 0x09, 0, 0};
  Text(p, "Speaker", 24);
  p.insert(p.end(), text.begin(), text.end());
  Put16(p, 2, uint16_t(p.size()));
  return p;
}

class ClanPacketsTest : public journaltest::JournalTest {};

}  // namespace

TEST_F(ClanPacketsTest, TheRecordTakesAlliesThenHostilesAndOnlyWholeNames) {
  const struct {
    Bytes packet;
    Lines lines;
  } cases[] = {
      {ClanInfo(2, 1, {"A1", "A2", "H1"}), {"clan 7 \"Sword\" \"Raymond\" \"prontera.gat\" 2 1"}},
      {ClanInfo(0, 0, {}), {"clan 7 \"Sword\" \"Raymond\" \"prontera.gat\" 0 0"}},
      // Inflated counts: the names the packet holds, no more.
      {ClanInfo(200, 200, {"A1"}), {"clan 7 \"Sword\" \"Raymond\" \"prontera.gat\" 1 0"}},
      {{0x88, 0x09, 0x10, 0x00, 0x20, 0x00}, {"clan member counts 16 32"}},
      {{0x89, 0x09}, {"clan left"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.packet), c.lines);
}

// A text that fills its field without a NUL keeps room for one: 23 of the
// names' 24 bytes, 15 of the map's 16.
TEST_F(ClanPacketsTest, AFullFieldGivesOneCharacterLess) {
  Bytes p{0x8A, 0x09, 0, 0, 7, 0, 0, 0};
  Text(p, std::string(24, 'C'), 24);
  Text(p, std::string(24, 'M'), 24);
  Text(p, std::string(16, 'P'), 16);
  p.push_back(0);
  p.push_back(0);
  Put16(p, 2, uint16_t(p.size()));
  EXPECT_EQ(Run(p), Lines{"clan 7 \"" + std::string(23, 'C') + "\" \"" + std::string(23, 'M') + "\" \"" +
                          std::string(15, 'P') + "\" 0 0"});
}

TEST_F(ClanPacketsTest, ClanChatIsShownUpTo220BytesUnlessChatIsHidden) {
  const std::string longest(220, 'x');
  EXPECT_EQ(Run(ClanChat("hello")), Lines{"chat 1 \"hello\" colour=B4B4FF kind=20"});
  EXPECT_EQ(Run(ClanChat(longest)).size(), 1u);
  EXPECT_TRUE(Run(ClanChat(longest + "x")).empty());
  journal.Answer("chat hidden", [](int) { return true; });
  EXPECT_TRUE(Run(ClanChat("hello")).empty());
}

TEST_F(ClanPacketsTest, ShortPacketsChangeNothing) {
  Bytes info = ClanInfo(1, 0, {"A1"});
  for (size_t size : {size_t(4), size_t(73)}) {
    Bytes cut(info.begin(), info.begin() + static_cast<long>(size));
    Put16(cut, 2, uint16_t(size));
    for (const std::string& line : Run(cut)) EXPECT_EQ(line.rfind("log: map server: packet", 0), 0u) << line;
  }
  for (const Bytes& cut : {Bytes{0x88, 0x09, 0x10}, Bytes{0x8E, 0x09, 0x10, 0x00}})
    for (const std::string& line : Run(cut)) EXPECT_EQ(line.rfind("log: map server: packet", 0), 0u) << line;
}
