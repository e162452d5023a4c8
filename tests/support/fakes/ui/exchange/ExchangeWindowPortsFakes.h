#pragma once
// The neutral answers of the ports of ui/exchange/ExchangeWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/exchange/ExchangeWindowPorts.h"

namespace ui {

class FakeExchangeData : public ExchangeData {
 public:
  HeldItem Held() override { return {}; }
  bool AskCount(int purpose) override { (void)purpose; return false; }
  std::string DisplayName(const ITEM_INSTANCE& item) override { return item.itemIdText; }
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override { (void)item; return -1; }
  int ServiceType() override { return 0; }
  void KeepPartnerName(const std::string& name) override { (void)name; }
};

}  // namespace ui
