/*
 * Shows a list of items as a scrolling grid of 32-pixel cells and maps points back to items.
 * Derived windows fill entries_; columns_, rows_ and firstRow_ then decide which part is visible.
 * Scroll messages change firstRow_ and UpdateScroll brings it and the scroll bar into range, so it
 * has to run after a change to the entries or the grid size. Drawing and hit testing walk entries_
 * with the same skipping rule, which keeps a cell and the item drawn in it the same.
 */
#include "ui/items/UIItemBaseWnd.h"

#include <algorithm>

#include "resource/BitmapRes.h"
#include "state/queries/IdPredicates.h"
#include "ui/controls/CornerGrip.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"

namespace {

// The grid starts at (kLeft, kTop); icons sit 4 pixels inside their cell, hence the 44 and 21 in
// DrawEntries.
constexpr int kCell = 32;
constexpr int kLeft = 40;
constexpr int kTop = 17;

// Rounds down for a negative a as well, where plain division would round toward zero: -1 over 32
// gives -1, not 0. b must be positive.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

// Hidden items stay in entries_ and keep their position there; they just take no cell.
bool UIItemBaseWnd::IsHidden(const ITEM_INSTANCE& item) { return IsPetEggId(item.GetItemId()) && item.damaged != 0; }

// Records only while a recording runs and behaviour flag 5 is set for this window. A negative
// target stands for the window itself.
void UIItemBaseWnd::RecordReplayItemEvent(int x, int y, const replay_events::HeldObject& held, int target) {
  const ui::WindowContext* context = Context();
  UIWindowMgr* manager = Manager();
  if (!context || !manager || !context->replay.IsRecording() || manager->GetBehaviorFlag(5, GetId()) == 0) return;
  context->replay.RecordEvent(replay_events::ItemEvent(target < 0 ? GetId() : target, x, y, held), true);
}

void UIItemBaseWnd::MakeGrip(int direction) {
  grip_ = AddCornerGrip(*this, width_, height_, direction);
}

// Keeps the pointer, so the record must outlive its use in StoreLayout. A failed validation is
// reported through `valid` alone and the result is still true; a null record gives false and also
// turns StoreLayout into a no-op.
bool UIItemBaseWnd::TakeLayout(intptr_t record, bool* valid) {
  layout_ = reinterpret_cast<LayoutRecord*>(record);
  if (!layout_) return false;
  const bool ok = layout_->Validate();
  if (valid) *valid = ok;
  return true;
}

void UIItemBaseWnd::StoreLayout() {
  if (!layout_) return;
  layout_->SetRect(x_, y_, width_, height_);
}

// Needs the final width_ and height_, as the grip and the bar are placed from them. The bar's
// length leaves out the 38 pixels that the rows do not use.
void UIItemBaseWnd::MakeGripAndBar() {
  MakeGrip(7);
  scrollBar_ = NewChild<UIScrollBar>();
  scrollBar_->Create(width_ - 15, scrollBarTop_, 1, height_ - 38);
  AddChild(scrollBar_);
}

void UIItemBaseWnd::PlaceGripAndBar(int barLength) {
  if (grip_) grip_->Move(width_ - 15, height_ - 15);
  if (scrollBar_) {
    scrollBar_->Move(width_ - 15, scrollBarTop_);
    scrollBar_->Resize(scrollBar_->GetWidth(), barLength);
  }
}

// Rows are rounded up: 20 entries in 7 columns make (20 + 6) / 7 = 3 rows, so with 2 visible rows
// the highest first row is 1. When everything fits, firstRow_ returns to 0. Without a scroll bar
// nothing is clamped, and the caller has to see to the lower bound.
void UIItemBaseWnd::UpdateScroll() {
  if (!scrollBar_) return;
  const int count = int(entries_.size());
  const int totalRows = columns_ > 0 ? (count + columns_ - 1) / columns_ : 0;
  const int highest = std::max(0, totalRows - rows_);
  scrollable_ = highest > 0;
  if (scrollable_) {
    scrollBar_->SetRange(highest, rows_, totalRows);
    firstRow_ = std::clamp(firstRow_, 0, totalRows - rows_);
    scrollBar_->SetPos(firstRow_);
  } else {
    firstRow_ = 0;
    scrollBar_->SetRange(0, rows_, totalRows);
  }
  scrollBar_->Invalidate();
}

// `cell` counts visible items from the first shown row, while the result is a position in
// entries_. With firstRow_ 1 and 7 columns, positions 0 to 6 are passed over; if position 7 is
// hidden, cell 0 gives position 8. An empty cell gives -1.
int UIItemBaseWnd::PositionAtCell(int cell) const {
  int t = 0;
  const int skipBelow = firstRow_ * columns_;
  for (int p = 0; p < int(entries_.size()); ++p) {
    if (p < skipBelow || IsHidden(entries_[size_t(p)])) continue;
    if (t == cell) return p;
    ++t;
  }
  return -1;
}

int UIItemBaseWnd::IndexAtPoint(int x, int y) const {
  if (x < kLeft || y < kTop || y >= kTop + kCell * rows_ || columns_ <= 0) return -1;
  // A point right of the last column counts as that column, so in a one-column list the whole row
  // can be pressed. ItemAtPoint rejects such a point instead.
  const int column = std::min((x - kLeft) / kCell, columns_ - 1);
  return PositionAtCell(column + (y - kTop) / kCell * columns_);
}

ITEM_INSTANCE UIItemBaseWnd::ItemAtPoint(int x, int y) const {
  if (x < kLeft || x >= width_ - 20 || y < kTop || y >= kTop + kCell * rows_ || columns_ <= 0 ||
      (x - kLeft) / kCell > columns_ - 1)
    return ITEM_INSTANCE();
  const int p = PositionAtCell((x - kLeft) / kCell + (y - kTop) / kCell * columns_);
  return p < 0 ? ITEM_INSTANCE() : entries_[size_t(p)];
}

// Any position outside the list, -1 included, gives an empty item, so a selection can be passed in
// unchecked.
ITEM_INSTANCE UIItemBaseWnd::ItemAt(int n) const {
  return n >= 0 && n < int(entries_.size()) ? entries_[size_t(n)] : ITEM_INSTANCE();
}

void UIItemBaseWnd::OnDropObject(int x, int y, intptr_t object) {
  (void)x;
  (void)y;
  (void)object;
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(18);
}

void UIItemBaseWnd::OnWheel(int delta) {
  if (!scrollable_) return;
  const int step = std::min(rows_ - 1, 3);
  // The message goes to this window with the bar named as sender, and the ScrollBy case moves the
  // rows. A negative delta scrolls down, by three rows at most and by less than a full page.
  SendMsg(scrollBar_, WindowMsg::ScrollBy, delta < 0 ? step : -step);
}

void UIItemBaseWnd::DrawEntries() {
  const int skipBelow = firstRow_ * columns_;
  int t = 0;
  for (int p = 0; p < int(entries_.size()) && t < rows_ * columns_; ++p) {
    const ITEM_INSTANCE& item = entries_[size_t(p)];
    // Must skip just what PositionAtCell skips, or a press would pick a different item from the
    // one drawn.
    if (p < skipBelow || IsHidden(item)) continue;
    const int c = t % columns_, r = t / columns_;
    ++t;
    if (showCounts_)
      DrawItemIconWithCount(44 + kCell * c, 21 + kCell * r, item, item.identified != 0, false);
    else
      DrawItemIcon(44 + kCell * c, 21 + kCell * r, item, item.identified != 0);
    if (item.grade > 0) {
      const std::string name =
          std::string(ui_art::kUiFolder) + "grade_enchant\\grade_icon" + std::to_string(item.grade) + ".bmp";
      DrawBitmap(44 + kCell * c, 33 + kCell * r, ui_art::Bitmap(*this, name), true);
    }
  }
}

// `listBottom` and `slotBottom` are the heights kept free below the panel and below the slot
// backs; each is turned into whole rows separately. The edge art comes in 8-pixel pieces, rounded
// up so that no gap is left.
void UIItemBaseWnd::DrawOneColumnFrame(int listBottom, int slotBottom, int barStyle, bool fillToBar) {
  DrawTitleBar(false, "");
  const std::string basic = std::string(ui_art::kUiFolder) + "basic_interface\\";
  const CBitmapRes* left = ui_art::Bitmap(*this, basic + "itemwin_left.bmp");
  const CBitmapRes* right = ui_art::Bitmap(*this, basic + "itemwin_right.bmp");
  for (int i = 0; i < (height_ - listBottom + 7) / 8; ++i) {
    DrawBitmap(0, kTop + 8 * i, left, false);
    DrawBitmap(width_ - (right ? right->GetWidth() : 0), kTop + 8 * i, right, false);
  }
  const uint32_t panel = ui_art::ColorChip(*this, 2, 2);
  FillRect(20, kTop, 20, height_ - listBottom, panel);
  // The part row left under the whole rows takes the panel, as in the item
  // windows' frame: the button bar goes over whatever of it reaches the bar.
  if (!fillToBar) FillUnderRows(listBottom);
  DrawButtonBar(barStyle);
  // With fillToBar the rows' panel reaches the scroll bar's column and the
  // part row is painted over the button bar (the shops of players, whose
  // width changes in steps of a cell from an odd start).
  const int rows = (height_ - listBottom) / kCell;
  const int rowsWidth = kCell * ((width_ - 40) / kCell) - kCell;
  // Starts at 72, right of the slot column. At width 280 the rows are 192 wide, and fillToBar
  // widens them to 193.
  FillRect(72, kTop, fillToBar ? std::max(rowsWidth, width_ - 87) : rowsWidth, kCell * rows, panel);
  if (fillToBar) FillUnderRows(listBottom);
  for (int r = 0; r < (height_ - slotBottom) / kCell; ++r) DrawItemSlotBack(kLeft, kTop + kCell * r);
}

// Fills the remainder below the last whole row: a height of 184 less 38 leaves 146, so 18 pixels
// are filled under four rows.
void UIItemBaseWnd::FillUnderRows(int listBottom) {
  const int list = height_ - listBottom;
  FillRect(20, kTop + kCell * (list / kCell), width_ - 24, list % kCell, ui_art::ColorChip(*this, 2, 2));
}

void UIItemBaseWnd::OnDraw() {
  DrawTitleBar(false, "");
  // At 17 pixels only the title bar is left, so there is no body to draw.
  if (height_ == 17) return;
  const std::string basic = std::string(ui_art::kUiFolder) + "basic_interface\\";
  const CBitmapRes* left = ui_art::Bitmap(*this, basic + "itemwin_left.bmp");
  const CBitmapRes* right = ui_art::Bitmap(*this, basic + "itemwin_right.bmp");
  const int edges = (height_ - 38 + 7) / 8;
  for (int i = 0; i < edges; ++i) {
    DrawBitmap(0, kTop + 8 * i, left, false);
    DrawBitmap(width_ - (right ? right->GetWidth() : 0), kTop + 8 * i, right, false);
  }
  const uint32_t panel = ui_art::ColorChip(*this, 2, 2);
  // At width 280 this strip is 28 wide and runs 8 pixels into the first column, so the slot backs
  // have to be drawn after it.
  FillRect(20, kTop, (width_ - 60) % kCell, height_ - 38, panel);
  FillUnderRows(38);
  DrawButtonBar(alternateButtonBar_ ? 2 : 0);
  for (int c = 0; c < (width_ - kLeft) / kCell; ++c)
    for (int r = 0; r < (height_ - 38) / kCell; ++r) DrawItemSlotBack(kLeft + kCell * c, kTop + kCell * r);
  DrawEntries();
}

intptr_t UIItemBaseWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  switch (message) {
    case WindowMsg::PageUp:
    case WindowMsg::PageDown:
      if (scrollable_) SendMsg(scrollBar_, WindowMsg::ScrollBy, message == WindowMsg::PageUp ? -rows_ : rows_);
      return 0;
    case WindowMsg::Command:
    case WindowMsg::Rebuild:
      return 0;
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown: {
      const int old = firstRow_;
      const int wanted = message == WindowMsg::ScrollBy   ? old + int(a1)
                         : message == WindowMsg::ScrollUp ? old - (rows_ - 1)
                                                          : old + (rows_ - 1);
      // The result is the number of rows really moved: from row 3 with a highest of 4, a ScrollBy
      // of 3 returns 1.
      if (wanted == old) return 0;
      firstRow_ = wanted;
      UpdateScroll();
      if (!scrollBar_) firstRow_ = std::max(0, firstRow_);
      Invalidate();
      return firstRow_ - old;
    }
    case WindowMsg::Resize: {
      if (a1 != 7) return 0;
      const int askedW = std::clamp(int(a2), 232, 320);
      const int askedH = std::clamp(int(a3), 102, 240);
      const int w = 280 + (askedW - 280) / kCell * kCell;
      // Keeps whole rows over the 38 fixed pixels: an asked height of 150 gives 38 + 32 * 3 = 134.
      // Widths come out as 248, 280 or 312, which hold 6, 7 or 8 columns.
      const int h = 38 + kCell * FloorDiv(askedH - 38, kCell);
      if (w != width_ || h != height_) {
        Resize(w, h);
        columns_ = (w - kLeft) / kCell;
        rows_ = (h - 38) / kCell;
        PlaceGripAndBar(h - 38);
        UpdateScroll();
      }
      if (UIWindowMgr* manager = Manager()) manager->GetWindowSnapInfo(this);
      return 0;
    }
    case WindowMsg::Layout:
      // The saved record of a window that places itself no other way: kept,
      // so that the place the window has when it goes is written back, and
      // the window moves to its saved place (its size stays its own).
      if (!TakeLayout(a1)) return 0;
      Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}
