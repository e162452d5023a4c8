/*
 * Feeds the equipment and inventory windows with an empty character: default items, no titles, no
 * damage skins and nothing held. Unlike a purely fixed fake, it remembers a few switches, namely
 * the swap panel flag, the sale and drop locks and the sorted state of the personal tab. For
 * those, a setter changes what the getter returns next, so a test can click in a window and then
 * check the outcome. The backing fields are public, which lets a test set or inspect them
 * directly.
 */
#pragma once
// The neutral answers of the ports of ui/items/ItemWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/items/ItemWindowPorts.h"

namespace ui {

class FakeEquipmentData : public EquipmentData {
 public:
  ITEM_INSTANCE InventoryItem(int32_t index) override { (void)index; return ITEM_INSTANCE(); }
  std::string ViewedName() override { return {}; }
  bool EquipmentShown() override { return false; }
  int32_t WornCount() override { return 0; }
  uint32_t OptionWord() override { return 0; }
  int32_t DisplayJob() override { return 0; }
  bool HasCart() override { return false; }
  // The outputs are untouched on false, in contrast to Held below, which has no result to test and
  // so writes zeros to both of its pointers.
  bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index, int32_t* slot) override {
    (void)object; (void)kind; (void)index; (void)slot;
    return false;
  }
  void Held(int32_t* kind, int32_t* index) override { *kind = 0, *index = 0; }
  void BeginDrag(int32_t kind, const ITEM_INSTANCE& item, int slot) override { (void)kind; (void)item; (void)slot; }
  ITEM_INSTANCE SwapSetItem(bool special, int slot) override { (void)special; (void)slot; return ITEM_INSTANCE(); }
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override { (void)item; return -1; }
  int32_t TitleId() override { return 0; }
  std::string TitleText(int32_t id) override { (void)id; return {}; }
  std::vector<int32_t> OwnedTitles() override { return {}; }
  std::vector<int32_t> NewTitles() override { return {}; }
  int32_t DamageSkinCount() override { return 0; }
  bool DamageSkinName(int32_t skin, std::string* name, std::string* preview) override {
    (void)skin; (void)name; (void)preview;
    return false;
  }
  int32_t AppliedDamageSkin() override { return 0; }
  int32_t AppliedDamageDirection() override { return 0; }
  void ApplyDamageSkin(int32_t skin, int32_t direction) override { (void)skin; (void)direction; }
  void DrawCharacter(UIWindow& window, bool viewed, const EquipPreviewViews& views, int x, int y,
                     uint32_t startTime) override {
    (void)window; (void)viewed; (void)views; (void)x; (void)y; (void)startTime;
  }
  // The class keyword in the return type allows a pointer to a type that is only declared, with no
  // definition needed. The null answer does not depend on swapPanelFlag: setting the flag does not
  // make a panel appear.
  class SwapPanelFacts* SwapPanel() override { return nullptr; }
  int32_t SwapPanelFlag() override { return swapPanelFlag; }
  void SetSwapPanelFlag(int32_t flag) override { swapPanelFlag = flag; }
  int32_t swapPanelFlag = 0;
};

class FakeInventoryData : public InventoryData {
 public:
  // Not zero, so a load compared with the limit has some room: a load of 40 is under it, and one
  // of 120 is over.
  int32_t CarryLimit() override { return 100; }
  void BeginDrag(const ITEM_INSTANCE& item) override { (void)item; }
  HeldItem Held() override { return {}; }
  bool AskCount(int purpose) override { (void)purpose; return false; }
  bool SaleLock() override { return saleLock_; }
  void SetSaleLock(bool on) override { saleLock_ = on; }
  bool PersonalTabSorted() override { return personalTabSorted_; }
  void SetPersonalTabSorted(bool on) override { personalTabSorted_ = on; }
  void ClearNewMarks() override {}
  bool DropLock() override { return dropLock_; }
  void SetDropLock(bool on) override { dropLock_ = on; }
  // Refuses each time, whereas FakeStorageData answers true to the method of the same name; a test
  // of item moves from the inventory may need to override it.
  bool TakeMoveReady() override { return false; }
  bool IsPetAccessory(int32_t itemId) override { (void)itemId; return false; }
  bool saleLock_ = false;
  bool dropLock_ = false;
  bool personalTabSorted_ = false;
};

}  // namespace ui
