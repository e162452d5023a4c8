/*
 * Keeps and draws the rows of ingredient stacks for a synthesis box. Resources and refine bounds
 * are set first, then Fill turns matching inventory stacks into rows through AddRow, which later
 * also puts back a taken ingredient. Take lowers the count in the row's own copy of the stack and
 * greys or drops the row; the inventory itself is not changed here. Double clicks, accepted drops
 * and notices go to the parent as messages. Changes to the rows end in Layout, which erases hidden
 * rows, limits the scroll offset and updates the bar.
 */
#include "ui/refine/UIRezaveIngredientList.h"

#include <algorithm>

#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/refine/RefineItemTips.h"
#include "ui/refine/UIRezaveScrollBar.h"

namespace {

constexpr int kOptionName = 2600, kNeedsCount = 2898, kRefineLow = 2899, kRefineHigh = 3644,
              kRefineAbove = 3645, kCarded = 3646;
constexpr uint32_t kBack = 0x00FFF7F7;

}  // namespace

void UIRezaveBox_IngredientListWnd::AddResource(int32_t itemId, int32_t count) {
  for (const auto& [id, n] : resources_)
    if (id == itemId) return;
  resources_.emplace_back(itemId, count);
}

UIRezaveBox_IngredientListWnd::Row* UIRezaveBox_IngredientListWnd::RowOf(int32_t index) {
  for (Row& r : rows_)
    if (r.item.index == index) return &r;
  return nullptr;
}

// The parent gets a borrowed pointer into text, good only during the call, so it has to copy what
// it wants to keep.
void UIRezaveBox_IngredientListWnd::Notice(const std::string& text) {
  if (parent_) parent_->SendMsg(this, WindowMsg::ResultNotice, reinterpret_cast<intptr_t>(text.c_str()));
}

void UIRezaveBox_IngredientListWnd::Fill() {
  const ui::WindowContext* context = Context();
  if (!context) return;
  const CClientState& s = context->state;
  for (const auto& [id, count] : resources_)
    for (int32_t index : s.Items().inventory.IndicesOfId(id, true)) AddRow(index);
  // Rows whose stack has left the inventory are only marked here; Layout erases them.
  for (Row& r : rows_)
    if (s.Items().inventory.Get(r.item.index).index == 0) r.shown = false;
  Layout();
}

bool UIRezaveBox_IngredientListWnd::AddRow(int32_t index) {
  const ui::WindowContext* context = Context();
  if (!context) return false;
  const CClientState& s = context->state;
  ITEM_INSTANCE e = s.Items().inventory.Get(index);
  if (e.index == 0) return false;
  if (IsPetEggId(e.GetItemId()) && e.damaged == 1) return false;
  if (s.IsInSwapSets(index)) return false;
  auto resource = std::find_if(resources_.begin(), resources_.end(),
                               [&](const auto& r) { return r.first == e.GetItemId(); });
  if (resource == resources_.end()) return false;
  // Undoes one Take. With a stack of 10 and 3 required, Take leaves 7 and greys the row, and this
  // brings back 10. If Take used up the whole stack, the row is gone and a new one is built below
  // from the inventory's count.
  if (Row* row = RowOf(index)) {
    row->item.count += resource->second;
    row->disabled = false;
    row->shown = true;
    Layout();
    return true;
  }
  std::string name = MakeItemDisplayText(e, false, false).text;
  // Cut before the option count is added, so a long name cannot push the count off the end.
  if (name.size() > 259) name.resize(259);
  if (e.identified && e.optionCount > 0)
    name = FormatDataText(MsgText(kOptionName) ? MsgText(kOptionName) : "%s [%d]", "sd", name.c_str(),
                          static_cast<int>(e.optionCount));
  e.SetName(name);
  Row row;
  row.item = e;
  row.required = resource->second;
  // Both refine bounds are inclusive. A stack of 3 with 5 required is still listed, but greyed.
  row.disabled = e.count < row.required || e.refine < minRefine_ || e.refine > maxRefine_;
  rows_.push_back(row);
  Layout();
  return true;
}

// Returns 0 for an index without a row too; only a count that is too small gives -1.
int UIRezaveBox_IngredientListWnd::Take(int32_t index) {
  Row* row = RowOf(index);
  if (!row) return 0;
  if (row->required > row->item.count) {
    Notice(FormatDataText(MsgText(kNeedsCount) ? MsgText(kNeedsCount) : "%d", "d", static_cast<int>(row->required)));
    return -1;
  }
  row->item.count -= row->required;
  // A stack gives one ingredient until that one is put back.
  if (row->item.count > 0) row->disabled = true;
  else row->shown = false;
  // Layout may erase from rows_, so row must not be used after this call.
  Layout();
  return 0;
}

bool UIRezaveBox_IngredientListWnd::ExplainRow(int32_t index) {
  Row* row = RowOf(index);
  if (!row) return false;
  const ITEM_INSTANCE& e = row->item;
  auto text = [this](int n) { return std::string(MsgText(n) ? MsgText(n) : ""); };
  if (row->required > e.count) {
    Notice(FormatDataText(MsgText(kNeedsCount) ? MsgText(kNeedsCount) : "%d", "d", static_cast<int>(row->required)));
    return false;
  }
  // The count and the two bounds refuse the row. The notices further down only warn, and the
  // result stays true.
  if (minRefine_ > e.refine) return Notice(text(kRefineLow)), false;
  if (maxRefine_ < e.refine) return Notice(text(kRefineHigh)), false;
  if (minRefine_ != 0 && minRefine_ < e.refine) Notice(text(kRefineAbove));
  const int32_t slots = std::min(e.GetSlotCount(ItemKinds()), 4);
  if (e.IsGearType() && !e.IsPetItem() && !e.IsMakerNamed() && slots > 0)
    for (int i = 0; i < slots; ++i)
      if (e.cards[i] > 0) {
        Notice(text(kCarded));
        break;
      }
  return true;
}

const UIRezaveBox_IngredientListWnd::Row* UIRezaveBox_IngredientListWnd::ChosenRow() const {
  // The search ends at the first chosen row. If Take has greyed that row, the answer is null until
  // AddRow restores it.
  for (const Row& r : rows_)
    if (r.shown && r.chosen) return r.disabled ? nullptr : &r;
  return nullptr;
}

void UIRezaveBox_IngredientListWnd::OnCreate(int width, int height) {
  bar_ = UIRezaveScrollBar::MakeFor(*this, width, height);
  Layout();
}

void UIRezaveBox_IngredientListWnd::Layout() {
  // Hidden rows leave the list.
  rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [](const Row& r) { return !r.shown; }), rows_.end());
  const int content = kTop + kRowHeight * static_cast<int>(rows_.size());
  // Ten rows make 7 + 300 = 307 pixels; in a view of 200 the offset stays within 0 to 107. Content
  // that fits forces it back to 0.
  scroll_ = std::clamp(scroll_, 0, std::max(0, content - height_));
  if (bar_) bar_->Follow(content, height_, scroll_);
  Invalidate();
}

int UIRezaveBox_IngredientListWnd::RowAt(int y) const {
  const int v = y + scroll_ - kTop;
  // Tested before dividing, because -5 / 30 is 0 in C++ and the top margin would count as row 0.
  if (v < 0) return -1;
  const int n = v / kRowHeight;
  return n < static_cast<int>(rows_.size()) ? n : -1;
}

void UIRezaveBox_IngredientListWnd::OnLBtnDown(int, int y) {
  const int n = RowAt(y);
  if (n < 0) return;
  const Row& row = rows_[size_t(n)];
  if (row.disabled || row.item.index <= 0) return;
  data_.BeginDragCount(kRowKind, row.item, row.required);
}

void UIRezaveBox_IngredientListWnd::OnLBtnUp(int, int y) {
  const int n = RowAt(y);
  // A click on a greyed or empty place leaves the earlier choice as it was.
  if (n < 0 || rows_[size_t(n)].disabled) return;
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i].chosen = static_cast<int>(i) == n;
  Invalidate();
}

void UIRezaveBox_IngredientListWnd::OnLBtnDblClk(int, int y) {
  const int n = RowAt(y);
  if (n < 0) return;
  // A copy, since the parent's handling of the message may change rows_.
  const Row row = rows_[size_t(n)];
  if (row.disabled) {
    ExplainRow(row.item.index);
    return;
  }
  if (parent_) parent_->SendMsg(this, WindowMsg::Command, row.item.index, row.required);
}

void UIRezaveBox_IngredientListWnd::OnMouseHover(int, int y) {
  const int n = RowAt(y);
  if (n >= 0)
    refine_tips::ShowBalloon(*this, rows_[size_t(n)].item.GetName(), 0, kTop + kRowHeight * n - scroll_ - 20);
}

void UIRezaveBox_IngredientListWnd::OnRBtnDown(int, int y) {
  const int n = RowAt(y);
  if (n >= 0 && rows_[size_t(n)].item.index > 0) refine_tips::ShowDescription(*this, rows_[size_t(n)].item);
}

void UIRezaveBox_IngredientListWnd::OnWheel(int delta) {
  if (bar_ && bar_->IsShown()) SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? 15 : -15);
}

void UIRezaveBox_IngredientListWnd::OnDropObject(int, int, intptr_t object) {
  const ui::WindowContext* context = Context();
  int32_t kind = 0, index = 0;
  // AddRow comes last in the test because it changes the list; the parent hears of the drop only
  // once the stack has been accepted.
  if (parent_ && data_.ReadHeld(object, &kind, &index) && kind == kBoxKind && AddRow(index))
    parent_->SendMsg(this, WindowMsg::TakeItem, index);
  if (context) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

intptr_t UIRezaveBox_IngredientListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2,
                                                  intptr_t a3, intptr_t a4) {
  // The bar's moves (by pixels, or a page) and the wheel's 15 pixels.
  if (message == WindowMsg::ScrollBy || message == WindowMsg::ScrollUp || message == WindowMsg::ScrollDown) {
    const int before = scroll_;
    scroll_ += message == WindowMsg::ScrollBy ? static_cast<int>(a1)
               : message == WindowMsg::ScrollUp ? -height_
                                                : height_;
    Layout();
    // Returns the distance really moved after the clamp: at offset 100 with a limit of 107, a step
    // of 15 returns 7.
    return scroll_ - before;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIRezaveBox_IngredientListWnd::OnDraw() {
  ClearDC(kBack);
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    const int y = kTop + kRowHeight * static_cast<int>(i) - scroll_;
    // Skips rows wholly above or below the view; partly visible ones are still drawn.
    if (y + kRowHeight < 0 || y > height_) continue;
    if (row.chosen) DrawBitmap(32, y, ui_art::Bitmap(*this, ui_art::Ui("rezave\\list_selected_item.bmp")), false);
    const std::string text = MakeShortDisplayText(100, row.item.GetName(), 0, 12, false);
    if (row.disabled) DrawItemIconCount(2, 4, y + 3, row.item, true, false);
    else DrawItemIconWithCount(4, y + 3, row.item, true, false);
    DrawTextShadowed(36, y + 9, text, -1, row.disabled ? 0x969696u : 0x000000u, 0xE0E0E0, 0, 12, false);
  }
}
