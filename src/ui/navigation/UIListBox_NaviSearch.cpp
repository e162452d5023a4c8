/*
 * Draws a scrolling text list whose rows can start with a small icon. AddRow stores a kind beside
 * the text that the base list keeps, OnDraw joins the two by row index, and OnLBtnDown reports the
 * pressed row to the parent as a Command. The kinds and the texts must therefore grow and empty
 * together, which AddRow and ClearItems see to.
 */
#include "ui/navigation/UIListBox_NaviSearch.h"

#include <algorithm>

#include "ui/controls/UIScrollBar.h"
#include "ui/core/ControlArt.h"

std::string UIListBox_NaviSearch::IconOf(int kind) {
  const char* icon = nullptr;
  switch (kind) {
    case 1: icon = "icon_list_map.bmp"; break;
    case 2: icon = "icon_list_npc.bmp"; break;
    case 3: icon = "icon_list_mob.bmp"; break;
    case 100: icon = "icon_list_Start.bmp"; break;
    case 200: icon = "icon_list_Riute.bmp"; break;
    case 300: icon = "icon_list_Target.bmp"; break;
    default: return {};
  }
  return std::string("navigation_interface3\\") + icon;
}

void UIListBox_NaviSearch::OnCreate(int width, int height) {
  vBar_ = NewChild<UIScrollBar_Navi>();
  vBar_->Create(width - 7, 0, 1, height);
  AddChild(vBar_);
  hBar_ = NewChild<UIScrollBar>();
  hBar_->Create(0, height - 13, 0, width - 13);
  AddChild(hBar_);
}

void UIListBox_NaviSearch::Resize(int width, int height) {
  UIWindow::Resize(width, height);
  // The bars are null until OnCreate has run, so an earlier resize passes them by.
  if (vBar_) {
    vBar_->Resize(12, height);
    vBar_->Move(width - 13, 0);
  }
  if (hBar_) {
    hBar_->Resize(width - 13, 12);
    hBar_->Move(0, height - 13);
  }
  UpdateScrollBar();
}

void UIListBox_NaviSearch::OnWheel(int delta) {
  if (vScroll) SendMsg(vBar_, WindowMsg::ScrollBy, delta < 0 ? 6 : -6);
}

void UIListBox_NaviSearch::AddRow(int kind, const std::string& text) {
  kinds_.push_back(kind);
  AddItem(text);
  Invalidate();
}

void UIListBox_NaviSearch::ClearItems() {
  UIListBox::ClearItems();
  kinds_.clear();
}

void UIListBox_NaviSearch::OnDraw() {
  ClearForDraw(transparent != 0);
  FillRect(width_ - 1, 0, 1, height_, 0xEBDEDE);
  const int end = std::min(RowCount(), firstRow + RowsPerPage());
  // row counts through the list, slot through the visible lines: with firstRow 6, row 8 is drawn
  // at slot 2, so y is 2 * rowHeight.
  for (int row = std::max(firstRow, 0), slot = 0; row < end; ++row, ++slot) {
    const int y = slot * rowHeight;
    if (row == selected) FillRect(0, y, width_, rowHeight - 1, selectionColour);
    int x = 3 - hOffset;
    // A row without a stored kind counts as 0 and is drawn as plain text.
    const int kind = static_cast<size_t>(row) < kinds_.size() ? kinds_[static_cast<size_t>(row)] : 0;
    if (kind > 0) {
      const std::string icon = IconOf(kind);
      if (!icon.empty()) DrawBitmap(x, y, ui_art::Bitmap(*this, ui_art::Ui(icon), false), true);
      // The text moves over even when IconOf knows no icon for the kind.
      x += 11;
    }
    uint32_t colour = 0;
    DrawColorCodedText(x, y, RowText(row), 0, &colour, 0, 12, false);
  }
}

void UIListBox_NaviSearch::OnLBtnDown(int x, int y) {
  // A negative hit clears the selection and sends no command.
  selected = HitRow(x, y);
  if (selected >= 0 && GetParent()) GetParent()->SendMsg(this, WindowMsg::Command, GetId(), selected);
  Invalidate();
}
