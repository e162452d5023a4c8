// The rankings group through the journal: the top ten with its header by
// kind, point changes by kind, the bank window opened and closed by the
// balance, the results of deposits and withdrawals, and every id fed short,
// id-only and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

Bytes RankingList(int kind) {
  Writer w(0x097D);
  w.Int(kind, 2);
  for (int i = 0; i < 10; ++i) w.Name(i == 0 ? std::string(24, 'L') : "P" + std::to_string(i), 24);
  for (int i = 0; i < 10; ++i) w.Int(1000 - i * 100, 4);
  w.Int(7, 4);
  return w.bytes;
}

Bytes BankResult(uint16_t id, int result) {
  return Writer(id).Int(result, 2).Int(5000000000LL, 8).Int(1234, 4).bytes;
}

class RankingHandlersTest : public journaltest::JournalTest {};

}  // namespace

TEST_F(RankingHandlersTest, TheTopTenIsElevenLinesInTheKindsColours) {
  const Lines alchemist = Run(RankingList(1));
  ASSERT_EQ(alchemist.size(), 14u);
  EXPECT_EQ(alchemist[0], "chat 1 \"=========== ALCHEMIST RANK =============\" colour=9BCD9B kind=0");
  // A name filling its field is cut to its 24 bytes and still padded to 18.
  EXPECT_EQ(alchemist[1], "chat 1 \"[  1 ] " + std::string(24, 'L') + "  :  1000 POINT\" colour=CDFFCD kind=0");
  EXPECT_EQ(alchemist[2], "chat 1 \"[  2 ] P1                  :   900 POINT\" colour=CDFFCD kind=0");
  EXPECT_EQ(alchemist[11], "chat 1 \"===========================================\" colour=9BCD9B kind=0");
  EXPECT_EQ(alchemist[12], "chat 1 \"MY POINT    :     7 POINT \" colour=CDFFCD kind=0");
  EXPECT_EQ(alchemist[13], alchemist[11]);
  // A kind outside the table: the separator heads white lines.
  const Lines other = Run(RankingList(9));
  EXPECT_EQ(other[0], "chat 1 \"===========================================\" colour=000000 kind=0");
  EXPECT_EQ(other[12], "chat 1 \"MY POINT    :     7 POINT \" colour=000000 kind=0");
}

TEST_F(RankingHandlersTest, PointChangesSpeakByKind) {
  journal.facts.messages[926] = "gained %d, now %d";
  auto point = [](int kind) { return Writer(0x097E).Int(kind, 2).Int(5, 4).Int(40, 4).bytes; };
  EXPECT_EQ(Run(point(0)), (Lines{"chat 1 \"#901\" colour=CDCDCD kind=0"}));
  EXPECT_EQ(Run(point(2)), (Lines{"chat 1 \"gained 5, now 40\" colour=FFCDCD kind=0"}));
  EXPECT_EQ(Run(point(3)), (Lines{"chat 1 \"#953\" colour=CDCDCD kind=0"}));
  EXPECT_TRUE(Run(point(4)).empty());
  EXPECT_TRUE(Run(point(-1)).empty());
}

TEST_F(RankingHandlersTest, TheBalanceOpensThenClosesTheBankWindow) {
  const Bytes balance = Writer(0x09A6).Int(5000000000LL, 8).Int(0, 2).bytes;
  EXPECT_EQ(Run(balance), (Lines{"bank balance 5000000000", "window 275 made"}));
  EXPECT_EQ(Run(balance), (Lines{"bank balance 5000000000", "window 275 closed"}));
  EXPECT_EQ(Run(Writer(0x09A6).Int(1, 8).Int(2, 2).bytes), (Lines{"chat 1 \"#3031\" colour=0000FF kind=0"}));
  EXPECT_EQ(Run(Writer(0x09A6).Int(1, 8).Int(7, 2).bytes), (Lines{"chat 1 \"#2454\" colour=0000FF kind=0"}));
}

TEST_F(RankingHandlersTest, DepositsAndWithdrawalsKeepValuesOnlyOnSuccess) {
  const Lines kept = {"bank balance 5000000000", "money 1234", "money shown"};
  EXPECT_EQ(Run(BankResult(0x09A8, 0)), kept);
  EXPECT_EQ(Run(BankResult(0x09AA, 0)), kept);
  const struct {
    int result, deposit, withdraw;
  } notices[] = {{1, 2454, 2455}, {2, 2456, 2454}, {3, 2465, 2489}, {4, 2489, 2454}, {5, 2454, 2454},
                 {65535, 2454, 2454}};
  for (const auto& n : notices) {
    EXPECT_EQ(Run(BankResult(0x09A8, n.result)),
              (Lines{"chat 1 \"#" + std::to_string(n.deposit) + "\" colour=0000FF kind=0"}))
        << n.result;
    EXPECT_EQ(Run(BankResult(0x09AA, n.result)),
              (Lines{"chat 1 \"#" + std::to_string(n.withdraw) + "\" colour=0000FF kind=0"}))
        << n.result;
  }
  // A bank notice's text is shown as it stands, conversions and all.
  journal.facts.messages[2465] = "100%s sure";
  EXPECT_EQ(Run(BankResult(0x09A8, 3)), (Lines{"chat 1 \"100%s sure\" colour=0000FF kind=0"}));
}

TEST_F(RankingHandlersTest, EveryRankingIdSurvivesShortIdOnlyAndInflatedPackets) {
  EXPECT_EQ(FeedMalformed("rankings", 0, "bank balance", "bank balance"), 5);
}
