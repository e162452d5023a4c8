// The exchange handlers over the client state: the own add result moves the
// money or the stack into the offer (summed wide, never past what is held),
// the partner's items fill its offer, and the end of a trade clears the flag
// and the own offer.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "ClientJournalHalves.h"
#include "client/exchange/ClientExchange.h"
#include "client/items/ClientItems.h"
#include "journal/MapJournal.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"
#include "state/ClientState.h"
#include "fakes/state/FakeClientState.h"

namespace {

using Bytes = std::vector<uint8_t>;
const PacketLengthTable kLengths = PacketLengthTable::BuiltIn();

Bytes Packet(uint16_t id, size_t size, std::initializer_list<std::pair<size_t, std::pair<int64_t, int>>> fields) {
  Bytes b(size, 0);
  b[0] = uint8_t(id), b[1] = uint8_t(id >> 8);
  for (const auto& [at, value] : fields)
    for (int i = 0; i < value.second; ++i) b.at(at + i) = static_cast<uint8_t>(value.first >> (8 * i));
  return b;
}

// The exchange port with the game mode's last add count set by the test.
class TestExchange : public clienttest::JournalledExchange {
 public:
  using JournalledExchange::JournalledExchange;
  int32_t LastAddCount() override { return lastAdd; }
  void StartExchange(int32_t charId, int16_t level) override { BeginTrade(charId, level); }
  int32_t lastAdd = 0;
};

class ClientExchangeTest : public ::testing::Test {
 protected:
  void Feed(const Bytes& p) { dispatcher.Handle(p.data(), p.size()); }
  void Carry(int32_t index, int32_t id, int32_t count) {
    ITEM_INSTANCE item;
    item.index = index, item.count = count, item.identified = 1;
    item.SetItemId(id);
    state.Items().inventory.Append(item);
  }
  const ExchangeOffer& Mine() const { return state.Shops().myExchangeOffer; }
  MapJournal journal{kLengths};
  FakeClientState state;
  TestExchange exchange{state, journal};
  clienttest::JournalledItems items{state, journal};
  int installed = (journal.Ports().Install<ExchangePort>(exchange), journal.Ports().Install<ItemsPort>(items), 0);
  MapPacketDispatcher dispatcher{journal.Context()};
};

}  // namespace

TEST_F(ClientExchangeTest, AddResultZeroMovesMoneyIntoTheOffer) {
  state.Status().money = 12345;
  exchange.lastAdd = 1000;
  Feed(Packet(0x00EA, 5, {{2, {0, 2}}, {4, {0, 1}}}));
  EXPECT_EQ(state.Status().money, 11345);
  EXPECT_EQ(state.Shops().myExchangeMoney, 1000);
  // A second amount adds to the first; the purse never goes below 0.
  exchange.lastAdd = 20000;
  Feed(Packet(0x00EA, 5, {{2, {0, 2}}, {4, {0, 1}}}));
  EXPECT_EQ(state.Status().money, 0);
  EXPECT_EQ(state.Shops().myExchangeMoney, 21000);
  // The offered sum is held at the 32-bit limit, and a negative count moves nothing.
  exchange.lastAdd = INT32_MAX;
  Feed(Packet(0x00EA, 5, {{2, {0, 2}}, {4, {0, 1}}}));
  EXPECT_EQ(state.Shops().myExchangeMoney, INT32_MAX);
  exchange.lastAdd = -5;
  state.Status().money = 10;
  Feed(Packet(0x00EA, 5, {{2, {0, 2}}, {4, {0, 1}}}));
  EXPECT_EQ(state.Status().money, 10);
  // A refusal moves nothing.
  exchange.lastAdd = 5;
  Feed(Packet(0x00EA, 5, {{2, {0, 2}}, {4, {1, 1}}}));
  EXPECT_EQ(state.Status().money, 10);
}

TEST_F(ClientExchangeTest, AddResultZeroMovesTheStackOutOfTheInventory) {
  Carry(7, 501, 20);
  exchange.lastAdd = 5;
  Feed(Packet(0x00EA, 5, {{2, {7, 2}}, {4, {0, 1}}}));
  EXPECT_EQ(state.Items().inventory.Get(7).count, 15);
  EXPECT_EQ(Mine()[0].index, 7);
  EXPECT_EQ(Mine()[0].count, 5);
  // More than held takes what is held; an index not carried adds nothing.
  exchange.lastAdd = 500;
  Feed(Packet(0x00EA, 5, {{2, {7, 2}}, {4, {0, 1}}}));
  EXPECT_EQ(Mine()[0].count, 20);
  EXPECT_EQ(state.Items().inventory.Get(7).index, 0);
  Feed(Packet(0x00EA, 5, {{2, {9, 2}}, {4, {0, 1}}}));
  EXPECT_EQ(Mine()[1].count, 0);
}

TEST_F(ClientExchangeTest, PartnerItemsFillItsOfferAndTheEndClearsTheOwnOne) {
  Feed(Packet(0x00E7, 3, {{2, {3, 1}}}));
  EXPECT_TRUE(state.Exchange().open);
  for (int i = 0; i < 11; ++i) Feed(Packet(0x080F, 30, {{2, {501 + i, 4}}, {7, {2, 4}}}));
  EXPECT_EQ(state.Shops().partnerExchangeOffer[9].GetItemId(), 510);  // the eleventh has no slot
  Feed(Packet(0x080F, 30, {{7, {700, 4}}}));
  EXPECT_EQ(state.Shops().partnerExchangeMoney, 700);
  state.Shops().myExchangeMoney = 50;
  Feed(Packet(0x00F0, 3, {{2, {0, 1}}}));  // concluded: flag and offer kept
  EXPECT_TRUE(state.Exchange().open);
  EXPECT_EQ(state.Shops().myExchangeMoney, 50);
  Feed(Packet(0x00EE, 2, {}));
  EXPECT_FALSE(state.Exchange().open);
  EXPECT_EQ(state.Shops().myExchangeMoney, 0);
  // A later item-add result 3 finds no trade to end.
  EXPECT_FALSE(items.EndOpenExchange());
}
