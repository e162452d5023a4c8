#pragma once
// The neutral answers of the ports of ui/styling/UIStylingShopWnd.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/styling/UIStylingShopWnd.h"

namespace ui {

class FakeStylingShopFacts : public StylingShopFacts {
 public:
  int64_t Zeny() override { return 0; }
  int64_t BankZeny() override { return 0; }
  styling::Look CurrentLook() override { return {}; }
  bool Doram() override { return false; }
  bool FourthJob() override { return false; }
  bool HasItem(int32_t itemId) override { (void)itemId; return false; }
  std::string ItemName(int32_t itemId) override { return std::to_string(itemId); }
  std::string ItemIcon(int32_t itemId) override { (void)itemId; return {}; }
  int32_t ItemView(int32_t itemId) override { (void)itemId; return 0; }
  void DrawFigure(UIWindow& window, const styling::Look& look, int x, int y, int direction,
                          uint32_t startTime) override {
    (void)window, (void)look, (void)x, (void)y, (void)direction, (void)startTime;
  }
  uint32_t Now() override { return 0; }
  bool ThirdJob() override { return false; }
  std::string CharacterName() override { return {}; }
  std::string FavouriteText() override { return {}; }
  void StoreFavouriteText(const std::string& text) override { (void)text; }

  // The goods scripts the facts extend answer as styling::FakeGoodsScripts does.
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

}  // namespace ui
