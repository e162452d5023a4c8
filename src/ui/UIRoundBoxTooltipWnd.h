#pragma once
// The round-box tooltip (window 276): a small window with a light rounded
// frame that lists where an item may not be moved (no drop, no storage, ...),
// one line a restriction, shown beside the mouse pointer. Its lines are drawn
// by a colour-coded text viewer, a list of rows that may hold colour codes.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/MarkedTextLines.h"
#include "ui/UIFrameWnd.h"

class WindowRegistry;

// A list of text rows drawn with colour codes: a code in one row colours the
// following rows too, and the colour of the last code stays for the next redraw.
class UIColoringTextViewer : public UIWindow {
 public:
  UIColoringTextViewer() = default;
  void OnDraw() override;
  // Message 29: a1 the text (const char*), a3 not 0: break at carriage returns.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  void AddItem(const std::string& row) { rows_.push_back(row); }
  void ClearItems() {
    rows_.clear();
    topRow = 0;
  }
  const std::vector<std::string>& Rows() const { return rows_; }

  uint32_t textColour = 0;        // COLORREF in which drawing starts
  int32_t fixedRowCount = 0;      // not 0: rows drawn whatever the height
  uint32_t backgroundColour = 0x00FFFFFF;
  bool transparent = false;
  int32_t rowHeight = 16;
  int32_t topRow = 0;
  int32_t extraScroll = 0;

 private:
  std::vector<std::string> rows_;
};

class UIRoundBoxTooltipWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 276;
  static constexpr int kMsgShowMoveInfo = 147;
  static constexpr int kCloseControl = 196;

  UIRoundBoxTooltipWnd() = default;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  UIColoringTextViewer* Viewer() const { return viewer_; }

 private:
  // Shows an item's move-restriction lines; false when it hid the window.
  bool ShowMoveInfo(int32_t itemId);

  UIColoringTextViewer* viewer_ = nullptr;
};

// The factory row of window 276 (100 x 200, kept).
void RegisterRoundBoxTooltip(WindowRegistry& registry);
