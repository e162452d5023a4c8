// Values of the client state that windows of the composed client read: the
// inventory's limit grows with the expansion the server grants (0x0B18); the
// styling shop counts the bank balance the server sent.
#include <gtest/gtest.h>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/items/ClientItemWindows.h"
#include "client/notices/BankBalance.h"
#include "client/styling/ClientStylingWindows.h"
#include "state/ClientState.h"

namespace {

class ClientStateCallersTest : public roottest::FieldClientTest {};

TEST_F(ClientStateCallersTest, TheInventoryLimitGrowsWithTheExpansion) {
  ClientInventoryData inventory(client.State(), [] { return static_cast<CGameMode*>(nullptr); });
  EXPECT_EQ(inventory.CarryLimit(), 100);
  Deliver({0x18, 0x0B, 20, 0});
  EXPECT_EQ(inventory.CarryLimit(), 120);
}

TEST_F(ClientStateCallersTest, TheStylingShopCountsTheBankBalance) {
  ClientStylingWindows styling(client.State(), {}, {}, {});
  EXPECT_EQ(styling.BankZeny(), 0);
  KeepBankBalance(client.State(), 5000000000LL);
  EXPECT_EQ(styling.BankZeny(), 5000000000LL);
}

}  // namespace
