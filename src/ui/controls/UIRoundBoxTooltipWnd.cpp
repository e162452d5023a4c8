/*
 * Shows the move restrictions of one item as rows of colour-coded text in a small floating window.
 * A ShowMoveRestrictions message brings the item id to HandleMsg; ShowMoveInfo then gathers one
 * message text per set flag, sizes the viewer and the window to fit, and sends the joined text to
 * the viewer as AddText. The viewer splits it into rows, which its OnDraw paints later. OnCreate
 * must have made the viewer before an item can be listed.
 */
#include "ui/controls/UIRoundBoxTooltipWnd.h"

#include <algorithm>
#include <cstring>

#include "script/ItemTables.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

// --- the viewer ---

void UIColoringTextViewer::OnDraw() {
  if (transparent) {
    ClearDC(0xFFFF00FF);
    if (parent_) parent_->Invalidate();
  } else {
    ClearDC(backgroundColour);
  }
  // The viewer's height over the net row height gives the rows that fit; the test for 0 guards
  // that division.
  int divisor = rowHeight - extraRows;
  if (divisor == 0) divisor = 1;
  const int fit = height_ / divisor;
  const int count = int(rows_.size());
  int last = std::min(count, firstRow + fit);
  // A fixed count replaces the bound taken from the height and counts from row 0, not from the top
  // row.
  if (fixedRowCount != 0) last = std::min(fixedRowCount, count);
  for (int row = std::max(firstRow, 0); row < last; ++row)
    DrawColorCodedText(3, 4 + (row - firstRow) * rowHeight, rows_[size_t(row)], 0, &textColour, 0, 12, false);
}

intptr_t UIColoringTextViewer::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  if (message != WindowMsg::AddText) return UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
  const char* text = reinterpret_cast<const char*>(a1);
  if (!text) return 0;
  std::vector<std::string> lines;
  SplitMarkedTextIntoLines(text, lines, 35, a3 != 0, Manager() ? Manager()->itemNames : nullptr,
                           TextCharsetMarks());
  // A row ends where its line ends: the line feed that closed it is not drawn.
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    AddItem(line);
  }
  Invalidate();
  return 0;
}

// --- the tooltip ---

void UIRoundBoxTooltipWnd::OnCreate(int width, int height) {
  if (viewer_) return;
  viewer_ = NewChild<UIColoringTextViewer>();
  viewer_->CreateList(4, 4, width - 6, height - 6, 0);
  viewer_->backgroundColour = 0xFFFF00FF;
  viewer_->Invalidate();
  viewer_->textColour = 0x803B1A;
  AddChild(viewer_);
}

void UIRoundBoxTooltipWnd::OnDraw() {
  FillRoundBox(0, 0, width_, height_, 0xEFB8B8);
  FillRoundBox(1, 1, width_ - 2, height_ - 2, 0xEFE7E7);
}

bool UIRoundBoxTooltipWnd::ShowMoveInfo(int32_t itemId) {
  if (!viewer_) return true;
  // AddText appends, so the rows of the item shown before must go first.
  viewer_->ClearItems();
  const ITEM_MOVE_INFO& info = ItemKinds().MoveInfo(itemId);
  // The restrictions in the order of their message numbers; the auction flag shows nothing.
  const struct {
    bool set;
    int message;
  } kLines[] = {{info.noDrop, 2788},      {info.noStorage, 2789},   {info.noCart, 2790},
                {info.noMail, 2791},      {info.noTrade, 2792},     {info.noGuildStorage, 2794},
                {info.noSellToNpc, 2795}};
  std::string joined, longest;
  int lines = 0;
  for (const auto& line : kLines) {
    if (!line.set) continue;
    const char* text = MsgText(line.message);
    if (!joined.empty()) joined += "\n";
    joined += text;
    ++lines;
    // The longest line is chosen by its byte count, and that line alone is measured for the width.
    if (std::strlen(text) > longest.size()) longest = text;
  }
  UIWindowMgr* manager = Manager();
  if (joined.empty()) {
    if (manager) manager->SetWindowShow(kWindowId, false);
    return false;
  }
  const int width = GetTextWidth(longest, 0, 0, 12, false, false);
  const int height = GetTextHeight(joined, 0, 0, 12, false, false);
  viewer_->fixedRowCount = lines;
  // With three lines and a measured text height of 12 this is 36 + 10 + 9.6 + 1 = 56.6, cut to 56,
  // and the window becomes 58 high.
  const float viewerHeight = float(height * lines) + 10.0f + float(lines - 1) * 4.8f + 1.0f;
  viewer_->Resize(width + 15, int(viewerHeight));
  Resize(viewer_->GetWidth() + 2, viewer_->GetHeight() + 2);
  if (manager) Move(manager->LastMouseX() + 26, manager->LastMouseY());
  // The pointer leads into a local string, which is enough because the viewer splits the text into
  // strings of its own before SendMsg returns.
  viewer_->SendMsg(this, WindowMsg::AddText, reinterpret_cast<intptr_t>(joined.c_str()), 0, 0);
  return true;
}

intptr_t UIRoundBoxTooltipWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  if (message == WindowMsg::ShowMoveRestrictions) {
    // Id 0 skips the lookup and goes on to redraw and raise the window. An item without
    // restrictions has just hidden it, so raising is skipped.
    if (a1 != 0 && !ShowMoveInfo(int32_t(a1))) return 0;
  } else if (message == WindowMsg::Command) {
    if (a1 == kCloseControl && Manager()) {
      // Returns at once, so nothing below touches the window after the manager was told to delete
      // it.
      Manager()->DeleteWindow(kWindowId);
      return 0;
    }
  } else {
    return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
  Invalidate();
  if (Manager()) Manager()->BringToTop(this);
  return 0;
}

void RegisterRoundBoxTooltip(WindowRegistry& registry) {
  registry.Register(UIRoundBoxTooltipWnd::kWindowId,
                    WindowRow{[](UIWindowMgr& manager, int id) {
                                const int w = manager.Context().screen.Width();
                                const int h = manager.Context().screen.Height();
                                return manager.RunStandardRow(
                                    id, [] { return new UIRoundBoxTooltipWnd(); }, 100, 200,
                                    185 + (w - 640) / 2, 300 * h / 480 - 120, -1);
                              },
                              true});
}
