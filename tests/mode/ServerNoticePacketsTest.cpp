// The server notices group through the journal: divorce and PvP lines, the
// boss tracker (every kind clears the mark first), minimap marks, the ranking
// display's whole record, the automatic-spell choice, action notices by job,
// stats with bonuses, ground-unit texts and cell types, whisper-refusal and
// skill-effect notices, the premium-service balloon, pet evolution results,
// and every id fed short, id-only and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

#include "ScopedTimeZone.h"
#include "platform/WallClock.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

// Feeds single notice packets to the handlers and compares the journal's lines exactly, so both
// the wording and the order of effects are fixed. Small builders, Boss here and lambdas inside the
// tests, lay out one packet kind each and leave only the deciding fields as arguments. Texts come
// from the journal's message table: a test fills in the messages whose conversions matter, and the
// rest appear as # and their number. The facts and answers a test sets hold until it changes them,
// so cases that depend on the job, the language or a lookup must set them before the run.
Bytes Boss(int kind, int x, int y, int hours, int minutes, const std::string& name = "Orc Lord") {
  return Writer(0x0293).Int(kind, 1).Int(x, 4).Int(y, 4).Int(hours, 2).Int(minutes, 2).Int(0, 4).Name(name, 51).bytes;
}

// The boss notices go to two chat targets, 1 and 19, with the same text and colour.
std::string Both(const std::string& text) {
  return "chat 1 \"" + text + "\" colour=FFFFFF kind=0\nchat 19 \"" + text + "\" colour=FFFFFF kind=0";
}

// Puts a newline between lines but none at the end, to match the expected texts written in the
// cases.
std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
  return text;
}

class ServerNoticeHandlersTest : public journaltest::JournalTest {
 protected:
  // Three different wordings, so the output shows which message the handler picked.
  void SetUp() override {
    journal.facts.messages[1224] = "%s in %d h %d min";
    journal.facts.messages[1225] = "%s is here";
    journal.facts.messages[1261] = "%s in a minute";
  }
};

}  // namespace

TEST_F(ServerNoticeHandlersTest, TheBossTrackerClearsTheMarkThenSpeaksByKind) {
  // Kind 3 has a wording of its own for exactly one minute: 0 h 1 min uses it, while 0 h 2 min and
  // 1 h 1 min use the full form. Kind 1 sets a mark silently, and kind 4 does no more than clear
  // the old one.
  const struct {
    Bytes packet;
    std::string want;
  } cases[] = {
      {Boss(0, 5, 6, 0, 0), "boss mark -1 -1\nchat window up\n" + Both("#1223")},
      {Boss(1, 5, 6, 0, 0), "boss mark -1 -1\nboss mark 5 6"},
      {Boss(2, 5, 6, 0, 0), "boss mark -1 -1\nboss mark 5 6\nchat window up\n" + Both("Orc Lord is here")},
      {Boss(3, 5, 6, 0, 1), "boss mark -1 -1\nchat window up\n" + Both("Orc Lord in a minute")},
      {Boss(3, 5, 6, 0, 2), "boss mark -1 -1\nchat window up\n" + Both("Orc Lord in 0 h 2 min")},
      {Boss(3, 5, 6, 1, 1), "boss mark -1 -1\nchat window up\n" + Both("Orc Lord in 1 h 1 min")},
      {Boss(4, 5, 6, 0, 0), "boss mark -1 -1"},
      // A name filling its 51 bytes has no terminator and stops at the field's end.
      {Boss(2, 1, 1, 0, 0, std::string(51, 'B')),
       "boss mark -1 -1\nboss mark 1 1\nchat window up\n" + Both(std::string(51, 'B') + " is here")},
  };
  for (const auto& c : cases) EXPECT_EQ(Joined(Run(c.packet)), c.want);
}

TEST_F(ServerNoticeHandlersTest, DivorcePvpMarksAndTheRankingDisplay) {
  journal.facts.messages[836] = "%s and %s parted";
  journal.facts.messages[853] = "%d won %d lost %d points";
  EXPECT_EQ(Run(Writer(0x0205).Name("Bea", 24).bytes),
            (Lines{"chat window up", "chat 1 \"Hero and Bea parted\" colour=FFFF00 kind=0"}));
  // The first 8 bytes do not show in the line. The three numbers are read as signed, so -2 stays
  // -2.
  EXPECT_EQ(Run(Writer(0x0210).Int(0, 8).Int(3, 4).Int(-2, 4).Int(40, 4).bytes),
            (Lines{"chat window up", "chat 1 \"3 won -2 lost 40 points\" colour=FFFF00 kind=0"}));
  EXPECT_EQ(Run(Writer(0x09C1).Int(7, 4).Int(-3, 2).Int(12, 2).bytes), (Lines{"minimap mark 7 -3 12"}));
  Writer ranking(0x0AF6);
  // 86 bytes after the 2-byte id make the 88 that the line reports.
  ranking.Name("rank", 86);
  EXPECT_EQ(Run(ranking.bytes), (Lines{"ranking display 88"}));
}

TEST_F(ServerNoticeHandlersTest, ScriptMarksAreSetOpaqueOrTakenAwayByNumber) {
  auto mark = [](uint32_t type, uint32_t x, uint32_t y, int number, uint32_t colour) {
    return Writer(0x0144).Int(110007, 4).Int(type, 4).Int(x, 4).Int(y, 4).Int(number, 1).Int(colour, 4).bytes;
  };
  // The top byte of the colour is replaced by FF: 0x12345678 comes out as FF345678. Type 2 removes
  // the mark by its number alone, and its cell and colour do not matter.
  const struct {
    Bytes packet;
    Lines want;
  } cases[] = {
      {mark(1, 30, 40, 7, 0x00FF00), {"script mark 7 30 40 type=1 FF00FF00"}},
      {mark(0, 5, 6, 255, 0xFF0000), {"script mark 255 5 6 type=0 FFFF0000"}},
      // A colour with its own alpha bits is opaque all the same.
      {mark(3, 5, 6, 0, 0x12345678), {"script mark 0 5 6 type=3 FF345678"}},
      {mark(2, 30, 40, 7, 0x00FF00), {"script mark removed 7"}},
      // A cell past the signed range stays off the map (a negative cell is not drawn).
      {mark(1, 0xFFFFFFFF, 4, 1, 0), {"script mark 1 -1 4 type=1 FF000000"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.packet), c.want);
  const Bytes whole = mark(1, 30, 40, 7, 0x00FF00);
  // One byte short, the packet may leave log lines but must set no mark. The test holds too when
  // nothing at all is written.
  for (const std::string& line : Run(Bytes(whole.begin(), whole.end() - 1))) EXPECT_EQ(line.rfind("log: ", 0), 0u) << line;
}

TEST_F(ServerNoticeHandlersTest, TheSpellChoiceOpensOnlyForSomeSkill) {
  Writer none(0x01CD);
  // 28 bytes are seven 4-byte skills; with all of them zero there is nothing to choose.
  none.Int(0, 28);
  EXPECT_TRUE(Run(none.bytes).empty());
  Writer last(0x01CD);
  // Six zeros and then 14: a skill in the last slot alone must be enough to open the window.
  last.Int(0, 24).Int(14, 4);
  EXPECT_EQ(Run(last.bytes), (Lines{"window 99 made", "window 99 message 31 14 0 0"}));
}

TEST_F(ServerNoticeHandlersTest, ActionNoticesSpeakByKindAndJob) {
  // The job matters for kind 3, where some jobs have their own message, 4222 and 25 have none, and
  // 7 gets the general one. Kinds 0 and 2 raise the chat window first; kind 3 does not.
  const struct {
    int kind, job;
    Lines want;
  } cases[] = {
      {0, 0, {"chat window up", "chat 1 \"#242\" colour=0000FF kind=0"}},
      {2, 0, {"chat window up", "chat 1 \"#244\" colour=FFFF64 kind=0"}},
      {3, 4013, {"chat 1 \"#1040\" colour=FFFF64 kind=0"}},
      {3, 24, {"chat 1 \"#1175\" colour=FFFF64 kind=0"}},
      {3, 4222, {}},
      {3, 25, {}},
      {3, 7, {"chat 1 \"#245\" colour=FFFF64 kind=0"}},
      {4, 0, {}},
      {-1, 0, {}},
  };
  for (const auto& c : cases) {
    journal.facts.displayJob = c.job;
    EXPECT_EQ(Run(Writer(0x013B).Int(c.kind, 2).bytes), c.want) << c.kind << " " << c.job;
  }
}

TEST_F(ServerNoticeHandlersTest, StatsUnitTextsAndCellsReachTheirOwners) {
  auto stat = [](uint32_t kind) { return Writer(0x0141).Int(kind, 4).Int(50, 4).Int(3, 4).bytes; };
  EXPECT_EQ(Run(stat(13)), (Lines{"stat with bonus 13 50 3"}));
  EXPECT_EQ(Run(stat(224)), (Lines{"stat with bonus 224 50 3"}));
  // These lie just outside the accepted kinds: 12 is one below 13 and 225 one above 224.
  for (uint32_t other : {12u, 19u, 218u, 225u}) EXPECT_TRUE(Run(stat(other)).empty()) << other;
  // The text fills all 21 bytes and has no terminator, so reading must stop at the end of the
  // field.
  EXPECT_EQ(Run(Writer(0x0191).Int(77, 4).Name(std::string(21, 'T'), 21).bytes),
            (Lines{"unit talk 77 \"" + std::string(21, 'T') + "\""}));
  // The coordinates and the type are signed 16-bit values and must keep their sign.
  EXPECT_EQ(Run(Writer(0x0192).Int(-1, 2).Int(4, 2).Int(-5, 2).Int(0, 16).bytes), (Lines{"cell type -1 4 -5"}));
}

TEST_F(ServerNoticeHandlersTest, WhisperRefusalSkillEffectAndPetEvolutionNotices) {
  auto refuse = [](int kind, int result) { return Writer(0x0AE1).Name("Bea", 24).Int(kind, 1).Int(result, 1).bytes; };
  EXPECT_EQ(Run(refuse(1, 2)), (Lines{"chat window up", "chat 1 \"Bea#3394\" colour=00FFFF kind=0"}));
  EXPECT_EQ(Run(refuse(0, 0)), (Lines{"chat window up", "chat 1 \"Bea#3389\" colour=00FFFF kind=0"}));
  // A kind without a message still raises the chat window, but adds no line.
  EXPECT_EQ(Run(refuse(2, 0)), (Lines{"chat window up"}));
  // The answer to refusing or allowing every whisper names the last request's target.
  journal.Answer("ignore target", [] { return std::string("Cid"); });
  auto all = [](int kind, int result) { return Writer(0x00D1).Int(kind, 1).Int(result, 1).bytes; };
  // The two directions speak on different results: kind 0 with 2, kind 1 with 0. The same result 0
  // under kind 0 says nothing.
  EXPECT_EQ(Run(all(0, 2)), (Lines{"chat window up", "chat 1 \"Cid#195\" colour=00FFFF kind=0"}));
  EXPECT_EQ(Run(all(1, 0)), (Lines{"chat window up", "chat 1 \"Cid#196\" colour=00FFFF kind=0"}));
  EXPECT_EQ(Run(all(0, 0)), (Lines{"chat window up"}));
  EXPECT_EQ(Run(all(1, 3)), (Lines{"chat window up"}));
  EXPECT_EQ(Run(Writer(0x0215).Int(40, 4).bytes), (Lines{"chat 1 \"#915\" colour=9B9BFF kind=7"}));
  EXPECT_TRUE(Run(Writer(0x0215).Int(26, 4).bytes).empty());
  // Of the results tried, 5 speaks, 7 clears the active pet without a word, and 6 does nothing.
  EXPECT_EQ(Run(Writer(0x09FC).Int(5, 4).bytes), (Lines{"chat 1 \"#2576\" colour=0000FF kind=0"}));
  EXPECT_EQ(Run(Writer(0x09FC).Int(7, 4).bytes), (Lines{"clear active pet"}));
  EXPECT_TRUE(Run(Writer(0x09FC).Int(6, 4).bytes).empty());
}

TEST_F(ServerNoticeHandlersTest, ThePremiumNoticeFillsTheBalloonAndForKoreanTheChat) {
  // The values fill the text in packet order, and each doubled percent sign comes out as one.
  journal.facts.messages[1271] = "exp %d%% death %d%% drop %d%%";
  const Bytes notice = Writer(0x027B).Int(50, 4).Int(20, 4).Int(10, 4).bytes;
  EXPECT_EQ(Run(notice), (Lines{"balloon upper colour=62B0FF \"exp 50% death 20% drop 10%\"",
                                "chat 1 \"exp 50% death 20% drop 10%\" colour=62B0FF kind=0"}));
  journal.facts.languageType = 12;
  // Under language type 12 the balloon shows a fixed message without the three values, and the
  // chat line is gone.
  EXPECT_EQ(Run(notice), (Lines{"balloon upper colour=62B0FF \"#1125\""}));
}

TEST_F(ServerNoticeHandlersTest, CashShopPurchaseResults) {
  // Results 0 and 8 are passed to this window, so it has to be open before the packets arrive.
  journal.facts.openWindows.insert(318);
  auto buy = [](int result) { return Writer(0x0849).Int(0, 4).Int(result, 2).Int(700, 4).Int(30, 4).bytes; };
  EXPECT_EQ(Run(buy(0)), (Lines{"window 318 message 122 700 30 0"}));
  // Result 8 hands over the amounts as 0 does and adds a notice; result 12 gives the notice alone.
  EXPECT_EQ(Run(buy(8)), (Lines{"window 318 message 122 700 30 0", "chat window up",
                                "chat 1 \"#1814\" colour=0000FF kind=0"}));
  EXPECT_EQ(Run(buy(12)), (Lines{"chat window up", "chat 1 \"#1947\" colour=0000FF kind=0"}));
  // The two service errors are a box and a line of the same text.
  EXPECT_EQ(Run(buy(304)), (Lines{"error box \"- 304 : #3941\"", "chat window up",
                                  "chat 1 \"- 304 : #3941\" colour=0000FF kind=0"}));
  // A result with no entry of its own, here a negative one, falls back to a general message.
  EXPECT_EQ(Run(buy(-1)), (Lines{"chat window up", "chat 1 \"#57\" colour=0000FF kind=0"}));
}

TEST_F(ServerNoticeHandlersTest, RecruitmentAgencyResultsNameTheRightSide) {
  journal.facts.messages[3498] = "%s joins";
  journal.facts.messages[3501] = "%s accepted";
  // Longer than the line can be, to show where the finished text is cut.
  journal.facts.messages[608] = "%s " + std::string(600, 'x');
  auto agency = [](uint32_t result) {
    return Writer(0x0AFA).Name("Ann", 24).Name("Bea", 24).Int(31, 4).Int(result, 4).bytes;
  };
  EXPECT_EQ(Run(agency(0)), (Lines{"chat window up", "chat 1 \"Bea joins\" colour=FFFF64 kind=0"}));
  // From here on the player counts as the party's master, and the same result names the first name
  // in the packet instead of the second, with another message.
  journal.Answer("agency party master", [] { return true; });
  EXPECT_EQ(Run(agency(0)), (Lines{"chat window up", "chat 1 \"Ann accepted\" colour=FFFF64 kind=0"}));
  EXPECT_EQ(Run(agency(6)), (Lines{"chat window up", "chat 1 \"#3492\" colour=0000FF kind=0"}));
  EXPECT_EQ(Run(agency(9)),
            (Lines{"chat window up", "chat 1 \"#3494\" colour=0000FF kind=0", "agency entry forgotten 31"}));
  // The cut applies to the finished text, not to the message: "Ann " and 495 letters are 499
  // characters.
  EXPECT_EQ(Run(agency(12))[1], "chat 1 \"Ann " + std::string(495, 'x') + "\" colour=0000FF kind=0");
  EXPECT_EQ(Run(agency(14)), (Lines{"chat window up"}));
}

TEST_F(ServerNoticeHandlersTest, BillingInformationByPlanWithTheEndDateInLocalTime) {
  // A fixed clock decides whether an end time lies ahead or behind, so the results do not depend
  // on the day of the run.
  platform::FakeWallClock clock(1700000000);  // 2023-11-14 22:13:20 UTC
  platform::ScopedWallClock useClock(&clock);
  const uint32_t tomorrow = 1700000000 + 86400, yesterday = 1700000000 - 86400;
  // Keeps the first line only; "(none)" stands for a packet that produced no line.
  auto billing = [&](uint32_t plan, uint32_t end, int32_t left) {
    const Lines lines = Run(Writer(0x01C1).Int(plan, 4).Int(end, 4).Int(left, 4).bytes);
    return lines.empty() ? std::string("(none)") : lines[0];
  };
  // The journal writes text in quoted form, so the Korean expectations must go through the same
  // quoting.
  auto line = [](const std::string& text) { return "chat 1 \"" + JournalQuote(text) + "\" colour=FFFFFF kind=0"; };
  testsupport::ScopedTimeZone utc("UTC0");
  EXPECT_EQ(billing(0x8031, tomorrow, 3661), line("(PC방-실버) 프리미엄 정액 요금제 + Advanced Package"));
  // 3661 seconds left are 1 hour, 1 minute and 1 second. The end date is shown without its time of
  // day.
  EXPECT_EQ(billing(0x8023, tomorrow, 3661),
            line("(PC방-실버) 프리미엄 정액 요금제 + Exp UP (종료일시 : 2023/11/15 , 남은시간 : 1 시간 1 분 1 초)"));
  EXPECT_EQ(billing(0x80C9, yesterday, 0), line("(PC방-골드) (PC방-스페셜) 프리미엄 정액 요금제 + Death Down"));
  EXPECT_EQ(billing(0x8040, tomorrow, 5), line("(PC방-골드) "));
  EXPECT_EQ(billing(100, tomorrow, 0),
            line("귀하는 정액요금제 사용자 입니다. (종료일시 : 2023 년 11 월 15 일 22 시 13 분 20 초)"));
  // For this plan an end time already past silences the notice, while plan 0x80C9 above still
  // speaks with the same end.
  EXPECT_EQ(billing(100, yesterday, 0), "(none)");
  EXPECT_EQ(billing(1000, 0, 0), line("PC방의 요금제 정보는 요청할 수 없습니다."));
  EXPECT_EQ(billing(7, 0, 0), line("과금정보 요청에 실패 했습니다."));
  // An end time past the 32-bit calendar reads as no date, never a crash.
  EXPECT_EQ(billing(100, 0xFFFFFFFF, 0),
            line("귀하는 정액요금제 사용자 입니다. (종료일시 : 1900 년 01 월 00 일 00 시 00 분 00 초)"));
  {
    testsupport::ScopedTimeZone seoul("KST-9");  // a POSIX rule: no zone files needed
    // In a POSIX rule -9 means nine hours east of UTC, so 22:13:20 on the 15th reads as 07:13:20
    // on the 16th.
    EXPECT_EQ(billing(100, tomorrow, 0),
              line("귀하는 정액요금제 사용자 입니다. (종료일시 : 2023 년 11 월 16 일 07 시 13 분 20 초)"));
  }
  journal.facts.languageType = 3;
  journal.facts.messages[1124] = "%d days";
  // Under this language type the end field is a span in seconds: 259200 / 86400 is 3, and the line
  // shows one more, 4.
  EXPECT_EQ(billing(1, 86400 * 3, 0), "chat 1 \"4 days\" colour=FFFFFF kind=0");
  EXPECT_EQ(billing(9, 0, 0), "(none)");
}

TEST_F(ServerNoticeHandlersTest, StarGladiatorDesignationsByTypeAndSub) {
  journal.facts.messages[841] = "%s: the place of the moon is %s";
  journal.facts.messages[845] = "%s: the star monster is %s";
  journal.facts.messages[927] = "%s %d";
  auto notice = [](const std::string& name, uint32_t value, int sub, int type) {
    return Writer(0x020E).Name(name, 24).Int(value, 4).Int(sub, 1).Int(type, 1).bytes;
  };
  const std::string effect = "effect 543 launched on actor 2000001";
  // The journal doubles the backslash of the path and quotes the Korean file name, hence the four
  // backslashes here.
  const std::string wave = "wave \"effect\\\\" + JournalQuote("T_피링.wav") + "\"";
  // The type picks the group and the sub the text within it; type 20 prints the sub itself, giving
  // "Ann 2". The value is read as signed, so 0xFFFFFFFF shows as -1. Type 41 has no handling and
  // must stay silent.
  const struct {
    Bytes packet;
    Lines want;
  } cases[] = {
      {notice("prontera", 0, 1, 1),
       {"balloon upper colour=FFC8C8 font=14 \"Hero: the place of the moon is prontera\"", effect, wave}},
      // Sub 3 has no text; the effect and the sound still come.
      {notice("prontera", 0, 3, 1), {effect, wave}},
      // Without a name the job of the value names the monster.
      {notice("", 1002, 2, 10), {"balloon upper colour=FFC8C8 font=14 \"Hero: the star monster is job1002\""}},
      {notice("Ann", 0, 2, 20), {"balloon upper colour=FFC8C8 font=14 \"Ann 2\"", effect}},
      {notice("", 0, 0, 30), {"balloon upper colour=FFC8C8 font=14 \"#1033\"", "effect 432 launched on actor 2000001"}},
      {notice("", 0xFFFFFFFF, 0, 40), {"balloon upper colour=FFC8C8 font=14 \"Target HP : -1\""}},
      {notice("", 0, 0, 41), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.packet), c.want);
}

TEST_F(ServerNoticeHandlersTest, EveryNoticeIdSurvivesShortIdOnlyAndInflatedPackets) {
  // The boss tracker leaves a mark line for any kind, which makes that line a sign that a packet
  // was acted on.
  EXPECT_EQ(FeedMalformed("server notices", 0, "boss mark", "boss mark"), 20);
}
