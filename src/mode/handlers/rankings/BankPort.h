#pragma once
// The bank account and money as the ranking and bank handlers reach them:
// the client state's bank balance and money, and the refresh of the windows
// that show them.
#include <cstdint>

#include "mode/router/PortCalls.h"

class BankPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  virtual void SetBankBalance(int64_t balance) { Record("bank balance", balance); }
  virtual void SetMoney(int32_t money) { Record("money", money); }
  // The status refresh and one refresh pass of the windows.
  virtual void RefreshMoney() { Record("money shown"); }
};
