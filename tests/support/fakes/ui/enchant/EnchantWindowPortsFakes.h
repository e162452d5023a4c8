#pragma once
// The neutral answers of the ports of ui/enchant/EnchantWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/enchant/EnchantWindowPorts.h"

class FakeEnchantWindowData : public EnchantWindowData {
 public:
  const ENCHANT_INFO* FindEnchant(uint32_t low, uint32_t high) override {
    (void)low; (void)high;
    return nullptr;
  }
  void SetInventoryItem(const ITEM_INSTANCE& item) override { (void)item; }
  void LaunchPlayerEffect(int effectId, uint32_t startDelayMs) override { (void)effectId; (void)startDelayMs; }
};
