#pragma once
// BankPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/rankings/BankPort.h"

class RecordingBankPort : public BankPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void SetBankBalance(int64_t balance) override { Record("bank balance", balance); }
  void SetMoney(int32_t money) override { Record("money", money); }
  void RefreshMoney() override { Record("money shown"); }
};
