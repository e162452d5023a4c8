#pragma once
// The vertical bar of the Rezave boxes' lists: no arrow buttons, 9 pixels
// wide, its track and thumb drawn from the "rezave" pictures (the thumb in
// its normal, hovered and pressed looks). The list scrolls by pixels: the
// bar's range is the content's overhang, its page the list's height.
#include "ui/controls/UIScrollBar.h"

class UIRezaveScrollBar : public UIScrollBar {
 public:
  static constexpr int kWidth = 9, kListBarHeight = 13;

  UIRezaveScrollBar() {
    arrowSize = 0;
    thickness = kWidth;
  }
  void OnDraw() override;

  // Makes the bar of a list of width x height at its right edge, a child of it.
  static UIRezaveScrollBar* MakeFor(UIWindow& list, int width, int height);
  // Shows the bar while content pixels overhang a view of view pixels, the
  // thumb at the scroll offset.
  void Follow(int content, int view, int scroll);
};
