#pragma once
// The neutral answers of the ports of ui/items/storage/StorageWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/items/storage/StorageWindowPorts.h"

namespace ui {

class FakeStorageData : public StorageData {
 public:
  ITEM_INSTANCE StorageItem(int32_t index) override { return Find(Storage(), index); }
  ITEM_INSTANCE CartItem(int32_t index) override { return Find(Cart(), index); }
  CartLoad CartCounters() override { return {}; }
  bool IsCostume(int32_t itemId) override { (void)itemId; return false; }
  std::string DisplayName(const ITEM_INSTANCE& item) override { return item.itemIdText; }
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override { (void)item; return -1; }
  GuildStorageState GuildStorage() override { return {}; }
  void EndGuildStorageMode() override {}
  bool TakeMoveReady() override { return true; }
  HeldItem Held() override { return {}; }
  void BeginDrag(int32_t kind, const ITEM_INSTANCE& item) override { (void)kind; (void)item; }
  bool RefuseEquippedAmmo() override { return false; }
  bool AskCount(int purpose) override { (void)purpose; return false; }

 private:
  static ITEM_INSTANCE Find(const std::vector<ITEM_INSTANCE>& list, int32_t index) {
    for (const ITEM_INSTANCE& item : list)
      if (item.index == index) return item;
    return ITEM_INSTANCE();
  }
};

}  // namespace ui
