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
};

}  // namespace ui
