// The mail group through the journal: list entries bounded by the packet
// (inflated counts, title lengths past the packet or negative), mailbox
// kinds out of range, an opened mail's text and items bounded the same way,
// wide mail ids, and every id cut short or inflated.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

constexpr int64_t kWide = 0x1'0000'0005;

// One 0x09F0 / 0x0A7D entry with a title length of its own.
void Entry(Writer& w, int64_t id, const std::string& title, int titleLength) {
  w.Int(id, 8).Int(0, 1).Int(0, 1).Name("Ann", 24).Int(0, 4).Int(60, 4).Int(titleLength, 2);
  w.Name(title, title.size());
}

Bytes List(uint16_t id, int kind, int count, const std::vector<std::pair<std::string, int>>& titles) {
  Writer w(id);
  w.Int(0, 2).Int(kind, 1).Int(count, 1).Int(1, 1);
  int64_t mail = 1;
  for (const auto& [title, length] : titles) Entry(w, mail++, title, length);
  return w.Sized();
}

Bytes Contents(int textLength, const std::string& text, int items, int itemBytes) {
  Writer w(0x0B63);
  w.Int(0, 2).Int(0, 1).Int(kWide, 8).Int(textLength, 2).Int(500, 8).Int(items, 1).Name(text, text.size());
  for (int i = 0; i < itemBytes; ++i) w.Int(i % 60 == 0 ? 1 : 0, 1);
  return w.Sized();
}

// 0x0B63 whose head ends before its item count.
Bytes ContentsCutBeforeItemCount() {
  Writer w(0x0B63);
  w.Int(0, 2).Int(0, 1).Int(kWide, 8).Int(0, 2).Int(500, 8);
  return w.Sized();
}

class MailPacketsTest : public journaltest::JournalTest {};

}  // namespace

TEST_F(MailPacketsTest, ListEntriesStopWhereThePacketEnds) {
  const struct {
    const char* what;
    Bytes packet;
    int listed;
  } cases[] = {
      {"two whole entries", List(0x09F0, 0, 2, {{"ab", 2}, {"", 0}}), 2},
      {"a count of 9 with one entry", List(0x09F0, 0, 9, {{"ab", 2}}), 1},
      {"a count of 0", List(0x0A7D, 1, 0, {{"ab", 2}}), 0},
      {"a title past the packet", List(0x09F0, 0, 2, {{"ab", 2}, {"cd", 300}}), 1},
      {"a negative title length", List(0x0A7D, 2, 1, {{"ab", -2}}), 0},
      {"mailbox 3", List(0x09F0, 3, 1, {{"ab", 2}}), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CountOf(Run(c.packet), "mail listed"), c.listed) << c.what;
}

// A mailbox kind past the three lists is still the mailbox on show with its
// list-end flag, and the open inbox is rebuilt; its entries go nowhere.
TEST_F(MailPacketsTest, AListOfAnUnknownMailboxKeepsItsEndFlagAndRebuildsTheInbox) {
  const struct {
    const char* what;
    Bytes packet;
    Lines lines;
  } cases[] = {
      {"a reset of mailbox 3 with an entry", List(0x0A7D, 3, 1, {{"ab", 2}}),
       {"mail list form=2 kind=3 end=on", "window 263 message 23 0 0 0"}},
      {"a reset of mailbox 255, no entries", List(0x0A7D, 255, 0, {}),
       {"mail list form=2 kind=255 end=on", "window 263 message 23 0 0 0"}},
      {"the next part of mailbox 7", List(0x09F0, 7, 1, {{"ab", 2}}),
       {"mail list form=0 kind=7 end=on", "window 263 message 23 0 0 0"}},
      {"a known mailbox for comparison", List(0x0A7D, 2, 1, {{"ab", 2}}),
       {"mail list form=2 kind=2 end=on", "mail listed kind=2 id=1 read=0 flags=0 \"Ann\" left=60 \"ab\"",
        "window 263 message 23 0 0 0"}},
  };
  journal.facts.openWindows.insert(263);
  for (const auto& c : cases) EXPECT_EQ(Run(c.packet), c.lines) << c.what;
}

TEST_F(MailPacketsTest, TheMixedListSkipsUnknownMailboxesAndStopsAtABrokenTitle) {
  Writer w(0x0AC2);
  w.Int(0, 2).Int(1, 1);
  for (int kind : {0, 5, 2}) w.Int(kind, 1).Int(kWide + kind, 8).Int(0, 2).Name("Bo", 24).Int(9, 4).Int(1, 2).Name("t", 1);
  w.Int(1, 1).Int(99, 8).Int(0, 2).Name("Cy", 24).Int(9, 4).Int(50, 2).Name("short", 5);
  const Lines lines = Run(w.Sized());
  EXPECT_EQ(CountOf(lines, "mail listed"), 2);
  EXPECT_TRUE(Has(lines, "mail listed kind=0 id=4294967301 read=0 flags=0 \"Bo\" left=9 \"t\""));
  EXPECT_TRUE(Has(lines, "mail listed kind=2 id=4294967303 read=0 flags=0 \"Bo\" left=9 \"t\""));
}

TEST_F(MailPacketsTest, AnOpenedMailIsBoundedByItsPacket) {
  journal.facts.mails.insert(kWide);
  const struct {
    const char* what;
    Bytes packet;
    bool opened;
    int items;
  } cases[] = {
      {"text and one item", Contents(2, "Hi", 1, 60), true, 1},
      {"an item count of 200 with two items", Contents(2, "Hi", 200, 120), true, 2},
      {"a part of an item", Contents(2, "Hi", 1, 59), true, 0},
      {"a text past the packet", Contents(40, "Hi", 0, 0), false, 0},
      {"a head without its item count", ContentsCutBeforeItemCount(), false, 0},
  };
  for (const auto& c : cases) {
    const Lines lines = Run(c.packet);
    EXPECT_EQ(CountOf(lines, "mail opened"), c.opened ? 1 : 0) << c.what;
    EXPECT_EQ(CountOf(lines, "mail item "), c.items) << c.what;
  }
  // A mail no mailbox holds opens no window.
  journal.facts.mails.clear();
  EXPECT_EQ(CountOf(Run(Contents(2, "Hi", 0, 0)), "window"), 0);
}

TEST_F(MailPacketsTest, WideMailIdsAreDeletedWholeAndReturnedMailsWidenTheirSign) {
  Writer deleted(0x09F6);
  deleted.Int(0, 1).Int(kWide, 8);
  EXPECT_EQ(Run(deleted.bytes), Lines{"mail deleted kind=0 4294967301"});
  Writer returned(0x0B99);
  returned.Int(-3, 4).Int(0, 4);
  EXPECT_TRUE(Has(Run(returned.bytes), "mail returned -3"));
}

TEST_F(MailPacketsTest, NewMailShowsTheNoticeAndTheMenuBarMark) {
  const Bytes on = Writer(0x09E7).Int(1, 1).bytes;
  // The menu bar closed: the notice alone.
  EXPECT_EQ(Run(on), (Lines{"window 262 made"}));
  // The notice already open is not made again; the open menu bar gets its mark.
  journal.facts.openWindows.insert(307);
  EXPECT_EQ(Run(on), (Lines{"window 307 message 6 281 471 1"}));
  // Any other flag closes the notice, and nothing more.
  EXPECT_EQ(Run(Writer(0x09E7).Int(0, 1).bytes), (Lines{"window 262 closed"}));
  EXPECT_EQ(Run(Writer(0x09E7).Int(2, 1).bytes), Lines{});
  EXPECT_EQ(RunQuiet(Writer(0x09E7).bytes), Lines{}) << "the id alone";
}

TEST_F(MailPacketsTest, CutAndInflatedPacketsChangeNoMail) {
  EXPECT_EQ(FeedMalformed("mail", 60, "mail listed", "mail listed"), 16);
  // A fixed packet one byte short does nothing at all.
  const PacketRouter& router = dispatcher.Router();
  for (uint16_t id : router.HandledIds()) {
    const PacketLengthInfo info = BuiltInLengths().GetLength(id);
    if (router.GroupOf(id) != "mail" || info.kind != kPacketFixed || info.value <= 2) continue;
    Bytes p(static_cast<size_t>(info.value) - 1, 0x01);
    p[0] = uint8_t(id), p[1] = uint8_t(id >> 8);
    EXPECT_TRUE(Run(p).empty()) << std::hex << id;
  }
}

// 0x0AC3 says the mail cannot be used here; the inbox closes with the box,
// but stays when another box holds the new one back.
TEST_F(MailPacketsTest, TheUnavailableNoticeClosesTheInboxOnlyWhenItsBoxIsShown) {
  const struct {
    const char* what;
    bool boxBusy;
    bool closed;
  } cases[] = {
      {"the box is shown", false, true},
      {"another box holds it back", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journal.facts.openWindows.insert(263);
    journal.facts.boxBusy = c.boxBusy;
    const Lines lines = Run({0xC3, 0x0A});
    EXPECT_TRUE(Has(lines, "message box \"#3986\""));
    EXPECT_EQ(Has(lines, "window 263 closed"), c.closed);
    EXPECT_EQ(journal.facts.openWindows.count(263) == 0, c.closed);
  }
}
