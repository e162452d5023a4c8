#pragma once
// The neutral answers of the ports of ui/cashshop/CashShopWindowData.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/cashshop/CashShopWindowData.h"

class FakeCashShopWindowData : public CashShopWindowData {
 public:
  state::ShopsRecord* Shops() override { return nullptr; }
  int SavedTab() override { return 0; }
  void SaveTab(int tab) override { (void)tab; }
  bool OpenPage(const std::string& address) override { (void)address; return false; }
  uint32_t AccountId() override { return 0; }
  std::vector<CashShopBanner> LoadBanners() override { return {}; }
  ui::HeldItemFacts Held() override { return {}; }
  void BeginDrag(int kind, const ITEM_INSTANCE& item) override { (void)kind, (void)item; }
  bool ExchangeOpen() override { return false; }
};
