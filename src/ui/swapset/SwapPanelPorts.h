#pragma once
// What the equipment swap panel reads beyond the equipment window's data:
// why a swap would be refused now, whether the last swap request is still
// cooling down, and the drawing of the figure dressed in the swap set.
#include <cstdint>

class UIWindow;

namespace ui {

// The views the figure wears (0: none).
struct SwapFigureViews {
  int32_t lower = 0, upper = 0, middle = 0, robe = 0;
};

class SwapPanelFacts {
 public:
  virtual ~SwapPanelFacts() = default;
  // The message that refuses a swap now (trading, dead, vending, casting,
  // talking to an NPC), 0 when a swap may be asked.
  virtual int SwapRefusal() = 0;
  // Whether less than 10 s have passed since the last swap request.
  virtual bool SwapCoolingDown() = 0;
  // The player dressed in the views, feet at (x, y) of the window, drawn
  // into its surface; startTime starts the animation.
  virtual void DrawFigure(UIWindow& window, const SwapFigureViews& views, int x, int y, uint32_t startTime) = 0;
  virtual uint32_t Now() = 0;
};

}  // namespace ui
