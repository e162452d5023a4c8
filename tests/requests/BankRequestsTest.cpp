// The bank's withdrawal goes by its own id with the account and the amount
// (the window tests send only deposits).
#include <gtest/gtest.h>

#include "requests/info/InfoRequests.h"

using namespace requests;

TEST(BankRequests, WithdrawalByteForByte) {
  EXPECT_EQ(RequestBankWithdraw(0x01020304, 0x00030D40),
            (Packet{0xA9, 0x09, 0x04, 0x03, 0x02, 0x01, 0x40, 0x0D, 0x03, 0x00}));
}
