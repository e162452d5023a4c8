/*
 * Lets the player tick stacks in a grid of inventory icons and sends the ticked ones, or a
 * refusal, to the server. An offer arrives as a SetupRecord message and SetCandidates turns it
 * into one check box per stack; the box's groupValue holds the inventory index and is the link
 * that ticking, hit testing and drawing share. Item data is not stored but looked up in the
 * inventory when needed. Layout derives the columns and rows from the window's size, while count_,
 * top_ and range_ hold the scroll state that UpdateScroll keeps in bounds.
 */
#include "ui/merge/CMergeItemWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "requests/merge/MergeRequests.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr uint32_t kRefusalColour = 0x0000FF;
constexpr int kCtrlKey = 17;
constexpr int kGripId = 7;

// The kind is compared as a number parsed from the text; text without leading digits gives 0, so
// such items count as one kind.
int ItemIdOf(const ITEM_INSTANCE& item) { return static_cast<int>(std::strtol(item.itemIdText.c_str(), nullptr, 10)); }

}  // namespace

void CMergeItemWnd::OnCreate(int width, int height) {
  UIBitmapButton* ok = AddLookButton(*this, kOk, {ui_art::Ui("btn_ok.bmp"), ui_art::Ui("btn_ok_a.bmp"), ui_art::Ui("btn_ok_b.bmp")});
  (void)ok;
  AddLookButton(*this, kCancel, {ui_art::Ui("btn_cancel.bmp"), ui_art::Ui("btn_cancel_a.bmp"), ui_art::Ui("btn_cancel_b.bmp")});
  // The shared close button gets this window's own id, by which Resize finds it and Command
  // recognises it.
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kClose);
  grip_ = NewChild<UIResizer>();
  grip_->Create(16, 16);
  grip_->SetDirection(7);
  grip_->SetBitmap(ui_art::Ui("btn_resize.bmp"));
  grip_->SetColors(0xFFFF00FF, 0xFFFF00FF);
  grip_->SetId(kGripId);
  AddChild(grip_);
  bar_ = NewChild<UIScrollBar>();
  bar_->Create(1, 1, 1, 1);
  AddChild(bar_);
  // Comes last because the resize inside it moves the buttons, grip and scroll bar made above.
  Layout(width, height);
}

// Snaps the requested size down to whole 35 pixel cells. A request of 300 x 200 gives w 290 and h
// 160, so the window becomes 300 x 190 with 8 columns and 4 rows. The clamps keep it between 5 and
// 10 columns and between 3 and 6 rows.
void CMergeItemWnd::Layout(int width, int height) {
  if (height <= 0) return;
  const int w = std::clamp(kCell * ((width - 20) / kCell) + 10, 185, 360);
  const int h = std::clamp(kCell * ((height - 50) / kCell) + 20, 125, 230);
  Resize(w + 10, h + 30);
  columns_ = (width_ - 20) / kCell;
  rows_ = (height_ - 50) / kCell;
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

void CMergeItemWnd::Resize(int width, int height) {
  UIWindow::Resize(width, height);
  for (UIWindow* child : GetChildren()) {
    if (child->GetId() == kOk) child->Move(width - 110, height - 25);
    if (child->GetId() == kCancel) child->Move(width - 60, height - 25);
    if (child->GetId() == kClose) child->Move(width - 14, 3);
  }
  // The grip and the bar are null until OnCreate has made them, and a resize may come earlier.
  if (grip_) grip_->Move(width - 15, height - 15);
  if (bar_) {
    bar_->Move(width - 15, 17);
    bar_->Resize(bar_->GetWidth(), height - 38);
  }
  UpdateScroll();
}

int CMergeItemWnd::TotalRows() const {
  // No columns are known before the first Layout, and the division below needs at least one.
  if (columns_ <= 0) return 0;
  // The row count takes one more row whenever a whole row exists, whatever
  // the remainder: 15 candidates in 5 columns count 4 rows, and 3 count
  // none. The server's windows are laid out for this count.
  const int rows = count_ / columns_;
  return rows > 0 ? rows + 1 : 0;
}

// Keeps top_ within the rows that can be scrolled to: 15 candidates in 5 columns count 4 rows, so
// with 3 rows in view range_ is 1. Callers may change top_ freely as long as they call this
// afterwards.
void CMergeItemWnd::UpdateScroll() {
  const int total = TotalRows();
  if (total > rows_) {
    range_ = total - rows_;
    top_ = std::clamp(top_, 0, range_);
  } else {
    range_ = top_ = 0;
  }
  if (bar_) {
    bar_->SetRange(range_, rows_, total);
    bar_->SetPos(top_);
  }
}

void CMergeItemWnd::SetCandidates(const std::vector<int16_t>& offered) {
  // The boxes leave the window before the list is cleared, since the list is how they are found.
  for (UICheckBox* box : boxes_) RemoveChild(box, true);
  boxes_.clear();
  // The stacks of the inventory the offer names, each once, in its order: an
  // index of no stack, or one named again, has nothing to show or join (an
  // offer of 32,000 such indexes made as many windows).
  std::vector<int16_t> indexes;
  const ui::WindowContext* context = Context();
  for (int16_t index : offered) {
    if (std::find(indexes.begin(), indexes.end(), index) != indexes.end()) continue;
    // Without a context the inventory can't be asked, so the index is kept unchecked.
    if (context && !context->state.Items().inventory.Has(index)) continue;
    indexes.push_back(index);
  }
  count_ = static_cast<int>(indexes.size());
  top_ = 0;
  for (int16_t index : indexes) {
    auto* box = NewChild<UICheckBox>();
    box->Create(120, 12);
    box->SetBitmaps(ui_art::Ui("checkbox_1.bmp"), ui_art::Ui("checkbox_0.bmp"));
    box->groupValue = index;
    box->groupFlag = 1;
    // Hidden until OnDraw finds the box in view and moves it under its icon.
    box->SetShow(false);
    boxes_.push_back(box);
    AddChild(box);
  }
  Layout(width_, height_);
}

// Goes over all boxes, so stacks scrolled out of view are counted too.
std::vector<int16_t> CMergeItemWnd::Ticked() const {
  std::vector<int16_t> ticked;
  for (const UICheckBox* box : boxes_)
    if (box->GetState()) ticked.push_back(static_cast<int16_t>(box->groupValue));
  return ticked;
}

// Only points less than 10 pixels from a cell's centre hit. With 5 columns and top_ 1, the point
// (60, 60) is column 1, row 1, so candidate (1 + 1) * 5 + 1 = 11, and it lies 0 and 7 pixels from
// the centre (60, 67).
int CMergeItemWnd::CandidateAt(int x, int y) const {
  if (columns_ <= 0 || x < 10 || y < 20) return -1;
  const int column = (x - 10) / kCell, row = (y - 20) / kCell;
  if (column >= columns_) return -1;
  const int n = (top_ + row) * columns_ + column;
  if (n >= count_ || n >= static_cast<int>(boxes_.size())) return -1;
  const int hx = 25 + kCell * column, hy = 32 + kCell * row;
  if (std::abs(x - hx) >= 10 || std::abs(y - hy) >= 10) return -1;
  return boxes_[static_cast<size_t>(n)]->groupValue;
}

// Expects the clicked box to have been toggled already. The kind is cleared only if the clicked
// box is now off and its other boxes are all on, meaning the whole kind was ticked before. With
// three stacks of which one was off, a click ticks all three. Boxes of other kinds are cleared in
// both cases.
void CMergeItemWnd::CtrlClick(int index) {
  const ui::WindowContext* context = Context();
  if (!context || !context->keyboard.IsKeyDown(kCtrlKey)) return;
  const auto& inventory = context->state.Items().inventory;
  const int kind = ItemIdOf(inventory.Get(index));
  bool any = false;
  for (const UICheckBox* box : boxes_)
    if (ItemIdOf(inventory.Get(box->groupValue)) == kind)
      any = any || (box->groupValue == index ? box->GetState() != 0 : box->GetState() == 0);
  for (UICheckBox* box : boxes_)
    box->SetCheckQuiet(ItemIdOf(inventory.Get(box->groupValue)) == kind ? (any ? 1 : 0) : 0);
  Invalidate();
}

void CMergeItemWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
  const int index = CandidateAt(x, y);
  if (index < 0) return;
  for (UICheckBox* box : boxes_)
    if (box->groupValue == index) {
      box->SetCheck(box->GetState() ? 0 : 1);
      break;
    }
  // Must follow the toggle above, because CtrlClick works out the earlier state from the new one.
  CtrlClick(index);
}

void CMergeItemWnd::OnMouseHover(int x, int y) {
  const int index = CandidateAt(x, y);
  const ui::WindowContext* context = Context();
  if (index < 0 || !context) return;
  const ITEM_INSTANCE item = context->state.Items().inventory.Get(index);
  // A stack that has left the inventory since the offer gets no balloon.
  if (item.count <= 0) return;
  char text[256];
  std::snprintf(text, sizeof text, MsgText(183), MakeItemDisplayText(item, false, true).text.c_str(), item.count);
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText(text, ax + x, ay + y, static_cast<int32_t>(context->state.GetItemNameColor(item)), false,
                                false);
}

void CMergeItemWnd::OnWheel(int delta) {
  if (range_ <= 0) return;
  // At most 3 rows, and one less than is visible, so a row stays in sight as a reference: 3
  // visible rows move by 2.
  const int step = std::min(rows_ - 1, 3);
  SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? step : -step);
}

void CMergeItemWnd::Send(const std::vector<uint8_t>& bytes) {
  if (const ui::WindowContext* context = Context()) context->commands.Send(bytes.data(), bytes.size());
}

intptr_t CMergeItemWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  (void)sender, (void)a3, (void)a4;
  switch (message) {
    case WindowMsg::SetupRecord: {
      const auto* indexes = reinterpret_cast<const int16_t*>(a1);
      // a1 points to the indexes and a2 counts them. They are copied here, so the sender's array
      // need not outlive the message; a null pointer empties the grid.
      SetCandidates(indexes ? std::vector<int16_t>(indexes, indexes + a2) : std::vector<int16_t>());
      return 0;
    }
    case WindowMsg::GroupValue:
      CtrlClick(static_cast<int>(a1));
      return 0;
    case WindowMsg::ScrollBy:
      if (a1 != 0) {
        // The sum may run past either end; UpdateScroll brings it back.
        top_ += static_cast<int>(a1);
        UpdateScroll();
        Invalidate();
      }
      return 0;
    case WindowMsg::Resize:
      if (a1 == kGripId) Layout(static_cast<int>(a2), static_cast<int>(a3));
      return 0;
    case WindowMsg::Command: {
      if (a1 == kOk) {
        const std::vector<int16_t> ticked = Ticked();
        // A merge needs two stacks. With fewer, a chat line says so, nothing is sent and the
        // window stays open.
        if (ticked.size() < 2) {
          if (UIWindowMgr* m = Manager()) m->ChatLine(MsgText(2170), kRefusalColour);
          return 0;
        }
        Send(requests::RequestMergeItems(ticked));
      } else if (a1 == kCancel || a1 == kClose) {
        // Sent before the window is deleted, because sending needs the window's context.
        Send(requests::RequestMergeCancel());
        if (UIWindowMgr* m = Manager()) m->DeleteWindow(WindowId::MergeItem);
      }
      return 0;
    }
    case WindowMsg::Refresh:
      Invalidate();
      return 0;
    default: return 0;
  }
}

void CMergeItemWnd::OnDraw() {
  DrawTitleBar(false, MsgText(2169));
  FillRect(0, 17, width_, height_ - 17, ui_art::ColorChip(*this, 2, 2));
  const ui::WindowContext* context = Context();
  // Hiding every box first leaves only those in view shown after the loop, whatever was scrolled
  // away.
  for (UICheckBox* box : boxes_) box->SetShow(false);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      DrawItemSlotBack(10 + kCell * c, 20 + kCell * r);
      const int n = (top_ + r) * columns_ + c;
      if (n >= count_ || n >= static_cast<int>(boxes_.size()) || !context) continue;
      UICheckBox* box = boxes_[static_cast<size_t>(n)];
      const ITEM_INSTANCE item = context->state.Items().inventory.Get(box->groupValue);
      // A stack that is gone keeps its empty slot, so the candidates after it don't shift.
      if (item.count <= 0) continue;
      box->SetShow(true);
      box->Move(10 + kCell * c, 40 + kCell * r);
      DrawItemIconWithCount(15 + kCell * c, 22 + kCell * r, item, item.identified != 0, false);
    }
  DrawButtonBar(2, width_, 1);
}

void RegisterMergeWindows(WindowRegistry& registry) {
  registry.RegisterClass("CMergeItemWnd", [](int) -> UIWindow* { return new CMergeItemWnd(); });
}
