#pragma once
// The neutral answers of the ports of ui/swapset/SwapPanelPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/swapset/SwapPanelPorts.h"

namespace ui {

class FakeSwapPanelFacts : public SwapPanelFacts {
 public:
  int SwapRefusal() override { return 0; }
  bool SwapCoolingDown() override { return false; }
  void DrawFigure(UIWindow& window, const SwapFigureViews& views, int x, int y, uint32_t startTime) override {
    (void)window, (void)views, (void)x, (void)y, (void)startTime;
  }
  uint32_t Now() override { return 0; }
};

}  // namespace ui
