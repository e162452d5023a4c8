#pragma once
// The neutral answers of the ports of ui/dressroom/UISecondCostumeWnd.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/dressroom/UISecondCostumeWnd.h"

class FakeDressRoomData : public DressRoomData {
 public:
  std::vector<DressEntry> Entries(int category) override { (void)category; return {}; }
  int32_t CurrentValue(int category) override { (void)category; return 0; }
  void DrawFigure(UIWindow& window, int x, int y, const DressLook& look) override {
    (void)window, (void)x, (void)y, (void)look;
  }
};
