// NPC talk and NPC shops from the map server: the dialog's text, next, close
// and menu packets with their windows, the number and text prompts, the cut-in
// picture, the shop lists; every packet cut short and every list inflated.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "journal/MapJournal.h"
#include "mode/handlers/npc/NpcHandlers.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"
#include "shell/Language.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

void Put(Bytes& p, size_t at, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) p[at + size_t(i)] = uint8_t(i < 8 ? value >> (8 * i) : 0);
}

Bytes Fixed(uint16_t id, size_t length, uint32_t value = 0) {
  Bytes p(length, 0);
  Put(p, 0, id, 2);
  if (length >= 6) Put(p, 2, value, 4);
  return p;
}

// A variable packet: id, length, the NPC id and a text.
Bytes Text(uint16_t id, uint32_t npc, const std::string& text) {
  Bytes p(8 + text.size(), 0);
  Put(p, 0, id, 2);
  Put(p, 2, p.size(), 2);
  Put(p, 4, npc, 4);
  std::copy(text.begin(), text.end(), p.begin() + 8);
  return p;
}

Bytes List(uint16_t id, const Bytes& entries) {
  Bytes p(4 + entries.size(), 0);
  Put(p, 0, id, 2);
  Put(p, 2, p.size(), 2);
  std::copy(entries.begin(), entries.end(), p.begin() + 4);
  return p;
}

class MapNpcPacketsTest : public journaltest::JournalTest {
};

TEST_F(MapNpcPacketsTest, TheDialogDrivesItsWindows) {
  // Text: the talk flag, the NPC, the say window made and given the line.
  EXPECT_EQ(Run(Text(0x00B4, 110001, "Hello there")),
            (Lines{"npc talk on", "current npc 110001", "window 16 made",
                   "say text window=16 \"Hello there\" npc=110001"}));
  // Language type 10 puts the charset mark of Thai before the text.
  journal.facts.languageType = 10;
  char mark[8];
  std::snprintf(mark, sizeof mark, "|%02x", LangIdToCharset(31) & 0xFF);
  EXPECT_TRUE(Has(Run(Text(0x00B4, 7, "x")), "say text window=16 \"" + std::string(mark) + "x\" npc=7"));
  journal.facts.languageType = 0;
  // Next goes to the open say window; with the newer dialog open, to it.
  EXPECT_TRUE(Has(Run(Fixed(0x00B5, 6, 110001)), "window 16 message 25 0 0 0"));
  journal.facts.openWindows.insert(351);
  EXPECT_TRUE(Has(Run(Fixed(0x00B5, 6, 110001)), "window 351 message 25 0 0 0"));
  // Close with the newer dialog: only message 63 to it, the flag stays.
  EXPECT_EQ(Run(Fixed(0x00B6, 6, 110001)), (Lines{"window 351 message 63 0 0 0"}));
  journal.facts.openWindows.erase(351);
  EXPECT_EQ(Run(Fixed(0x00B6, 6, 110001)), (Lines{"window 16 message 32 0 0 0", "window 16 message 63 0 0 0"}));
  // Close without a say window: the flag cleared, windows 16, 17 and 226 closed.
  journal.facts.openWindows = {17};
  EXPECT_EQ(Run(Fixed(0x00B6, 6, 5)), (Lines{"npc talk off", "current npc 5", "window 17 closed"}));
}

TEST_F(MapNpcPacketsTest, TheMenuSkipsEmptyAnswers) {
  journal.facts.openWindows = {16, 17};
  const Lines lines = Run(Text(0x00B7, 42, "Yes::No:"));
  EXPECT_EQ(lines, (Lines{"npc talk on", "window 17 closed", "window 17 made", "add answer window=17 \"Yes\"",
                          "add answer window=17 \"No\"", "window 17 message 28 42 0 0",
                          "window 16 message 32 0 0 0"}));
  // A text with a 0 byte ends there, as the window reads it.
  const Lines cut = Run(Text(0x00B7, 42, std::string("a:b\0:c", 6)));
  EXPECT_FALSE(Has(cut, "add answer window=17 \"c\""));
}

TEST_F(MapNpcPacketsTest, TextsAreCutAtTheirLimitsOnWholeCharacters) {
  EXPECT_EQ(NpcPacketText("abc", 10), "abc");
  EXPECT_EQ(NpcPacketText(std::string("ab\0cd", 5), 10), "ab");
  EXPECT_EQ(NpcPacketText("abcdef", 4), "abcd");
  // A double-byte character across the limit goes whole.
  EXPECT_EQ(NpcPacketText("ab\xB0\xA1", 3), "ab");
  // An NPC text of 3000 bytes reaches the say window cut at 2,049 bytes.
  const Lines lines = Run(Text(0x00B4, 1, std::string(3000, 'z')));
  EXPECT_TRUE(Has(lines, "say text window=16 \"" + std::string(kNpcSayTextLimit, 'z') + "\" npc=1"));
  // The menu text at 2,046.
  const Lines menu = Run(Text(0x00B7, 1, std::string(3000, 'm')));
  EXPECT_TRUE(Has(menu, "add answer window=17 \"" + std::string(kNpcMenuTextLimit, 'm') + "\""));
}

TEST_F(MapNpcPacketsTest, PromptsOpenForNpcsInSight) {
  journal.facts.actors[110001] = 86;
  EXPECT_EQ(Run(Fixed(0x0142, 6, 110001)), (Lines{"window 56 made", "window 56 message 28 110001 0 0"}));
  EXPECT_TRUE(Run(Fixed(0x0142, 6, 999)).empty());
  EXPECT_EQ(Run(Fixed(0x01D4, 6, 110001)), (Lines{"window 100 made", "window 100 message 28 110001 0 0"}));
}

TEST_F(MapNpcPacketsTest, CutInPicturesTakeTheirPlace) {
  Bytes small = Fixed(0x0145, 19);
  std::memcpy(small.data() + 2, "guide01", 7);
  small[18] = 255;
  EXPECT_EQ(Run(small), (Lines{"cut-in \"guide01\" -1"}));
  small[18] = 2;
  EXPECT_EQ(Run(small), (Lines{"cut-in \"guide01\" 2"}));
  // The long form: a 64-byte name that fills its field stays within it.
  Bytes large = Fixed(0x01B3, 67);
  std::fill(large.begin() + 2, large.begin() + 66, 'n');
  large[66] = 1;
  EXPECT_EQ(Run(large), (Lines{"cut-in \"" + std::string(64, 'n') + "\" 1"}));
}

TEST_F(MapNpcPacketsTest, ShopListsFillTheClientState) {
  EXPECT_EQ(Run(Fixed(0x00C4, 6, 77)), (Lines{"npc talk on", "shop window 25 messages 28 npc=77"}));
  Bytes goods(26, 0);
  Put(goods, 0, 50, 4), Put(goods, 4, 45, 4), Put(goods, 8, 0, 1), Put(goods, 9, 501, 4);
  Put(goods, 13, 1200, 4), Put(goods, 17, 1100, 4), Put(goods, 21, 4, 1), Put(goods, 22, 1201, 4);
  EXPECT_EQ(Run(List(0x00C6, goods)),
            (Lines{"shop lists cleared", "shop item item=\"501\" index=-1 price=50 second=45 type=0 marker=1",
                   "shop item item=\"1201\" index=-1 price=1200 second=1100 type=4 marker=1",
                   "shop window 22 messages 36 23 npc=0", "shop window 23 messages 36 23 npc=0"}));
  // A tail shorter than an entry is left; an empty list still opens the windows.
  EXPECT_EQ(Run(List(0x00C6, Bytes(12, 1))),
            (Lines{"shop lists cleared", "shop window 22 messages 36 23 npc=0", "shop window 23 messages 36 23 npc=0"}));
  journal.facts.messages[54] = "Bought.";
  journal.facts.openWindows = {22, 23, 24};
  EXPECT_EQ(Run(Fixed(0x00CB, 3)), (Lines{"chat window up", "chat 1 \"Bought.\" colour=FFFF00 kind=0",
                                          "shop lists cleared", "window 22 closed", "window 24 closed"}));
  EXPECT_EQ(Run(Bytes{0xCB, 0x00, 2}), (Lines{"shop lists cleared"}));

  // The sell list: each entry an inventory index and both prices; the shop list shows sellable items.
  Bytes sellable(20, 0);
  Put(sellable, 0, 5, 2), Put(sellable, 2, 12, 4), Put(sellable, 6, 10, 4);
  Put(sellable, 10, 0xFFFE, 2), Put(sellable, 12, 3, 4), Put(sellable, 16, 3, 4);
  EXPECT_EQ(Run(List(0x00C7, sellable)),
            (Lines{"shop lists cleared", "shop sell mode", "sell shop item item=\"\" index=5 price=12 second=10 type=0 marker=1",
                   "sell shop item item=\"\" index=-2 price=3 second=3 type=0 marker=1",
                   "shop window 22 messages 36 23 npc=0", "shop window 24 messages 23 npc=0"}));
  // The purchase's result: the chat comes up with a line by result, then the windows close.
  journal.facts.messages[55] = "No money.";
  journal.facts.openWindows = {22, 23};
  EXPECT_EQ(Run(Fixed(0x00CA, 3)),
            (Lines{"chat window up", "chat 1 \"Bought.\" colour=FFFF00 kind=0", "window 22 closed", "window 23 closed"}));
  journal.facts.openWindows = {22, 23};
  EXPECT_EQ(Run(Bytes{0xCA, 0x00, 1}), (Lines{"chat window up", "chat 1 \"No money.\" colour=0000FF kind=0",
                                              "window 22 closed", "window 23 closed"}));
  journal.facts.openWindows = {22, 23};
  EXPECT_EQ(Run(Bytes{0xCA, 0x00, 8}), (Lines{"window 22 closed", "window 23 closed"}));

  Bytes trade(15, 0);
  Put(trade, 0, 6001, 4), Put(trade, 4, 3, 1), Put(trade, 5, 900, 4), Put(trade, 9, 7, 4), Put(trade, 13, 59, 2);
  EXPECT_EQ(Run(List(0x09D5, trade)),
            (Lines{"shop lists cleared", "trade shop item item=\"6001\" index=-1 price=900 second=900 type=3 marker=1 a=7 b=5",
                   "shop window 254 messages 36 23 npc=0", "shop window 255 messages 36 23 npc=0"}));
}

// Each packet cut short is dropped whole (the dispatcher's log says so); a
// length field that claims more than was received reaches no port either.
TEST_F(MapNpcPacketsTest, ShortAndInflatedPacketsDoNothing) {
  const auto onlyLogged = [](const Lines& lines) {
    return std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("log: ", 0) == 0; });
  };
  const struct {
    uint16_t id;
    size_t length;
  } fixed[] = {{0x00B5, 6}, {0x00B6, 6}, {0x0142, 6}, {0x0145, 19}, {0x01B3, 67}, {0x00C4, 6}, {0x00CA, 3}, {0x00CB, 3}, {0x01D4, 6}};
  for (const auto& f : fixed)
    for (size_t cut = 2; cut < f.length; ++cut) {
      Bytes p = Fixed(f.id, f.length, 1);
      p.resize(cut);
      EXPECT_TRUE(onlyLogged(Run(p))) << std::hex << f.id << " cut at " << std::dec << cut;
    }
  for (uint16_t id : {0x00B4, 0x00B7, 0x00C6, 0x00C7, 0x09D5, 0x0B0E}) {
    Bytes header = List(id, Bytes(4, 0));
    // Shorter than its fixed part (the NPC id), and a length past the bytes.
    header.resize(6);
    Put(header, 2, 6, 2);
    const Lines shortLines = Run(header);
    if (id == 0x00B4 || id == 0x00B7) {
      EXPECT_TRUE(onlyLogged(shortLines)) << std::hex << id;
    }
    Bytes inflated = List(id, Bytes(30, 0));
    Put(inflated, 2, 4000, 2);
    EXPECT_TRUE(onlyLogged(Run(inflated))) << std::hex << id;
  }
}

}  // namespace

TEST_F(MapNpcPacketsTest, TheSayWindowTakesItsAlignmentOnlyWhileOpen) {
  const Bytes align = journaltest::Writer(0x0BA1).Int(4, 1).bytes;
  EXPECT_TRUE(Run(align).empty());
  journal.facts.openWindows.insert(16);
  EXPECT_EQ(Run(align), (Lines{"say align 4"}));
  EXPECT_EQ(Run(journaltest::Writer(0x0BA1).Int(0xFF, 1).bytes), (Lines{"say align 255"})) << "unsigned";
  EXPECT_TRUE(RunQuiet(journaltest::Writer(0x0BA1).bytes).empty()) << "the id alone";
}

