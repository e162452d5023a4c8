#pragma once
// The scrolling of the guild window's list pages: a vertical bar, the first
// shown row, the rows a page shows and whether the list scrolls at all.
#include <cstdint>

class UIScrollBar;
class UIWindow;

namespace ui::guild {

struct GuildListScroll {
  UIScrollBar* bar = nullptr;  // a child of the page's window
  int firstRow = 0;
  int visibleRows = 0;
  bool scrollable = false;

  // Makes the bar at (x, y) of the given length on the window.
  void Create(UIWindow& window, int x, int y, int length);
  // The bar's range for a list of `count` rows; the first row clamped.
  void Update(int count);
  // Messages 7 (by a1 rows), 9 (a page up) and 10 (a page down): the rows
  // really moved (0 for another message or no move). The bar follows.
  int Scroll(int message, intptr_t a1, int count);
  // The rows message 7 moves for a wheel turn (0 while nothing scrolls).
  int WheelRows(int delta) const;
};

}  // namespace ui::guild
