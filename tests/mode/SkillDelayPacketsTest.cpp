// The skill-delay packets: each reaches its port call with its fields, the
// lists read only the whole entries their length holds, and short packets
// change nothing.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include "journal/MapJournal.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

void Put(Bytes& p, size_t at, uint64_t value, int width) {
  if (p.size() < at + size_t(width)) p.resize(at + size_t(width), 0);
  for (int i = 0; i < width; ++i) p[at + size_t(i)] = uint8_t(i < 8 ? value >> (8 * i) : 0);
}

Bytes Fixed(uint16_t id, size_t length) {
  Bytes p(length, 0);
  Put(p, 0, id, 2);
  return p;
}

// A list packet with its length field as given (the bytes after the header).
Bytes List(uint16_t id, const Bytes& body, int declared = -1) {
  Bytes p = Fixed(id, 4);
  p.insert(p.end(), body.begin(), body.end());
  Put(p, 2, declared >= 0 ? uint64_t(declared) : p.size(), 2);
  return p;
}

class SkillDelayPacketsTest : public journaltest::JournalTest {
};

TEST_F(SkillDelayPacketsTest, FixedPacketsCarryTheirFields) {
  Bytes used = Fixed(0x043D, 8);
  Put(used, 2, 28, 2);
  Put(used, 4, 1500, 4);
  EXPECT_EQ(Run(used), Lines{"skill delay 28 1500"});
  Bytes running = Fixed(0x0A3A, 12);
  Put(running, 2, 8013, 2);
  Put(running, 4, 400, 4);
  Put(running, 8, 3000, 4);
  EXPECT_EQ(Run(running), Lines{"skill delay running 8013 400 3000"});
}

TEST_F(SkillDelayPacketsTest, ListsReadOnlyWholeEntries) {
  Bytes two;
  Put(two, 0, 5, 2), Put(two, 2, 100, 4), Put(two, 6, 6, 2), Put(two, 8, 200, 4);
  EXPECT_EQ(Run(List(0x043E, two)), (Lines{"skill delay appended 5 100", "skill delay appended 6 200"}));
  // Four spare bytes after the entries make no third entry.
  Bytes spare = two;
  spare.resize(16, 0);
  EXPECT_EQ(Run(List(0x043E, spare)).size(), 2u);
  // A length that holds one entry less than two bytes reads one.
  EXPECT_EQ(Run(List(0x043E, Bytes(two.begin(), two.end() - 2))), Lines{"skill delay appended 5 100"});
  EXPECT_TRUE(Run(List(0x043E, {})).empty());

  Bytes whole;
  Put(whole, 0, 28, 2), Put(whole, 2, 5000, 4), Put(whole, 6, 1200, 4);
  EXPECT_EQ(Run(List(0x0985, whole)), (Lines{"skill delays cleared", "skill delay listed 28 1200 5000"}));
  // Eight of ten bytes: the list is emptied and nothing read past the packet.
  EXPECT_EQ(Run(List(0x0985, Bytes(whole.begin(), whole.begin() + 8))), Lines{"skill delays cleared"});
}

TEST_F(SkillDelayPacketsTest, ShortAndInflatedPacketsChangeNothing) {
  // Only the dispatcher's log line that the packet is short; no delay changes.
  auto refused = [&](const Bytes& packet) {
    const Lines lines = Run(packet);
    return lines.size() == 1 && lines[0].rfind("log: ", 0) == 0 &&
           lines[0].find("shorter than its fields") != std::string::npos;
  };
  Bytes body;
  Put(body, 0, 5, 2), Put(body, 2, 100, 4);
  EXPECT_TRUE(refused(List(0x043E, body, 400)));
  EXPECT_TRUE(refused(List(0x0985, body, 0xFFFF)));
  EXPECT_TRUE(refused(Fixed(0x043D, 5)));
  EXPECT_TRUE(refused(Fixed(0x0A3A, 2)));
}

// The server's shortcut list: the bar, its rotation and each filled slot
// (the two quick slots after the 36).
TEST_F(SkillDelayPacketsTest, ShortcutListCarriesTheSlots) {
  Bytes list = Fixed(0x0B20, 271);
  Put(list, 2, 2, 1);
  Put(list, 3, 1, 2);
  const size_t slot3 = 5 + 7 * 3, quick1 = 5 + 7 * 37;
  Put(list, slot3, 1, 1), Put(list, slot3 + 1, 28, 4), Put(list, slot3 + 5, 5, 2);
  Put(list, quick1 + 1, 501, 4);
  EXPECT_EQ(Run(list), Lines{"shortcut list bar=1 rotation=2 3:1/28/5 37:0/501/0"});
  EXPECT_EQ(Run(Fixed(0x0B20, 270)).size(), 1u);  // short: the log line only
}

}  // namespace
