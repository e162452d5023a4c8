#pragma once
// The neutral answers of the ports of ui/itemdesc/ItemDescriptionPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/itemdesc/ItemDescriptionPorts.h"

namespace ui {

class FakeItemDescriptionData : public ItemDescriptionData {
 public:
  std::string DisplayName(const ITEM_INSTANCE& item) override { return item.itemIdText; }
  std::vector<std::string> DescLines(const ITEM_INSTANCE& item) override { (void)item; return {}; }
  std::string KindName(const ITEM_INSTANCE& item) override { (void)item; return {}; }
  int32_t SlotCount(const ITEM_INSTANCE& item) override { (void)item; return 0; }
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override { (void)item; return -1; }
  bool IsCard(int32_t itemId) override { (void)itemId; return false; }
  bool HasMoveRestriction(int32_t itemId) override { (void)itemId; return false; }
  bool IsBook(int32_t itemId) override { (void)itemId; return false; }
  bool HasItemInInventory(int32_t itemId) override { (void)itemId; return false; }
  bool HasBookFile(const std::string& itemIdText) override { (void)itemIdText; return false; }
  std::optional<std::string> OptionName(int index) override { (void)index; return std::nullopt; }
  bool IsEffectHatItem(int32_t itemId) override { (void)itemId; return false; }
  std::optional<ITEM_INSTANCE> WornItemToCompare(const ITEM_INSTANCE& item) override { (void)item; return std::nullopt; }
  int ServiceType() override { return 0; }
  std::string CharsetTag() override { return {}; }
};

}  // namespace ui
