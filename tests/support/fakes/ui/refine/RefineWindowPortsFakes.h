#pragma once
// The neutral answers of the ports of ui/refine/RefineWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/refine/RefineWindowPorts.h"

class FakeRefineWindowData : public RefineWindowData {
 public:
  RezaveRecipe SynthesisRecipe(int32_t boxItemId) override {
    (void)boxItemId;
    return {};
  }
  RezaveUpgradeRecipe UpgradeRecipe(int32_t boxItemId) override {
    (void)boxItemId;
    return {};
  }
  bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index) override {
    (void)object; (void)kind; (void)index;
    return false;
  }
  int32_t HeldCount(intptr_t object) override {
    (void)object;
    return 0;
  }
  void BeginDrag(int32_t kind, const ITEM_INSTANCE& item) override { (void)kind; (void)item; }
  void BeginDragCount(int32_t kind, const ITEM_INSTANCE& item, int32_t count) override {
    (void)kind; (void)item; (void)count;
  }
  std::string DescName(uint32_t itemId) override { return std::to_string(itemId); }
};
