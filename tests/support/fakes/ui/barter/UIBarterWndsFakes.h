#pragma once
// The neutral answers of the ports of ui/barter/UIBarterWnds.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/barter/UIBarterWnds.h"

class FakeBarterWindowData : public BarterWindowData {
 public:
  state::BarterMarketItems* Barter() override { return nullptr; }
  state::ExpandedBarterMarketItems* Expanded() override { return nullptr; }
  state::BarterHolder Holder() override { return {}; }
  ui::HeldItemFacts Held() override { return {}; }
  void BeginDrag(int kind, const std::string& itemIdText, int32_t itemType, int32_t index, int32_t amount,
                         bool expanded) override {
    (void)kind, (void)itemIdText, (void)itemType, (void)index, (void)amount, (void)expanded;
  }
  bool ExchangeOpen() override { return false; }
};
