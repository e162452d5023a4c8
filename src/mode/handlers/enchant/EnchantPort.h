#pragma once
// The enchant window as the map-server handlers reach it: opened with an
// enchant id, told the server's answer, and the player's weight that decides
// whether it may open.
#include <cstdint>

#include "mode/router/PortCalls.h"

class EnchantPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  virtual int32_t Weight() { return static_cast<int32_t>(Ask<int64_t>("status value", int{24})); }
  virtual int32_t MaxWeight() { return static_cast<int32_t>(Ask<int64_t>("status value", int{25})); }
  // The enchant window, just made, opens for an enchant id (two halves).
  virtual void OpenEnchant(uint32_t low, uint32_t high) {
    Record("open enchant", journal::Field("low", low), journal::Field("high", high));
  }
  // The open enchant window gets the server's answer.
  virtual void EnchantResult(uint32_t result, uint32_t value) {
    Record("enchant result", journal::Field("result", result), journal::Field("value", value));
  }
};
