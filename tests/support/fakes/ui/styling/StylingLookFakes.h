#pragma once
// The neutral answers of the ports of ui/styling/StylingLook.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/styling/StylingLook.h"

namespace styling {

class FakeGoodsScripts : public GoodsScripts {
 public:
  int32_t SizeInTable(const std::string& category) override { (void)category; return 0; }
  int32_t GoodsAt(const std::string& category, int32_t sequence) override { (void)category, (void)sequence; return 0; }
  int32_t SequenceOf(const std::string& category, int32_t goods) override { (void)category, (void)goods; return 0; }
  bool HairDyeable(int32_t headStyle) override { (void)headStyle; return true; }
  bool DoramMayWear(const std::string& category, int32_t goods, bool failed) override {
    (void)category, (void)goods;
    return failed;
  }
  void Payment(const std::string& category, int32_t goods, int32_t* zeny, int32_t* coupon, int32_t* box) override {
    (void)category, (void)goods, (void)zeny, (void)coupon, (void)box;
  }
};

}  // namespace styling
