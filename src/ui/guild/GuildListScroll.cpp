/*
 * Keeps a page's first shown row and its scroll bar in step: Scroll moves the row unclamped, and
 * Update, given the current row count, brings it back into range and sets the bar.
 */
#include "ui/guild/GuildListScroll.h"

#include <algorithm>

#include "ui/controls/UIScrollBar.h"
#include "ui/core/UIWindow.h"

namespace ui::guild {

void GuildListScroll::Create(UIWindow& window, int x, int y, int length) {
  bar = window.NewChild<UIScrollBar>();
  bar->Create(x, y, 1, length);
  window.AddChild(bar);
}

void GuildListScroll::Update(int count) {
  if (!bar) return;
  const int rows = std::max(count, 0);
  const int range = std::max(rows - visibleRows, 0);
  scrollable = range > 0;
  if (scrollable) {
    bar->SetRange(range, visibleRows, rows);
    firstRow = std::clamp(firstRow, 0, rows - visibleRows);
    bar->SetPos(firstRow);
  } else {
    firstRow = 0;
    bar->SetRange(0, visibleRows, rows);
  }
  bar->Invalidate();
}

int GuildListScroll::Scroll(int message, intptr_t a1, int count) {
  const int old = firstRow;
  if (message == 7) firstRow += static_cast<int>(a1);
  else if (message == 9) firstRow -= visibleRows - 1;
  else if (message == 10) firstRow += visibleRows - 1;
  else return 0;
  // Update clamps firstRow, so the answer is the real move: with a bar, 10 rows, 4 shown and
  // firstRow 5, a page down gives 8, clamped to 6, and returns 1.
  if (firstRow != old) Update(count);
  return firstRow - old;
}

int GuildListScroll::WheelRows(int delta) const {
  if (!scrollable) return 0;
  const int rows = std::min(visibleRows - 1, 3);
  return delta < 0 ? rows : -rows;
}

}  // namespace ui::guild
