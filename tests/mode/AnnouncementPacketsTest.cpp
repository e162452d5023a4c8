// The announcements group through the journal: rare-item announcements with
// their grade texts, a party member's loot, the rates with the last bonus
// entry, experience changes, a message filled with a server text (a format
// that does not take it shows raw), numbered notices, and every id fed short,
// id-only and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

// Kind 1 takes message 3718 with the grade's text and kind 0 message 3719. The grade has two
// bytes, so 65535 can be sent as well.
Bytes ItemAnnounce(int grade, int kind) {
  return Writer(0x0B5E).Name("Ann", 24).Int(501, 4).Int(grade, 2).Int(kind, 1).bytes;
}

// Rates 1500, 2000, 2500 and the given kind-2 bonus entries (plus one of kind 1).
Bytes Rates(uint16_t id, std::initializer_list<int> bonuses, size_t trailing = 0) {
  Writer w(id);
  w.Int(0, 2).Int(1500, 4).Int(2000, 4).Int(2500, 4);
  // The kind-1 entry holds 9000 in each value, so taking it for a bonus would show as +9.0x.
  w.Int(1, 1).Int(9000, 4).Int(9000, 4).Int(9000, 4);
  // An entry is 13 bytes, a kind and three values. The values differ (500 gives 500, 1000 and
  // 1500), so a mixed-up pair shows in the text.
  for (int b : bonuses) w.Int(2, 1).Int(b, 4).Int(b * 2, 4).Int(b * 3, 4);
  // The tail bytes are 2, like the kind of a bonus, so a cut entry read as whole would replace the
  // last real one.
  for (size_t i = 0; i < trailing; ++i) w.Int(2, 1);
  return w.Sized();
}

Bytes ExpGain(uint32_t account, int64_t amount, int kind, int colour) {
  return Writer(0x0ACC).Int(account, 4).Int(amount, 8).Int(kind, 2).Int(colour, 2).bytes;
}

Bytes FormatMsg(int message, const std::string& text) {
  Writer w(0x0A6F);
  // The text is written at its own length with no terminator, so an empty one ends the packet
  // right after the colour.
  w.Int(0, 2).Int(message, 2).Int(0x00FF00, 4).Name(text, text.size());
  return w.Sized();
}

class AnnouncementHandlersTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    // A message without a text here shows as its number, such as #3719, so the tests set just the
    // texts whose filling they check.
    journal.facts.messages[3718] = "%s got a %s-grade %s!";
    journal.facts.messages[3421] = " %.1fx on %s (+%.1fx)";
    journal.Answer("server name", [] { return std::string("Iris"); });
  }
};

}  // namespace

TEST_F(AnnouncementHandlersTest, RareItemsAreAnnouncedWithTheirGradeText) {
  EXPECT_EQ(Run(ItemAnnounce(7, 1)),
            (Lines{"balloon upper colour=62B0FF \"Ann got a SS-grade item501!\"",
                   "chat 1 \"Ann got a SS-grade item501!\" colour=62B0FF kind=0"}));
  // Grades on both sides of the known range give an empty grade text, and the rest of the message
  // still stands.
  for (int grade : {0, 8, 65535})
    EXPECT_EQ(Run(ItemAnnounce(grade, 1))[1], "chat 1 \"Ann got a -grade item501!\" colour=62B0FF kind=0") << grade;
  EXPECT_EQ(Run(ItemAnnounce(1, 0))[1], "chat 1 \"#3719\" colour=62B0FF kind=0");
}

TEST_F(AnnouncementHandlersTest, OnlyAnotherPartyMembersLootIsShown) {
  // The group asks for a member's name by account id; no name means the account is not in the
  // party and its loot stays silent.
  journal.Answer("party member", [](uint32_t id) {
    return id == 2000009 ? std::optional<std::string>("Bea") : std::nullopt;
  });
  journal.facts.messages[1276] = "%s picked up %s";
  auto pickup = [](uint32_t account, int identified) {
    Writer w(0x0B67);
    w.Int(account, 4).Int(1201, 4).Int(identified, 1).Int(0, 1).Int(0, 16).Int(0, 2).Int(0, 1).Int(0, 1).Int(0, 1);
    return w.bytes;
  };
  // The item is named by its whole record (the composed client's test shows
  // its refine and identification in the name).
  EXPECT_EQ(Run(pickup(2000009, 1)), (Lines{"chat 1 \"Bea picked up item 1201\" colour=FFFF00 kind=8"}));
  EXPECT_EQ(Run(pickup(2000009, 0)), (Lines{"chat 1 \"Bea picked up item 1201\" colour=FFFF00 kind=8"}));
  EXPECT_TRUE(Run(pickup(2000008, 1)).empty());
  EXPECT_TRUE(Run(pickup(journal.facts.accountId, 1)).empty());
}

TEST_F(AnnouncementHandlersTest, RatesShowTheLastBonusEntryOfKindTwo) {
  // Values are thousandths. The last kind-2 entry, 500, gives bonuses of 0.5, 1.0 and 1.5; the 12
  // tail bytes are one short of an entry and count for nothing. The lines do not follow the
  // packet's order: the third rate, 2500 with bonus 1500, comes second as 2.5x (+1.5x), and the
  // second rate comes last.
  const Lines lines = Run(Rates(0x097B, {1000, 500}, 12));
  const Lines want = {"skill tab seen",
                      "balloon upper line colour=00FFFF \"#1933 1.5x on Iris (+0.5x)\" \"#1934 2.5x on Iris (+1.5x)\" "
                      "\"#1935 2.0x on Iris (+1.0x)\"",
                      "chat 1 \"" + std::string(66, '=') + "\" colour=62B0FF kind=0",
                      "chat 1 \"#1933 1.5x on Iris (+0.5x)\" colour=62B0FF kind=0",
                      "chat 1 \"#1934 2.5x on Iris (+1.5x)\" colour=62B0FF kind=0",
                      "chat 1 \"#1935 2.0x on Iris (+1.0x)\" colour=62B0FF kind=0",
                      "chat 1 \"" + std::string(66, '=') + "\" colour=62B0FF kind=0"};
  EXPECT_EQ(lines, want);
  // The shortest packet carries one rate: the others and every bonus read 0.
  const Lines shortest = Run(Writer(0x08CB).Int(10, 2).Int(1500, 4).Int(0, 2).bytes);
  ASSERT_EQ(shortest.size(), 7u);
  EXPECT_EQ(shortest[3], "chat 1 \"#1933 1.5x on Iris (+0.0x)\" colour=62B0FF kind=0");
  EXPECT_EQ(shortest[4], "chat 1 \"#1934 0.0x on Iris (+0.0x)\" colour=62B0FF kind=0");
}

TEST_F(AnnouncementHandlersTest, ARateFormatThatDoesNotFitItsValuesIsCopiedNotRead) {
  // Used as it is, each %s would take a rate for a pointer and %n would write through one, so the
  // format has to be matched against its values first.
  journal.facts.messages[3421] = " %s%s%s%n %d";
  const Lines lines = Run(Rates(0x08CB, {1000}));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3].find("#1933"), 8u);
}

TEST_F(AnnouncementHandlersTest, ExperienceChangesOfThePlayerOnly) {
  journal.facts.messages[3220] = "Base %lld";
  const uint32_t self = journal.facts.accountId;
  // The amount 5000000000 does not fit in 32 bits, so a reader that took half of the field would
  // fail here.
  EXPECT_EQ(Run(ExpGain(self, 5000000000LL, 1, 1)), (Lines{"chat 1 \"Base 5000000000#1615\" colour=BE58BE kind=17"}));
  // Kind 9 has no message of its own, so only the closing text is left; kind 2 puts message 3227
  // before it.
  EXPECT_EQ(Run(ExpGain(self, -1, 9, 0)), (Lines{"chat 1 \"#1616\" colour=00FFFF kind=17"}));
  EXPECT_EQ(Run(ExpGain(self, -1, 2, 0)), (Lines{"chat 1 \"#3227#1616\" colour=00FFFF kind=17"}));
  EXPECT_TRUE(Run(ExpGain(self, 0, 1, 0)).empty());
  EXPECT_TRUE(Run(ExpGain(self + 1, 10, 1, 0)).empty());
}

TEST_F(AnnouncementHandlersTest, AServerTextFillsTheMessageOrTheMessageStandsRaw) {
  journal.facts.messages[100] = "Hello %s.";
  journal.facts.messages[2962] = "Event: %s";
  journal.facts.messages[101] = "%d points %s";  // the server's text cannot fill a number
  journal.facts.messages[102] = "";
  EXPECT_EQ(Run(FormatMsg(100, "Bea")), (Lines{"chat 1 \"Hello Bea.\" colour=00FF00 kind=0"}));
  EXPECT_EQ(Run(FormatMsg(2962, "now")), (Lines{"chat 1 \"Event: now\" colour=00FF00 kind=21"}));
  EXPECT_EQ(Run(FormatMsg(101, "%n%n")), (Lines{"chat 1 \"%d points %s\" colour=00FF00 kind=0"}));
  EXPECT_TRUE(Run(FormatMsg(102, "x")).empty());
  // Without a text the one %s takes the empty one.
  EXPECT_EQ(Run(FormatMsg(100, "")), (Lines{"chat 1 \"Hello .\" colour=00FF00 kind=0"}));
}

TEST_F(AnnouncementHandlersTest, NumberedNotices) {
  EXPECT_EQ(Run(Writer(0x08CE).bytes), (Lines{"chat 1 \"#1950\" colour=0000FF kind=0"}));
  EXPECT_EQ(Run(Writer(0x0A60).Int(5, 1).bytes), (Lines{"chat 1 \"#4000\" colour=00FFFF kind=0"}));
  EXPECT_TRUE(Run(Writer(0x0A60).Int(6, 1).bytes).empty());
}

TEST_F(AnnouncementHandlersTest, EveryAnnouncementIdSurvivesShortIdOnlyAndInflatedPackets) {
  // Eight is the number of ids in the group, each of them used in a test above; 13 is the size of
  // one bonus entry.
  EXPECT_EQ(FeedMalformed("announcements", 3 * 13, "skill tab", "balloon"), 8);
}
