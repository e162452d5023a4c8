// The exchange group through the journal: requests, replies, the own add
// result, the partner's items of every version, locks, cancel and the end,
// and every exchange id fed short, header-only and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"
#include "PacketBytes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "journal/MapJournal.h"
#include "mode/handlers/exchange/ExchangePort.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"
#include "ui/manager/WindowId.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
const PacketLengthTable kLengths = PacketLengthTable::BuiltIn();

using Fixture = packettest::Packet;

class ExchangeHandlersTest : public journaltest::JournalTest {
};

}  // namespace

TEST_F(ExchangeHandlersTest, RequestsOpenTheBoxOrAreRefusedAtOnce) {
  EXPECT_EQ(Run(Fixture(0x00E5, 26).Text(2, "Trader").b), Lines{"trade request from \"Trader\" char=0 level=0"});
  EXPECT_EQ(Run(Fixture(0x01F4, 32).Text(2, "Trader").Put(26, 150001, 4).Put(30, 42, 2).b),
            Lines{"trade request from \"Trader\" char=150001 level=42"});
  // A name that fills all 24 bytes is cut there.
  EXPECT_EQ(Run(Fixture(0x00E5, 26).Text(2, std::string(24, 'N')).b),
            Lines{"trade request from \"" + std::string(24, 'N') + "\" char=0 level=0"});
  // Refusing: answer 4 through the game mode, no box, the partner stays.
  journal.Answer("refusing trades", [] { return true; });
  EXPECT_EQ(Run(Fixture(0x00E5, 26).Text(2, "Trader").b), Lines{"game message 50 4"});
}

TEST_F(ExchangeHandlersTest, RepliesByResult) {
  journal.facts.messages[1708] = "[%s] busy";
  journal.Answer("trade partner", [] { return std::string("Trader"); });
  const struct {
    Bytes packet;
    Lines lines;
  } cases[] = {
      {Fixture(0x00E7, 3).Put(2, 0, 1).b, {"chat window up", "chat 1 \"#70\" colour=0000FF kind=0"}},
      {Fixture(0x00E7, 3).Put(2, 1, 1).b, {"chat window up", "chat 1 \"#71\" colour=0000FF kind=0"}},
      {Fixture(0x00E7, 3).Put(2, 2, 1).b, {"chat window up", "chat 1 \"#72\" colour=0000FF kind=0"}},
      {Fixture(0x00E7, 3).Put(2, 4, 1).b, {"chat window up", "chat 1 \"#69\" colour=0000FF kind=0"}},
      {Fixture(0x00E7, 3).Put(2, 3, 1).b, {"game message 40 0", "trade opened char=0 level=0"}},
      {Fixture(0x01F5, 9).Put(2, 3, 1).Put(3, 150001, 4).Put(7, 42, 2).b,
       {"game message 40 0", "trade opened char=150001 level=42"}},
      // Result 5 names the partner only in the long answer.
      {Fixture(0x00E7, 3).Put(2, 5, 1).b, {}},
      {Fixture(0x01F5, 9).Put(2, 5, 1).b, {"chat window up", "chat 1 \"[Trader] busy\" colour=0000FF kind=0"}},
      {Fixture(0x00E7, 3).Put(2, 9, 1).b, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.packet), c.lines) << c.packet[0] << " " << int(c.packet[2]);
}

TEST_F(ExchangeHandlersTest, AddResultMovesTheRequestedCountIntoTheOffer) {
  journal.Answer("last trade add count", [] { return int32_t{500}; });
  // 0x00EA result 0 moves money into the offer (index 0), or the item of the index.
  EXPECT_EQ(Run(Fixture(0x00EA, 5).Put(2, 0, 2).Put(4, 0, 1).b),
            (Lines{"clear trade add pending", "trade offer money 500"}));
  EXPECT_EQ(Run(Fixture(0x00EA, 5).Put(2, 7, 2).Put(4, 0, 1).b),
            (Lines{"clear trade add pending", "trade offer item 7 500"}));
  // Refusals leave the offer and tell why (result 2 is silent).
  EXPECT_EQ(Run(Fixture(0x00EA, 5).Put(2, 7, 2).Put(4, 1, 1).b),
            (Lines{"clear trade add pending", "chat window up", "chat 1 \"#73\" colour=0000FF kind=0"}));
  EXPECT_EQ(Run(Fixture(0x00EA, 5).Put(2, 7, 2).Put(4, 3, 1).b).back(), "chat 1 \"#1938\" colour=0000FF kind=0");
  EXPECT_EQ(Run(Fixture(0x00EA, 5).Put(2, 7, 2).Put(4, 4, 1).b).back(), "chat 1 \"#1939\" colour=0000FF kind=0");
  EXPECT_EQ(Run(Fixture(0x00EA, 5).Put(2, 7, 2).Put(4, 2, 1).b), Lines{"clear trade add pending"});
}

TEST_F(ExchangeHandlersTest, PartnerItemsOfEveryVersion) {
  auto base = [](uint16_t id, size_t size, int32_t itemId, int32_t amount) {
    return Fixture(id, size).Put(2, itemId, 4).Put(6, 4, 1).Put(7, amount, 4).Put(11, 1, 1);
  };
  // 0x080F: refine at 13, cards from 14.
  EXPECT_EQ(Run(base(0x080F, 30, 1201, 1).Put(13, 7, 1).Put(14, 4001, 4).b),
            Lines{"partner item #-1 1201 x1 type=4 ident=1 refine=7 cards=4001,0,0,0"});
  // 0x0A09: options from 30, an empty first entry displaces nothing.
  EXPECT_EQ(Run(base(0x0A09, 55, 1201, 1).Put(35, 5, 2).Put(37, 20, 2).Put(39, 1, 1).b),
            Lines{"partner item #-1 1201 x1 type=4 ident=1 option=5:20:1"});
  // 0x0A96: location and sprite after the options.
  EXPECT_EQ(Run(base(0x0A96, 61, 1201, 1).Put(13, 3, 1).Put(55, 2, 4).Put(59, 9, 2).b),
            Lines{"partner item #-1 1201 x1 type=4 loc=2 ident=1 refine=3 sprite=9"});
  // 0x0B42: cards from 13, refine and grade at the end.
  EXPECT_EQ(Run(base(0x0B42, 62, 1201, 1).Put(13, 4001, 4).Put(54, 2, 4).Put(60, 9, 1).Put(61, 2, 1).b),
            Lines{"partner item #-1 1201 x1 type=4 loc=2 ident=1 refine=9 cards=4001,0,0,0 grade=2"});
  // Item id 0 is money.
  EXPECT_EQ(Run(base(0x0A96, 61, 0, 500).b), Lines{"partner money 500"});
}

TEST_F(ExchangeHandlersTest, NegativeAmountsCancelFirst) {
  // 0x080F with a negative amount sends 0x00ED (game message 53) first; money still shows.
  EXPECT_EQ(Run(Fixture(0x080F, 30).Put(7, -5, 4).b), (Lines{"game message 53 0", "partner money -5"}));
  // A negative stack cancels too and still goes into the partner's offer, in every version.
  EXPECT_EQ(Run(Fixture(0x080F, 30).Put(2, 501, 4).Put(7, -5, 4).b),
            (Lines{"game message 53 0", "partner item #-1 501 x-5"}));
  EXPECT_EQ(Run(Fixture(0x0A96, 61).Put(2, 501, 4).Put(7, -5, 4).Put(55, 2, 4).b),
            (Lines{"game message 53 0", "partner item #-1 501 x-5 loc=2"}));
  EXPECT_EQ(Run(Fixture(0x0B42, 62).Put(2, 501, 4).Put(7, -1, 4).Put(61, 3, 1).b),
            (Lines{"game message 53 0", "partner item #-1 501 x-1 grade=3"}));
  // An empty stack would only fill a slot that stays free.
  EXPECT_EQ(Run(Fixture(0x080F, 30).Put(2, 501, 4).Put(7, 0, 4).b), Lines{});
}

TEST_F(ExchangeHandlersTest, LocksCancelAndEnd) {
  // Locks reach only an open trade window.
  EXPECT_EQ(Run(Fixture(0x00EC, 3).Put(2, 0, 1).b), Lines{});
  journal.facts.openWindows.insert(WindowId::Exchange);
  EXPECT_EQ(Run(Fixture(0x00EC, 3).Put(2, 0, 1).b), Lines{"window 31 message 51 0 0 0"});
  EXPECT_EQ(Run(Fixture(0x00EC, 3).Put(2, 1, 1).b), Lines{"window 31 message 52 0 0 0"});
  EXPECT_EQ(Run(Fixture(0x00EC, 3).Put(2, 2, 1).b), Lines{});
  const Lines cancelled = Run(Fixture(0x00EE, 2).b);
  EXPECT_EQ(cancelled.front(), "clear trade add pending");
  EXPECT_TRUE(Has(cancelled, "game message 18 0"));
  EXPECT_TRUE(Has(cancelled, "trade ended"));
  EXPECT_EQ(cancelled.back(), "chat 1 \"#74\" colour=0000FF kind=0");
  // Success keeps the trade's flag and offer; failure ends it.
  const Lines done = Run(Fixture(0x00F0, 3).Put(2, 0, 1).b);
  EXPECT_FALSE(Has(done, "trade ended"));
  EXPECT_EQ(done.back(), "chat 1 \"#75\" colour=FFFF00 kind=0");
  const Lines failed = Run(Fixture(0x00F0, 3).Put(2, 1, 1).b);
  EXPECT_TRUE(Has(failed, "trade ended"));
  EXPECT_EQ(failed.back(), "chat 1 \"#76\" colour=0000FF kind=0");
  EXPECT_EQ(Run(Fixture(0x00F1, 2).b), Lines{"trade ended"});
}

TEST_F(ExchangeHandlersTest, EveryExchangeIdSurvivesShortHeaderOnlyAndInflatedPackets) {
  const PacketRouter& router = dispatcher.Router();
  int ids = 0;
  for (uint16_t id : router.HandledIds()) {
    if (router.GroupOf(id) != "exchange") continue;
    ++ids;
    const PacketLengthInfo info = kLengths.GetLength(id);
    ASSERT_EQ(info.kind, kPacketFixed) << std::hex << id;
    // The table's length, every byte set: read whole, nothing past it.
    Bytes p(static_cast<size_t>(info.value), 0x7F);
    p[0] = uint8_t(id), p[1] = uint8_t(id >> 8);
    for (const std::string& l : Run(p)) EXPECT_EQ(l.find("shorter than its fields"), std::string::npos) << l;
    // One byte short, and the id alone (when the id is not the whole packet): nothing reaches the trade.
    for (size_t size : {p.size() - 1, size_t{2}}) {
      if (size >= p.size()) continue;
      Bytes cut(p.begin(), p.begin() + static_cast<long>(size));
      for (const std::string& l : Run(cut)) {
        EXPECT_EQ(l.find("trade"), std::string::npos) << std::hex << id << " " << l;
        EXPECT_EQ(l.find("partner"), std::string::npos) << std::hex << id << " " << l;
      }
    }
    // Bytes beyond the table's length belong to the next packet.
    Bytes inflated(300, 0x41);
    inflated[0] = uint8_t(id), inflated[1] = uint8_t(id >> 8);
    Run(inflated);
  }
  EXPECT_EQ(ids, 13);
}
