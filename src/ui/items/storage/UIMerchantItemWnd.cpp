/*
 * Shows the cart as a scrolling grid and turns clicks and drops into move requests to the game
 * mode. Rebuild copies the non-empty cart items into entries_, and UpdateCounters copies the
 * totals into load_, which the drawing and the colours read. Neither copy follows the cart by
 * itself: the Rebuild and UpdateCounts messages refresh them separately. A drop passes through
 * OnDropObject to the TakeHeld message, which sends the request. No handler here edits the cart
 * data.
 */
#include "ui/items/storage/UIMerchantItemWnd.h"

#include <algorithm>
#include <cstdio>

#include "resource/BitmapRes.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/items/ItemLinks.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/vending/VendingRules.h"

namespace {

// Side of a square grid cell in pixels; the column, row, resize and balloon sums all step by it.
constexpr int kCell = 32;
constexpr uint32_t kCountColour = 0x232323;
// Colours hold red in the lowest byte, so 0x0000FF is red, not blue.
constexpr uint32_t kRed = 0x0000FF;
// Windows virtual key codes for Shift and Alt.
constexpr uint32_t kShiftKey = 16, kAltKey = 18;
constexpr int kInfoWindow = 12;
constexpr int kNpcTalkWindow = 16;
constexpr int kNpcMenuWindow = 17;
constexpr int kExchangeWindow = 31;
constexpr int kVendingSetupWindow = 41;
constexpr int kBlockingWindow = 290;

using ui_art::Ui;

// Without a window context the message is dropped silently.
void ModeMsg(const UIWindow& w, GameModeMsg message, intptr_t a1 = 0, intptr_t a2 = 0) {
  if (const ui::WindowContext* context = w.Context()) context->mode.SendModeMsg(message, a1, a2);
}

}  // namespace

// The cart draws its button bar in the second style.
UIMerchantItemWnd::UIMerchantItemWnd(ui::StorageData& data) : data_(data) { alternateButtonBar_ = true; }

// The counter label and the grid size are set before UpdateCounters and Rebuild run, since the
// first fills the label and the second ends in a scroll update. A width of 280 gives (280 - 40) /
// 32 = 7 columns, and a height of 120 gives (120 - 38) / 32 = 2 rows.
void UIMerchantItemWnd::OnCreate(int width, int height) {
  auto* caption = NewChild<UIStaticText>();
  caption->Create(90, 15);
  caption->Move(16, 2);
  caption->SetText(MsgText(222), false);
  AddChild(caption);
  counter_ = NewChild<UIStaticText>();
  counter_->Create(220, 15);
  counter_->Move(16, height - 19);
  AddChild(counter_);
  MakeGrip(7);
  scrollBar_ = NewChild<UIScrollBar>();
  scrollBar_->Create(width - 15, 14, 1, height - 38);
  AddChild(scrollBar_);
  closeButton_ = MakeCloseButton("Alt+W", width);
  columns_ = (width - 40) / kCell;
  rows_ = (height - 38) / kCell;
  UpdateCounters();
  Rebuild();
  counter_->SetShow(false);  // the counters are drawn by the window itself
}

// Keeps the numbers in load_ for drawing and the same numbers as one line of text for CounterText
// and the hidden label. It does not invalidate, so a caller that needs a redraw asks for it.
void UIMerchantItemWnd::UpdateCounters() {
  load_ = data_.CartCounters();
  char text[96];
  std::snprintf(text, sizeof text, "Num: %d/%d Weight: %d/%d", load_.count, load_.limit, load_.weight,
                load_.weightLimit);
  counterText_ = text;
  if (counter_) counter_->SetText(counterText_, false);
}

uint32_t UIMerchantItemWnd::CountColour() const { return load_.count < load_.limit ? kCountColour : kRed; }
uint32_t UIMerchantItemWnd::WeightColour() const {
  return load_.weight < load_.weightLimit ? kCountColour : kRed;
}

// Index 0 marks an empty slot and is left out, so the grid shows no gaps. The entries are copies,
// which is why a drag looks its item up again.
void UIMerchantItemWnd::Rebuild() {
  entries_.clear();
  for (const ITEM_INSTANCE& item : data_.Cart())
    if (item.index != 0) entries_.push_back(item);
  Invalidate();
  UpdateScroll();
}

// Snaps the size to whole cells counted from 280 x 120. Integer division rounds toward zero: width
// 300 gives 280, 232 gives 280 - 32 = 248 and 320 gives 312, while height 200 gives 120 + 64 =
// 184. The grid and scroll bar are redone only when the snapped size differs. The formulas for
// columns_ and rows_ must match those in OnCreate.
void UIMerchantItemWnd::ResizeByGrip(int width, int height) {
  const int w = 280 + (std::clamp(width, 232, 320) - 280) / kCell * kCell;
  const int h = 120 + (std::clamp(height, 120, 240) - 120) / kCell * kCell;
  if (w != width_ || h != height_) {
    Resize(w, h);
    columns_ = (w - 40) / kCell;
    rows_ = (h - 38) / kCell;
    if (grip_) grip_->Move(w - 15, h - 15);
    if (scrollBar_) {
      scrollBar_->Move(w - 15, 14);
      scrollBar_->Resize(scrollBar_->GetWidth(), h - 38);
    }
    UpdateScroll();
  }
  if (counter_) counter_->Move(16, height_ - 19);
  if (closeButton_) closeButton_->Move(width_ - 14, 3);
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

// At a height of 17 only the base class's drawing appears. Otherwise each total is drawn in two
// pieces, because only the current value may turn red; the limit starts one pixel after the
// measured width of that value.
void UIMerchantItemWnd::OnDraw() {
  UIItemBaseWnd::OnDraw();
  if (height_ == 17) return;
  DrawBitmap(10, height_ - 22, ui_art::Bitmap(*this, Ui("inventory\\icon_num.bmp")), true);
  const std::string count = std::to_string(load_.count);
  DrawText(23, height_ - 19, count, -1, 0, 11, CountColour(), false, false);
  DrawText(24 + GetTextWidth(count, -1, 0, 11, false, false), height_ - 19, "/" + std::to_string(load_.limit), -1, 0,
           11, kCountColour, false, false);
  DrawBitmap(75, height_ - 20, ui_art::Bitmap(*this, Ui("inventory\\icon_weight.bmp")), true);
  const std::string weight = std::to_string(load_.weight);
  DrawText(90, height_ - 19, weight, -1, 0, 11, WeightColour(), false, false);
  DrawText(91 + GetTextWidth(weight, -1, 0, 11, false, false), height_ - 19, "/" + std::to_string(load_.weightLimit),
           -1, 0, 11, kCountColour, false, false);
}

// The top 17 pixel rows belong to the frame. Below them nothing can be dragged during replay
// playback, while the vending setup is open, or when the entry has a nonzero sourceFlag.
void UIMerchantItemWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
  if (const ui::WindowContext* context = Context(); context && context->replay.IsPlayingBack()) return;
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  UIWindowMgr* m = Manager();
  if (item.index == 0 || item.sourceFlag != 0 || (m && m->GetWindow(kVendingSetupWindow))) return;
  // The grid entry may be older than the cart, so the drag takes the current record and stops if
  // the item has gone.
  const ITEM_INSTANCE current = data_.CartItem(item.index);
  if (current.index == 0) return;
  data_.BeginDrag(9, current);
  const ui::WindowContext* context = Context();
  // Shift adds a link to the item in the focused text line, on top of the drag that has already
  // begun, and only for an identified item.
  if (m && context && context->keyboard.IsKeyDown(kShiftKey) && current.identified)
    item_links::InsertIntoFocusedLine(*m, current);
}

// Without Alt the item's information window opens. With Alt the whole stack is requested to move:
// to the storage if that window is open, otherwise to the inventory if that one is, otherwise
// nowhere.
void UIMerchantItemWnd::OnRBtnDown(int x, int y) {
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  UIWindowMgr* m = Manager();
  const ui::WindowContext* context = Context();
  if (item.index == 0 || !m || !context) return;
  if (!context->keyboard.IsKeyDown(kAltKey)) {
    // The message carries the address of a local copy, so the receiver must not keep the pointer
    // after SendMsg returns.
    if (UIWindow* info = m->MakeWindow(kInfoWindow))
      info->SendMsg(this, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(&item));
    return;
  }
  if (m->GetWindow(kExchangeWindow) || m->GetWindow(kVendingSetupWindow)) return;
  if (m->GetWindow(WindowId::ItemStore)) {
    // Cart to storage (message 79).
    if (data_.TakeMoveReady()) ModeMsg(*this, GameModeMsg::MoveCartToStorage, item.index, item.count);
  } else if (m->GetWindow(WindowId::Item)) {
    // TakeMoveReady is asked only once a destination is known, so a click without one does not
    // reach it.
    if (data_.TakeMoveReady()) ModeMsg(*this, GameModeMsg::MoveFromCart, item.index, item.count);
  }
}

void UIMerchantItemWnd::OnMouseHover(int x, int y) {
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  const ui::WindowContext* context = Context();
  if (item.index == 0 || !context) return;
  const std::string name = data_.DisplayName(item);
  std::string text;
  // Identified items with options use message 2551, filled with name, option count and item count;
  // others show name, count and message 588.
  if (item.identified != 0 && item.optionCount > 0) {
    text = ui::vending::FillText(MsgText(2551),
                                 {std::string_view(name), int64_t{item.optionCount}, int64_t{item.count}});
  } else {
    char line[320];
    std::snprintf(line, sizeof line, "%s %d %s", name.c_str(), item.count, MsgText(588));
    text = line;
  }
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  // The balloon is anchored to the cell, not the pointer, so it stays put while the mouse moves
  // within one. For x = 100 and y = 60 the offsets are 32 + 40 = 72 and 32 + 1 = 33.
  context->mode.ShowBalloonText(text, ax + (x - 40) / kCell * kCell + 40, ay + (y - 17) / kCell * kCell + 1,
                                data_.ItemNameColour(item), false, false);
}

// While an exchange, NPC or blocking window is open the base class handles the drop. Only kinds 1
// (inventory) and 6 (storage) are taken; for another kind the held object is just cleared. A
// single item moves at once, and so does a stack when AskCount returns false; otherwise the move
// waits for a later TakeHeld message.
void UIMerchantItemWnd::OnDropObject(int x, int y, intptr_t object) {
  UIWindowMgr* m = Manager();
  if (!m || m->GetWindow(kExchangeWindow) || m->GetWindow(kNpcTalkWindow) || m->GetWindow(kNpcMenuWindow) ||
      m->GetWindow(kBlockingWindow))
    return UIItemBaseWnd::OnDropObject(x, y, object);
  const ui::HeldItem held = data_.Held();
  if (held.kind != 1 && held.kind != 6) return ModeMsg(*this, GameModeMsg::ClearHeldObject);
  if (data_.RefuseEquippedAmmo()) return;
  if (held.count == 1 || !data_.AskCount(8)) SendMsg(this, WindowMsg::TakeHeld);
}

intptr_t UIMerchantItemWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      if (a1 == 196)
        if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
      return 0;
    case WindowMsg::Resize:
      if (a1 == 7) ResizeByGrip(int(a2), int(a3));
      return 0;
    case WindowMsg::Rebuild:
      Rebuild();
      return 0;
    case WindowMsg::Layout:
      // A refused layout leaves the window as it is. The saved size goes through the same snapping
      // as a grip drag, so the result can differ from the stored numbers.
      if (!TakeLayout(a1)) return 0;
      ResizeByGrip(layout_->Get("W"), layout_->Get("H"));
      Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    // The held item is read afresh, so the request carries the count held now, not the one seen at
    // the drop. The held object is cleared last, whether or not a request was sent.
    case WindowMsg::TakeHeld: {
      const ui::HeldItem held = data_.Held();
      if (held.kind == 1) ModeMsg(*this, GameModeMsg::MoveToCart, held.index, held.count);
      // Storage to cart (message 78).
      if (held.kind == 6) ModeMsg(*this, GameModeMsg::MoveStorageToCart, held.index, held.count);
      ModeMsg(*this, GameModeMsg::ClearHeldObject);
      return 0;
    }
    case WindowMsg::UpdateCounts:
      UpdateCounters();
      Invalidate();
      return 0;
    default:
      return UIItemBaseWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}
