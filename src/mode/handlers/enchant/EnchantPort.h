#pragma once
// The enchant window as the map-server handlers reach it: opened with an
// enchant id, told the server's answer, and the player's weight that decides
// whether it may open.
#include <cstdint>

class EnchantPort {
 public:
  virtual ~EnchantPort() = default;

  virtual int32_t Weight() = 0;
  virtual int32_t MaxWeight() = 0;
  // The enchant window, just made, opens for an enchant id (two halves).
  virtual void OpenEnchant(uint32_t low, uint32_t high) = 0;
  // The open enchant window gets the server's answer.
  virtual void EnchantResult(uint32_t result, uint32_t value) = 0;
};
