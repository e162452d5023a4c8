#pragma once
// The neutral answers of the ports of ui/storesearch/StoreSearchPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/storesearch/StoreSearchPorts.h"

namespace ui {

class FakeStoreSearchData : public StoreSearchData {
 public:
  void ResetChosenStore() override { Search().chosenAccount = -1; }
  std::vector<int32_t> ItemIds(const std::string& name, bool contains) override {
    (void)name, (void)contains;
    return {};
  }
  std::vector<int32_t> CardIds(const std::string& name, bool contains) override {
    (void)name, (void)contains;
    return {};
  }
  std::string DisplayName(const ITEM_INSTANCE& item) override { return item.itemIdText; }
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override { (void)item; return -1; }
};

}  // namespace ui
