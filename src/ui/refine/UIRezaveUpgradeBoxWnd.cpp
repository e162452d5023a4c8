/*
 * Runs the upgrade box window and its list of candidate stacks. A Rebuild message calls Open,
 * which hands the recipe's bounds and kinds to the list and fills it. A double click, a drag or
 * the move button leads to Put, which takes the row out of the list and copies the stack into the
 * single slot; RemoveItem sends it back the other way. The make button sends the slot's index and
 * marks the box busy, while OnProcess keeps the buttons and the notice up to date. OnCreate has to
 * run before Open, as it makes the list and buttons.
 */
#include "ui/refine/UIRezaveUpgradeBoxWnd.h"

#include <algorithm>

#include "requests/refine/RefineRequests.h"
#include "platform/Clock.h"
#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"
#include "ui/refine/RefineItemTips.h"
#include "ui/refine/UIRezaveScrollBar.h"

namespace {

constexpr int kHeadingText = 2896, kOptionName = 2600, kRefineAbove = 3645, kCarded = 3646;
// Held-object kinds: the list starts drags as kRowKind and the slot as kSlotKind. Both drop
// handlers accept only the other side's kind, so dropping an object where it came from moves
// nothing.
constexpr int32_t kRowKind = 27, kSlotKind = 26;
constexpr uint32_t kBack = 0x00FFF7F7;

std::string Art(const std::string& name) { return ui_art::Ui("rezave\\" + name); }

UIBitmapButton* StemButton(UIWindow& parent, int id, const std::string& stem, int x, int y) {
  UIBitmapButton* button =
      AddLookButton(parent, id, {Art(stem + "_out.bmp"), Art(stem + "_over.bmp"), Art(stem + "_press.bmp"),
                                 Art(stem + "_dis.bmp")});
  button->Move(x, y);
  return button;
}

// The row text of a stack: its display text, with its option count.
std::string RowText(UIFrameWnd& window, const ITEM_INSTANCE& e) {
  std::string name = window.MakeItemDisplayText(e, false, false).text;
  // Shortened before the option count is appended, so a name of 300 bytes keeps 259 and still
  // shows its count.
  if (name.size() > 259) name.resize(259);
  if (e.identified && e.optionCount > 0) {
    const char* format = window.MsgText(kOptionName);
    name = FormatDataText(format ? format : "%s [%d]", "sd", name.c_str(), static_cast<int>(e.optionCount));
  }
  return name;
}

using refine_tips::ShowBalloon;
using refine_tips::ShowDescription;

}  // namespace

// --- the candidate list ---

void UIRezaveUpgradeBox_IngredientListWnd::OnCreate(int width, int height) {
  bar_ = UIRezaveScrollBar::MakeFor(*this, width, height);
  Layout();
}

// Has to come before Fill, since AddRow filters by these values and rows already listed are not
// checked again.
void UIRezaveUpgradeBox_IngredientListWnd::SetBounds(const RezaveUpgradeRecipe& recipe) {
  minRefine_ = recipe.minRefine;
  maxRefine_ = recipe.maxRefine;
  minOptions_ = recipe.minOptions;
}

void UIRezaveUpgradeBox_IngredientListWnd::AddResource(int32_t itemId) {
  if (std::find(resources_.begin(), resources_.end(), itemId) == resources_.end()) resources_.push_back(itemId);
}

void UIRezaveUpgradeBox_IngredientListWnd::Fill() {
  const ui::WindowContext* context = Context();
  if (!context) return;
  for (int32_t id : resources_)
    for (int32_t index : context->state.Items().inventory.IndicesOfId(id, true)) AddRow(index);
  // AddRow only adds, so rows whose stack has left the inventory are removed separately.
  rows_.erase(std::remove_if(rows_.begin(), rows_.end(),
                             [&](const Row& r) { return context->state.Items().inventory.Get(r.item.index).index == 0; }),
              rows_.end());
  Layout();
}

bool UIRezaveUpgradeBox_IngredientListWnd::AddRow(int32_t index) {
  const ui::WindowContext* context = Context();
  if (!context) return false;
  const CClientState& s = context->state;
  ITEM_INSTANCE e = s.Items().inventory.Get(index);
  // Unlike the synthesis list, a stack outside the bounds gets no row at all. The refine bounds
  // are inclusive.
  if (e.index == 0 || e.refine < minRefine_ || e.refine > maxRefine_ || e.optionCount < minOptions_) return false;
  if (IsPetEggId(e.GetItemId()) && e.damaged == 1) return false;
  if (s.IsInSwapSets(index)) return false;
  if (std::find(resources_.begin(), resources_.end(), e.GetItemId()) == resources_.end()) return false;
  // A stack already listed counts as success but gets no second row, so an index stays unique in
  // rows_.
  for (const Row& r : rows_)
    if (r.item.index == index) return true;
  e.SetName(RowText(*this, e));
  rows_.push_back({e, false});
  Layout();
  return true;
}

// Checks the row again, sends any warnings and then removes it. False means the row stays in the
// list and the caller must not fill the slot.
bool UIRezaveUpgradeBox_IngredientListWnd::TakeRow(int32_t index) {
  auto row = std::find_if(rows_.begin(), rows_.end(), [index](const Row& r) { return r.item.index == index; });
  if (row == rows_.end()) return false;
  const ITEM_INSTANCE e = row->item;
  if (std::find(resources_.begin(), resources_.end(), e.GetItemId()) == resources_.end()) return false;
  if (e.refine < minRefine_ || e.refine > maxRefine_) return false;
  // The parent handles this message at once, while row still points into rows_. That handler must
  // not change the list, or the erase below would use a dead iterator.
  auto notice = [this](int n) {
    if (parent_ && MsgText(n)) parent_->SendMsg(this, WindowMsg::ResultNotice, reinterpret_cast<intptr_t>(MsgText(n)));
  };
  // This and the card notice only warn. The box holds one notice text, so when both apply the card
  // notice replaces this one.
  if (minRefine_ != 0 && minRefine_ < e.refine) notice(kRefineAbove);
  const int32_t slots = std::min(e.GetSlotCount(ItemKinds()), 4);
  if (e.IsGearType() && !e.IsPetItem() && !e.IsMakerNamed() && slots > 0)
    for (int i = 0; i < slots; ++i)
      if (e.cards[i] > 0) {
        notice(kCarded);
        break;
      }
  if (e.optionCount < minOptions_) return false;
  rows_.erase(row);
  Layout();
  return true;
}

const UIRezaveUpgradeBox_IngredientListWnd::Row* UIRezaveUpgradeBox_IngredientListWnd::FindChosenRow() const {
  for (const Row& r : rows_)
    if (r.chosen) return &r;
  return nullptr;
}

void UIRezaveUpgradeBox_IngredientListWnd::Layout() {
  const int content = kTop + kRowHeight * static_cast<int>(rows_.size());
  // In a view of 204 pixels six rows (187) fit without scrolling, while seven (217) allow offsets
  // 0 to 13. Taking a row can shrink the content, and the clamp then pulls the offset back.
  scroll_ = std::clamp(scroll_, 0, std::max(0, content - height_));
  if (bar_) bar_->Follow(content, height_, scroll_);
  Invalidate();
}

// The bar's moves (by pixels, or a page) and the wheel's 15 pixels.
intptr_t UIRezaveUpgradeBox_IngredientListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1,
                                                         intptr_t a2, intptr_t a3, intptr_t a4) {
  if (message == WindowMsg::ScrollBy || message == WindowMsg::ScrollUp || message == WindowMsg::ScrollDown) {
    const int before = scroll_;
    scroll_ += message == WindowMsg::ScrollBy ? static_cast<int>(a1)
               : message == WindowMsg::ScrollUp ? -height_
                                                : height_;
    Layout();
    // The distance really moved, which is less than asked at either end: with seven rows in 204
    // pixels, a step of 15 from the top returns 13.
    return scroll_ - before;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

int UIRezaveUpgradeBox_IngredientListWnd::RowAt(int y) const {
  const int v = y + scroll_ - kTop;
  // The margin above the first row has to be ruled out before dividing, since a small negative
  // value would round to row 0.
  if (v < 0) return -1;
  const int n = v / kRowHeight;
  return n < static_cast<int>(rows_.size()) ? n : -1;
}

void UIRezaveUpgradeBox_IngredientListWnd::OnLBtnDown(int, int y) {
  const int n = RowAt(y);
  if (n >= 0 && rows_[size_t(n)].item.index != 0) data_.BeginDragCount(kRowKind, rows_[size_t(n)].item, 1);
}

void UIRezaveUpgradeBox_IngredientListWnd::OnLBtnUp(int, int y) {
  const int n = RowAt(y);
  if (n < 0) return;
  // Choosing one row clears the others, so FindChosenRow has at most one to find.
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i].chosen = static_cast<int>(i) == n;
  Invalidate();
}

void UIRezaveUpgradeBox_IngredientListWnd::OnLBtnDblClk(int, int y) {
  const int n = RowAt(y);
  // The row is not removed here; the box answers with Put, which calls TakeRow on this list.
  if (n >= 0 && parent_) parent_->SendMsg(this, WindowMsg::AddRow, rows_[size_t(n)].item.index);
}

// The reverse of RowAt: the row's top edge in window coordinates, negative once it has scrolled
// past the top.
int UIRezaveUpgradeBox_IngredientListWnd::RowTop(int n) const { return kTop + kRowHeight * n - scroll_; }

void UIRezaveUpgradeBox_IngredientListWnd::OnMouseHover(int, int y) {
  const int n = RowAt(y);
  if (n >= 0) ShowBalloon(*this, rows_[size_t(n)].item.GetName(), 0, RowTop(n) - 20);
}

void UIRezaveUpgradeBox_IngredientListWnd::OnRBtnDown(int, int y) {
  const int n = RowAt(y);
  if (n >= 0) ShowDescription(*this, rows_[size_t(n)].item);
}

void UIRezaveUpgradeBox_IngredientListWnd::OnWheel(int delta) {
  if (bar_ && bar_->IsShown()) SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? 15 : -15);
}

void UIRezaveUpgradeBox_IngredientListWnd::OnDropObject(int, int, intptr_t object) {
  int32_t kind = 0, index = 0;
  // The box empties its slot on this message and then calls AddRow on this list, so the row
  // returns without being added here.
  if (parent_ && data_.ReadHeld(object, &kind, &index) && kind == kSlotKind)
    parent_->SendMsg(this, WindowMsg::RemoveItem, index);
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

void UIRezaveUpgradeBox_IngredientListWnd::OnDraw() {
  ClearDC(kBack);
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    const int y = kTop + kRowHeight * static_cast<int>(i) - scroll_;
    if (y + kRowHeight < 0 || y > height_) continue;
    if (row.chosen) DrawBitmap(32, y, ui_art::Bitmap(*this, Art("list_selected_item.bmp")), false);
    DrawItemIcon(4, y + 3, row.item, true);
    DrawTextShadowed(36, y + 9, MakeShortDisplayText(100, row.item.GetName(), 0, 12, false), -1, 0x000000, 0xE0E0E0,
                     0, 12, false);
  }
}

// --- the box ---

uint32_t UIRezaveUpgradeBoxWnd::Now() const {
  const ui::WindowContext* context = Context();
  return context ? context->clock.TickMs() : 0;
}

void UIRezaveUpgradeBoxWnd::OnCreate(int width, int) {
  MakeBaseButton();
  // The title bar's close button shares its id with the cancel button, so both take the same path
  // in HandleMsg.
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kCloseId);
  list_ = NewChild<UIRezaveUpgradeBox_IngredientListWnd>(data_);
  list_->Create(150, 204);
  list_->Move(241, 17);
  AddChild(list_);
  StemButton(*this, kCloseId, "btn_cancel", 280, 226);
  make_ = StemButton(*this, kMakeId, "btn_make", 340, 226);
  move_ = StemButton(*this, kMoveId, "btn_moveitem", 213, 110);
}

void UIRezaveUpgradeBoxWnd::OnDestroy() {
  // Makes sure the close request goes out at most once, even if this runs again.
  if (closeSent_) return;
  closeSent_ = true;
  slot_ = ITEM_INSTANCE();
  if (const ui::WindowContext* context = Context()) {
    const requests::Packet packet = requests::RequestRezaveUpgradeClose();
    context->commands.Send(packet.data(), packet.size());
  }
}

void UIRezaveUpgradeBoxWnd::Open(int32_t boxItemId) {
  boxItemId_ = boxItemId;
  // A bare instance holding just the id, made to get the box's display name for the title.
  ITEM_INSTANCE box;
  box.SetItemId(boxItemId);
  caption_ = MakeItemDisplayText(box, false, false).text;
  if (caption_.size() > 259) caption_.resize(259);
  const RezaveUpgradeRecipe recipe = data_.UpgradeRecipe(boxItemId);
  // Bounds and kinds go in before Fill, which needs both to choose the rows.
  list_->SetBounds(recipe);
  for (int32_t id : recipe.resources) list_->AddResource(id);
  list_->Fill();
  source_ = recipe.source;
  Invalidate();
}

// While busy_ is set, OnProcess leaves the make button alone. After SetBusy(false) the button is
// enabled at once, and the next OnProcess disables it again if the slot is empty.
void UIRezaveUpgradeBoxWnd::SetBusy(bool busy) {
  busy_ = busy;
  make_->disabled = busy ? 1 : 0;
  make_->Invalidate();
  Invalidate();
}

void UIRezaveUpgradeBoxWnd::Put(int32_t index) {
  const ui::WindowContext* context = Context();
  // TakeRow must stay last in this test, because it removes the row. With the slot already filled,
  // the test stops earlier and the list is untouched.
  if (!context || slot_.index != 0 || !list_->TakeRow(index)) return;
  ITEM_INSTANCE e = context->state.Items().inventory.Get(index);
  if (e.index == 0) return;
  e.SetName(RowText(*this, e));
  slot_ = e;
  Invalidate();
}

void UIRezaveUpgradeBoxWnd::OnProcess() {
  const bool chosen = list_->FindChosenRow() != nullptr;
  // The move button is enabled only for a chosen row and an empty slot. Put removes the taken row,
  // so if that was the chosen one the choice goes with it and the branch below disables the button
  // again. With the slot filled a click does no harm, as Put refuses.
  if (chosen && move_->disabled && slot_.index == 0) {
    move_->disabled = 0;
    move_->Invalidate();
    Invalidate();
  } else if (!chosen && !move_->disabled) {
    move_->disabled = 1;
    move_->Invalidate();
    Invalidate();
  }
  if (!busy_) {
    const uint8_t disabled = slot_.index != 0 ? 0 : 1;
    // Compared first, so the window is redrawn only when the state changes and not on each pass.
    if (make_->disabled != disabled) {
      make_->disabled = disabled;
      make_->Invalidate();
      Invalidate();
    }
  }
  // A notice set at tick 1000 is still there at 4000 and goes at 4001. The signed view of the
  // unsigned difference keeps this right when the tick counter wraps past zero.
  if (!notice_.empty() && static_cast<int32_t>(Now() - (noticeTime_ + kNoticeMs)) > 0) {
    notice_.clear();
    Invalidate();
  }
}

void UIRezaveUpgradeBoxWnd::OnDropObject(int, int, intptr_t object) {
  int32_t kind = 0, index = 0;
  // With the slot filled the object is not even read; the held object is cleared in either case.
  if (slot_.index == 0 && data_.ReadHeld(object, &kind, &index) && kind == kRowKind) Put(index);
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

void UIRezaveUpgradeBoxWnd::OnLBtnDown(int x, int y) {
  // Only presses in the top 17 pixel rows reach the base class. The slot starts at y 165, so one
  // press cannot do both.
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
  if (InSlot(x, y) && slot_.index != 0) data_.BeginDragCount(kSlotKind, slot_, 1);
}

void UIRezaveUpgradeBoxWnd::OnMouseHover(int x, int y) {
  UIFrameWnd::OnMouseMove(x, y);
  // The balloon sits 20 pixels above the slot's top edge, the same gap as over the list's rows.
  if (InSlot(x, y) && slot_.index != 0) ShowBalloon(*this, slot_.GetName(), 101, 145);
}

void UIRezaveUpgradeBoxWnd::OnRBtnDown(int x, int y) {
  if (InSlot(x, y) && slot_.index != 0) ShowDescription(*this, slot_);
}

void UIRezaveUpgradeBoxWnd::OnLBtnDblClk(int x, int y) {
  if (InSlot(x, y) && slot_.index != 0) SendMsg(this, WindowMsg::RemoveItem, slot_.index);
}

intptr_t UIRezaveUpgradeBoxWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kCloseId) {
        // Deleting the window may end this object, so no member is touched after the call.
        if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
        return 0;
      }
      if (a1 == kMoveId) {
        // Put takes the index by value, which matters because row points into the list and TakeRow
        // erases that entry.
        if (const auto* row = list_->FindChosenRow()) Put(row->item.index);
        return 0;
      }
      if (a1 == kMakeId) {
        const ui::WindowContext* context = Context();
        if (slot_.index == 0 || !context) return 0;
        const requests::Packet packet =
            requests::RequestRezaveUpgrade(static_cast<uint32_t>(boxItemId_), static_cast<uint16_t>(slot_.index));
        context->commands.Send(packet.data(), packet.size());
        // Blocks a second request for the same slot, since the make button stays disabled while
        // busy. The slot keeps its stack.
        SetBusy(true);
        return 0;
      }
      break;
    case WindowMsg::Rebuild:
      Open(static_cast<int32_t>(a1));
      return 0;
    case WindowMsg::AddRow:
      Put(static_cast<int32_t>(a1));
      return 0;
    case WindowMsg::RemoveItem:
      // Only the index now in the slot is accepted, so a late or repeated message cannot bring
      // back another stack. AddRow reads the inventory afresh and adds the row at the end, or
      // refuses if the stack no longer qualifies.
      if (slot_.index != 0 && slot_.index == a1) {
        slot_ = ITEM_INSTANCE();
        Invalidate();
        list_->AddRow(static_cast<int32_t>(a1));
      }
      return 0;
    case WindowMsg::ResultNotice:
      // Copies the text, because the sender's pointer need not outlive the call. A null pointer
      // clears the notice, and a new text restarts the 3000 ms.
      notice_ = a1 ? reinterpret_cast<const char*>(a1) : "";
      noticeTime_ = Now();
      Invalidate();
      return 0;
    default: break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIRezaveUpgradeBoxWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_rezaveUpgrade.bmp")), true);
  if (!caption_.empty()) DrawTitleBar(false, caption_);
  const char* heading = MsgText(kHeadingText);
  DrawTextCentered(35, 47, heading ? heading : "", 156, 0, 11, 0xCD7A51, false);
  DrawTextCentered(35, 63, source_, 156, 0, 11, 0x844A42, false);
  // Drawn at the corner that InSlot tests from, so moving the icon means changing InSlot and the
  // balloon position too.
  if (slot_.index != 0) DrawItemIcon(101, 165, slot_, true);
  if (!notice_.empty()) {
    DrawBitmap(6, 229, ui_art::Bitmap(*this, Art("icon_notify.bmp")), true);
    DrawText(25, 230, notice_, -1, 0, 12, 0xFF0000, false, false);
  }
}

void RegisterRezaveUpgradeBoxWindow(WindowRegistry& registry, RefineWindowData* data) {
  // The pointer is kept and dereferenced whenever a window is made, so data must not be null and
  // must outlive the registration and its windows.
  registry.RegisterClass("UIRezaveUpgradeBoxWnd", [data](int) -> UIWindow* { return new UIRezaveUpgradeBoxWnd(*data); });
}
