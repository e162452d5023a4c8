/*
 * Draws scrollable lists of text rows and handles their selection, scrolling and clicks. The
 * shared core turns mouse positions into row numbers, keeps firstRow and hOffset within limits and
 * mirrors them in two scroll bar children; the list kinds add their own row storage, colours and
 * click behaviour. Scroll bars, wheel and selection moves all go through SendMsg, which ends in
 * ScrollRowsTo or ScrollPixelsTo. Adding or clearing rows changes the row count and widest text on
 * which those limits depend. CreateList has to run before the bars exist, and the code that uses
 * them checks for null. Choosing a row is reported to the parent as a Command message carrying a
 * row index or an id.
 */
#include "ui/controls/UIListBox.h"

#include <algorithm>
#include <cstring>

#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

using ui_art::kKeyColour;

namespace {

// RowText returns a reference, so a row that does not exist needs a string that outlives the call.
const std::string kEmpty;

}  // namespace

// --- UIListCore ---

void UIListCore::OnCreate(int width, int height) {
  vBar_ = NewChild<UIScrollBar>();
  vBar_->Create(width - vBar_->thickness, 0, 1, height);
  AddChild(vBar_);
  hBar_ = NewChild<UIScrollBar>();
  // The horizontal bar stops short by its own thickness so that it does not run under the vertical
  // one in the corner.
  hBar_->Create(0, height - hBar_->thickness, 0, width - hBar_->thickness);
  AddChild(hBar_);
}

// Only the low byte of the flag counts, so 0x100 means not transparent. The base Resize is named
// explicitly to pass by overrides such as UIListBox::Resize, which also update the bars and scroll
// position; the bars are made only in OnCreate below.
void UIListCore::CreateList(int x, int y, int width, int height, int transparentFlag) {
  transparent = transparentFlag & 0xFF;
  UIWindow::Resize(width, height);
  Move(x, y);
  OnCreate(width, height);
  OnPostCreate(width, height);
}

void UIListCore::ResizeWithBars(int width, int height) {
  UIWindow::Resize(width, height);
  if (vBar_) {
    vBar_->Resize(vBar_->GetWidth(), height);
    vBar_->Move(width - 13, 0);
  }
  if (hBar_) {
    hBar_->Resize(width - 13, hBar_->GetHeight());
    hBar_->Move(0, height - 13);
  }
  // A new height changes the number of rows on a page, and with it the range of the vertical bar.
  UpdateScrollBar();
}

// Must run after every change in row count or height. With 30 rows, 10 on a page and no extraRows,
// the range is 20; when all rows fit it is 0 and vScroll goes off, which also stops the wheel and
// frees the bar's width in ScrollPixelsTo.
void UIListCore::UpdateScrollBar() {
  if (!vBar_) return;
  const int pageRows = RowsPerPage();
  const int n = RowCount();
  if (n - pageRows <= 0) {
    vScroll = 0;
    vBar_->range = 0;
  } else {
    vScroll = 1;
    vBar_->range = n - pageRows + extraRows;
  }
  vBar_->total = n;
  vBar_->page = pageRows;
  vBar_->Invalidate();
  if (vBar_->pos > vBar_->range) vBar_->pos = vBar_->range;
  vBar_->Invalidate();
}

int UIListCore::HitRow(int x, int y) {
  // The bounds are tested before dividing because integer division rounds toward zero: y = -3
  // would otherwise give slot 0 and hit the first row.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  // With rows 16 high and firstRow 5, y = 40 is slot 2 and so row 7. rowHeight must not be 0.
  const int row = y / rowHeight + firstRow;
  return row >= 0 && row < RowCount() ? row : -1;
}

void UIListCore::ClearForDraw(bool transparentNow) {
  if (transparentNow) {
    ClearDC(kKeyColour);
    if (parent_) parent_->Invalidate();
  } else {
    ClearDC(Background());
  }
}

// Returns the rows really moved, which may be fewer than asked. With 30 rows, 10 on a page and
// firstRow 18, a request for 21 stops at 20 and returns 2.
int UIListCore::ScrollRowsTo(int newFirst) {
  const int old = firstRow;
  // The floor of 0 keeps the upper limit from falling below the lower one, which std::clamp does
  // not allow.
  const int most = std::max(0, RowCount() + extraRows - RowsPerPage());
  firstRow = std::clamp(newFirst, 0, most);
  if (vBar_) {
    vBar_->pos = firstRow;
    vBar_->Invalidate();
  }
  Invalidate();
  if (transparent && parent_) parent_->Invalidate();
  if (InvalidatesRootOnScroll()) GetRootWindow()->Invalidate();
  return firstRow - old;
}

int UIListCore::ScrollPixelsTo(int newOffset) {
  const int old = hOffset;
  // A visible vertical bar adds 16 pixels so that the end of the widest row can be scrolled clear
  // of it: widest 300 in a width of 200 gives a limit of 116.
  const int most = std::max(0, widest + 16 * vScroll - width_);
  hOffset = std::clamp(newOffset, 0, most);
  if (hBar_) {
    hBar_->pos = hOffset;
    hBar_->Invalidate();
  }
  Invalidate();
  if (transparent && parent_) parent_->Invalidate();
  return hOffset - old;
}

// Scrolling goes through SendMsg, so overrides in derived lists see it as well. An empty list has
// no selection.
void UIListCore::MoveSelection(WindowMsg message, int row) {
  const int n = RowCount();
  const int pageRows = RowsPerPage();
  if (n == 0) {
    selected = -1;
  } else if (message == WindowMsg::LineUp) {
    // With nothing selected (-1), both LineUp and LineDown end on row 0.
    selected = std::max(selected - 1, 0);
    if (selected < firstRow) SendMsg(this, WindowMsg::ScrollBy, -1);
  } else if (message == WindowMsg::LineDown) {
    selected = std::min(selected + 1, n - 1);
    if (selected > firstRow + pageRows - 1) SendMsg(this, WindowMsg::ScrollBy, 1);
  } else {
    selected = std::clamp(row, 0, n - 1);
    if (selected < firstRow) SendMsg(this, WindowMsg::ScrollBy, -1);
    if (selected > firstRow + pageRows - 1) SendMsg(this, WindowMsg::ScrollBy, 1);
  }
  Invalidate();
  UpdateScrollBar();
}

// value is a row index or a row id, depending on the list. Some lists send this on a single press
// too.
void UIListCore::NotifyDoubleClick(int value) {
  if (parent_) parent_->SendMsg(this, WindowMsg::Command, id_, value, 0, 0);
}

void UIListCore::OnWheel(int delta) {
  // The step is three rows whatever the size of delta; a negative delta moves down the list.
  if (vScroll) SendMsg(vBar_, WindowMsg::ScrollBy, delta < 0 ? 3 : -3);
}

intptr_t UIListCore::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  const int pageRows = RowsPerPage();
  switch (message) {
    case WindowMsg::ScrollBy:
      return ScrollRowsTo(firstRow + int(a1));
    case WindowMsg::ScrollUp:
      // A page step is one row short of a page, so one row stays in view for orientation: with 10
      // rows on a page, going down from row 0 leads to row 9, the former last row.
      return ScrollRowsTo(firstRow - (pageRows - 1));
    case WindowMsg::ScrollDown:
      return ScrollRowsTo(firstRow + (pageRows - 1));
    case WindowMsg::ScrollHorizontallyBy:
      return ScrollPixelsTo(hOffset + int(a1));
    case WindowMsg::ScrollLeft:
      return ScrollPixelsTo(hOffset - 15);
    case WindowMsg::ScrollRight:
      return ScrollPixelsTo(hOffset + 15);
    case WindowMsg::LineUp:
    case WindowMsg::LineDown:
    case WindowMsg::SelectRow:
      MoveSelection(message, int(a1));
      return 0;
    default: return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

// --- UIListBox ---

const std::string& UIListBox::RowText(int row) const {
  return row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)] : kEmpty;
}

int UIListBox::HitRow(int x, int y) {
  // With selection off each press counts as a miss, so OnLBtnDown leaves selected at -1.
  if (!selectable) return -1;
  return UIListCore::HitRow(x, y);
}

void UIListBox::AddItem(const std::string& text, int32_t) {
  rows_.push_back(text);
  // widest only grows while rows are added and sets how far the list scrolls sideways; ClearItems
  // resets it.
  widest = std::max(widest, int32_t(GetTextWidth(text, 0, 0, 12, false, false)));
  UpdateScrollBar();
}

void UIListBox::ClearItems() {
  selected = -1;
  // These are zeroed before UpdateScrollBar so that it works from an empty list and pulls the bar
  // back to 0.
  firstRow = hOffset = widest = vScroll = extraRows = 0;
  rows_.clear();
  UpdateScrollBar();
  Invalidate();
}

void UIListBox::Resize(int width, int height) {
  ResizeWithBars(width, height);
  firstRow = 0;
}

// row picks the text and slot the place on screen. colour is passed on by address, so a change the
// text call makes to it carries over to the rows after it.
void UIListBox::DrawRow(int row, int slot, uint32_t* colour, bool centre) {
  if (row == selected) FillRect(0, slot * rowHeight, width_, rowHeight - 1, selectionColour);
  const std::string& text = rows_[size_t(row)];
  int y = slot * rowHeight;
  // Half of the spare height goes above the text, rounded down: a 13-pixel text in a 20-pixel row
  // starts 3 pixels lower.
  if (centre) y += int((rowHeight - GetTextHeight(text, 0, 0, 12, false, false)) / 2.0);
  DrawColorCodedText(3 - hOffset, y, text, 0, colour, 0, 12, false);
}

void UIListBox::OnDraw() {
  ClearForDraw(transparent != 0);
  // extraRows shortens the drawn part by as much as it lengthens the scrolling. With 30 rows, 10
  // on a page and 2 extra, firstRow can reach 22 and the end is 10 - 2 + 22 = 30, so the last row
  // is still reached.
  const int end = std::min(RowCount(), RowsPerPage() - extraRows + firstRow);
  uint32_t colour = textColour;
  for (int i = std::max(firstRow, 0); i < end; ++i) DrawRow(i, i - firstRow, &colour, centred == 1);
}

void UIListBox::OnLBtnDown(int x, int y) {
  selected = HitRow(x, y);
  Invalidate();
}

void UIListBox::OnLBtnDblClk(int, int) {
  // Acts on the row selected by the preceding press; the position of the double click itself is
  // not used.
  if (selected != -1) NotifyDoubleClick(selected);
}

intptr_t UIListBox::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  // Link presses are handled here and not passed to the parent. a3 carries the item record when
  // the sender is a UIItemTagButton.
  if (message == WindowMsg::LinkClicked) {
    OpenItemDescription(*this, a3, a4);
    return 0;
  }
  return UIListCore::SendMsg(sender, message, a1, a2, a3, a4);
}

size_t UIListBox::GetAllTextLength() const {
  size_t length = 0;
  for (const std::string& row : rows_) length += row.size();
  return length;
}

// Rows are joined without separators and no terminating zero is written. A length of 0 or beyond
// the text means all of it, so the buffer then needs GetAllTextLength bytes. Rows "ab" and "cde"
// with length 3 give "abc".
bool UIListBox::CopyAllText(char* buffer, size_t length) const {
  if (!buffer) return false;
  std::string joined;
  for (const std::string& row : rows_) joined += row;
  if (length == 0 || length > joined.size()) length = joined.size();
  std::memcpy(buffer, joined.data(), length);
  return true;
}

// --- UIListBoxNavi ---

void UIListBoxNavi::AddItem(const std::string& text, int32_t value) {
  UIListBox::AddItem(text, value);
  // marks_ has one entry per row, so it grows and is cleared together with the rows.
  marks_.push_back(0);
}

void UIListBoxNavi::ClearItems() {
  UIListBox::ClearItems();
  marks_.clear();
  markBase = -1;
}

void UIListBoxNavi::SetMark(int row, int value) {
  // The sum is 64-bit so that extreme row numbers cannot overflow. With markBase at -1, row 1
  // marks the first entry and row 0 is ignored.
  const int64_t i = int64_t(row) + markBase;
  if (i < 0 || i >= int64_t(marks_.size())) return;
  marks_[size_t(i)] = value;
  Invalidate();
}

void UIListBoxNavi::ClearMarks() {
  std::fill(marks_.begin(), marks_.end(), 0);
  Invalidate();
}

void UIListBoxNavi::OnLBtnDown(int x, int y) {
  const ui::WindowContext* context = Context();
  // Presses are ignored while a replay plays back, so the selection stays as it is.
  if (context && context->replay.IsPlayingBack()) return;
  selected = HitRow(x, y);
  if (selected != -1) NotifyDoubleClick(selected);
  Invalidate();
}

void UIListBoxNavi::OnDraw() {
  ClearForDraw(transparent != 0);
  const int end = std::min(RowCount(), RowsPerPage() - extraRows + firstRow);
  uint32_t colour = 0;
  for (int i = std::max(firstRow, 0); i < end; ++i) {
    const bool marked = size_t(i) < marks_.size() && marks_[size_t(i)] == 1;
    if (marked) colour = markColour;
    DrawRow(i, i - firstRow, &colour, false);
    // Back to 0, or the mark colour would run on into the following unmarked rows.
    if (marked) colour = 0;
  }
}

// --- UIListBox2 ---

void UIListBox2::SetFont(int face, int size, bool isBold, bool isItalic) {
  fontFace = face;
  fontSize = size;
  bold = isBold;
  italic = isItalic;
  Invalidate();
}

void UIListBox2::OnDraw() {
  ClearForDraw(transparent != 0);
  const int end = std::min(RowCount(), RowsPerPage() - extraRows + firstRow);
  uint32_t colour = textColour;
  for (int i = std::max(firstRow, 0); i < end; ++i) {
    const int slot = i - firstRow;
    if (i == selected) FillRect(0, slot * rowHeight, width_, rowHeight - 1, selectionColour);
    const std::string& text = rows_[size_t(i)];
    int y = slot * rowHeight;
    if (centred == 1) y += int((rowHeight - GetTextHeight(text, 0, 0, 12, false, false)) / 2.0);
    DrawColorCodedTextEx(3 - hOffset, y, text, 0, &colour, fontFace, fontSize, bold, italic, false);
  }
}

// --- UIServerListBox ---

UIWindow* UIServerListBox::Balloon() const {
  UIWindowMgr* m = Manager();
  // The balloon is remembered by serial, not by pointer, so one that has been deleted elsewhere is
  // simply not found.
  return m && balloonSerial_ ? m->FindWindowBySerial(balloonSerial_) : nullptr;
}

void UIServerListBox::DropBalloon() {
  // Manager() cannot be null here, since Balloon() finds a window only through it.
  if (UIWindow* balloon = Balloon()) Manager()->PostDeleteWindow(balloon);
  balloonSerial_ = 0;
}

void UIServerListBox::OnMouseHover(int x, int y) {
  const int row = HitRow(x, y);
  if (toolTips.empty()) return;
  UIWindowMgr* m = Manager();
  // Resting on no row, or on a row without text for it, takes down the balloon of the row before.
  if (row == -1 || size_t(row) >= toolTips.size() || toolTips[size_t(row)].empty() || !m) {
    DropBalloon();
    return;
  }
  // Each hover replaces the balloon with a new one, placed 80 pixels in from the list's left edge
  // and level with the mouse.
  DropBalloon();
  auto* balloon = new UIColorTransBalloonText();
  m->Adopt(balloon);
  balloon->Create(8, 8);
  int bx = 0, by = 0;
  GetAbsolutePos(&bx, &by);
  balloon->Move(bx + 80, m->LastMouseY() - 6);
  m->AddWindow(balloon);
  balloon->SetText(toolTips[size_t(row)], 50);
  balloonSerial_ = balloon->GetSerial();
}

// --- UIPackageBoxNameList ---

void UIPackageBoxNameList::OnLBtnDown(int x, int y) {
  // A single press both selects and reports the row.
  selected = HitRow(x, y);
  if (selected != -1) NotifyDoubleClick(selected);
  Invalidate();
}

// --- UIMapListBox ---

int UIMapListBox::HitRow(int x, int y) { return UIListCore::HitRow(x, y); }

void UIMapListBox::ClearItems() {
  selected = -1;
  firstRow = hOffset = widest = vScroll = extraRows = 0;
  EraseRows();
}

// firstRow is kept here, whereas UIListBox goes back to the top.
void UIMapListBox::Resize(int width, int height) { ResizeWithBars(width, height); }

void UIMapListBox::OnLBtnDown(int x, int y) {
  selected = HitRow(x, y);
  Invalidate();
}

void UIMapListBox::OnLBtnDblClk(int, int) {
  int value = 0;
  // The derived list decides what is reported: UIListBoxID gives the row's id, UIListBoxEx the row
  // index. A row that is gone reports nothing.
  if (selected != -1 && DoubleClickValue(selected, &value)) NotifyDoubleClick(value);
}

// --- UIListBoxID ---

void UIListBoxID::AddItem(const std::string& text, int32_t id) {
  // The key is the row count before the insertion, so the first row gets 0 and keys match row
  // numbers.
  rows_[int32_t(rows_.size())] = Row{id, text};
  widest = std::max(widest, int32_t(GetTextWidth(text, 0, 0, 12, false, false)));
  UpdateScrollBar();
}

const std::string& UIListBoxID::RowText(int row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? kEmpty : it->second.text;
}

// A missing row gives 0, the same as a row whose id is 0; DoubleClickValue tells the two apart by
// its result.
int32_t UIListBoxID::RowId(int row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? 0 : it->second.id;
}

bool UIListBoxID::DoubleClickValue(int row, int* value) const {
  auto it = rows_.find(row);
  if (it == rows_.end()) return false;
  *value = it->second.id;
  return true;
}

void UIListBoxID::FillRow(int row, int slot) {
  if (row == selected) FillRect(0, slot * rowHeight, width_, rowHeight - 1, selectionColour);
}

void UIListBoxID::DrawPass(bool transparentNow) {
  ClearForDraw(transparentNow);
  const int end = std::min(RowCount(), height_ / rowHeight - extraRows + firstRow);
  uint32_t colour = 0;
  for (int i = std::max(firstRow, 0); i < end; ++i) {
    const int slot = i - firstRow;
    // The background is filled first so that the text lies on top. UIListBoxTitle changes this
    // step to add its second highlight.
    FillRow(i, slot);
    DrawColorCodedText(3 - hOffset, slot * rowHeight, RowText(i), 0, &colour, 0, 12, false);
  }
}

void UIListBoxID::OnDraw() { DrawPass(transparent != 0); }

// --- UIListBoxTitle ---

void UIListBoxTitle::FillRow(int row, int slot) {
  // Selection takes precedence over a mark when a row has both.
  if (row == selected) {
    FillRect(0, slot * rowHeight, width_, rowHeight - 1, selectionColour);
  } else if (std::find(marked_.begin(), marked_.end(), RowId(row)) != marked_.end()) {
    FillRect(0, slot * rowHeight, width_, rowHeight - 1, secondHighlight);
  }
}

void UIListBoxTitle::OnDraw() {
  // The marked ids are fetched once per draw, so all rows of one pass are compared with the same
  // set.
  marked_ = markedIds ? markedIds() : std::vector<int32_t>{};
  DrawPass(transparent == 1);
}

// --- UIListBoxEx ---

void UIListBoxEx::AddItem(const std::string& text, int32_t colour) {
  // The second argument is this list's text colour; the cast keeps its bits unchanged.
  rows_[int32_t(rows_.size())] = Row{text, uint32_t(colour)};
  widest = std::max(widest, int32_t(GetTextWidth(text, 0, 0, 12, false, false)));
  UpdateScrollBar();
}

const std::string& UIListBoxEx::RowText(int row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? kEmpty : it->second.text;
}

uint32_t UIListBoxEx::RowColour(int row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? 0 : it->second.colour;
}

// Needs an exact match of the whole text, including case and any colour codes in it; -1 when there
// is none.
int UIListBoxEx::FindRow(const std::string& text) const {
  for (const auto& [index, row] : rows_)
    if (row.text == text) return index;
  return -1;
}

bool UIListBoxEx::DoubleClickValue(int row, int* value) const {
  if (rows_.find(row) == rows_.end()) return false;
  *value = row;
  return true;
}

void UIListBoxEx::OnDraw() {
  ClearForDraw(transparent != 0);
  const int end = std::min(RowCount(), height_ / rowHeight - extraRows + firstRow);
  for (int i = std::max(firstRow, 0); i < end; ++i) {
    const int slot = i - firstRow;
    if (i == selected) FillRect(0, slot * rowHeight, width_, rowHeight - 1, selectionColour);
    // A fresh variable per row keeps a colour change inside one text from reaching the next row.
    uint32_t colour = RowColour(i);
    DrawColorCodedText(3 - hOffset, slot * rowHeight, RowText(i), 0, &colour, 0, 12, false);
  }
}
