#pragma once
// The neutral answers of the ports of world/ground/GroundItem.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "world/ground/GroundItem.h"

class FakeItemLooks : public ItemLooks {
 public:
  std::string Label(const char* itemIdText, bool identified, int32_t count) const override {
    (void)identified;
    return std::string(itemIdText) + " : " + std::to_string(count);
  }
  int32_t DropEffectId(int32_t itemId) const override { (void)itemId; return -1; }
};
