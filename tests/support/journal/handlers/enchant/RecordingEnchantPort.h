#pragma once
// EnchantPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/enchant/EnchantPort.h"

class RecordingEnchantPort : public EnchantPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  int32_t Weight() override { return static_cast<int32_t>(Ask<int64_t>("status value", int{24})); }
  int32_t MaxWeight() override { return static_cast<int32_t>(Ask<int64_t>("status value", int{25})); }
  void OpenEnchant(uint32_t low, uint32_t high) override {
    Record("open enchant", journal::Field("low", low), journal::Field("high", high));
  }
  void EnchantResult(uint32_t result, uint32_t value) override {
    Record("enchant result", journal::Field("result", result), journal::Field("value", value));
  }
};
