#pragma once
// The round-box tooltip (window 276): a small window with a light rounded
// frame that lists where an item may not be moved (no drop, no storage, ...),
// one line a restriction, shown beside the mouse pointer. Its lines are drawn
// by a colour-coded text viewer, a list of rows that may hold colour codes.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/text/MarkedTextLines.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/controls/UIListBox.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;

// A list box whose rows are drawn with colour codes: a code in one row
// colours the following rows too, and the colour of the last code stays in
// the text colour for the next redraw. The rows, their height, the top row,
// the transparent flag and the extra rows are the list box's.
class UIColoringTextViewer : public UIListBox {
 public:
  UIColoringTextViewer() = default;
  void OnDraw() override;
  // Message 29: a1 the text (const char*), a3 not 0: break at carriage returns.
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  int32_t fixedRowCount = 0;  // not 0: rows drawn whatever the height
  uint32_t backgroundColour = 0x00FFFFFF;
};

class UIRoundBoxTooltipWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::RoundBoxTooltip;
  static constexpr int kCloseControl = 196;

  UIRoundBoxTooltipWnd() = default;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIColoringTextViewer* Viewer() const { return viewer_; }

 private:
  // Shows an item's move-restriction lines; false when it hid the window.
  bool ShowMoveInfo(int32_t itemId);

  UIColoringTextViewer* viewer_ = nullptr;
};

// The factory row of window 276 (100 x 200, kept).
void RegisterRoundBoxTooltip(WindowRegistry& registry);
