#pragma once
// The neutral answers of the ports of ui/items/UIItemDropCntWnd.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/items/UIItemDropCntWnd.h"

namespace ui {

class FakeItemCountData : public ItemCountData {
 public:
  std::string HeldName(const HeldItemFacts& held) override { return held.itemIdText; }
};

}  // namespace ui
