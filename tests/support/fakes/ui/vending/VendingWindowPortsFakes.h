#pragma once
// The neutral answers of the ports of ui/vending/VendingWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/vending/VendingWindowPorts.h"

namespace ui {

class FakeVendingData : public VendingData {
 public:
  bool AskCount(int purpose) override { (void)purpose; return false; }
  std::string DisplayName(const ITEM_INSTANCE& item) override { return item.itemIdText; }
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override { (void)item; return -1; }
  std::optional<std::string> PlayerName(int32_t charId) override { (void)charId; return std::nullopt; }
  std::string ActorName(uint32_t actorId) override { (void)actorId; return {}; }
  bool BadWord(const std::string& text) override { (void)text; return false; }
  int ServiceType() override { return 0; }
  std::string OwnShopTitle() override { return {}; }
  void SaveShop(int mode) override { (void)mode; }
  bool LoadShop(int mode) override { (void)mode; return false; }
};

}  // namespace ui
