#pragma once
// The bank account and money as the ranking and bank handlers reach them:
// the client state's bank balance and money, and the refresh of the windows
// that show them.
#include <cstdint>

class BankPort {
 public:
  virtual ~BankPort() = default;
  virtual void SetBankBalance(int64_t balance) = 0;
  virtual void SetMoney(int32_t money) = 0;
  // The status refresh and one refresh pass of the windows.
  virtual void RefreshMoney() = 0;
};
