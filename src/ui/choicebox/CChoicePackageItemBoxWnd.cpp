/*
 * Lets the player pick one package out of a box and sends that choice to the game mode. An OpenBox
 * message stores the box, a left click picks a package, and the right-hand list then shows that
 * package's items. The two lists scroll separately, each with its own top row and bar, and wheel
 * steps go through the same Scroll method as the bars' messages. The selection is an index into
 * the box's sets, with -1 for none, and drawing, item clicks and the final send look it up through
 * SelectedSet.
 */
#include "ui/choicebox/CChoicePackageItemBoxWnd.h"

#include <algorithm>
#include <cstdio>

#include "resource/BitmapRes.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

// The question asked before the choice is sent, and the tip of the title bar's close button.
constexpr int kMsgAsk = 3975, kMsgCloseTip = 1299;
constexpr int kItemInfoWindow = 12;
// The left list ends where the item rows begin. The bottom is kTop plus seven rows of 34: 17 + 238
// = 255.
constexpr int kLeftEnd = 173, kListBottom = 255;

std::string Art(const std::string& name) { return ui_art::Ui("selectpackage\\" + name); }

UIBitmapButton* ArtButton(UIWindow& window, int id, const std::string& stem) {
  return AddLookButton(window, id, {Art(stem + "_0.bmp"), Art(stem + "_1.bmp"), Art(stem + "_2.bmp")});
}

// Puts value in place of the first %s by plain text replacement, so a percent sign inside a
// package name is never read as a format. "Open %s?" with "Set A" gives "Open Set A?". A format
// without %s, or with another percent sign after it, comes back unchanged.
std::string WithText(const std::string& format, const std::string& value) {
  const size_t at = format.find("%s");
  if (at == std::string::npos || format.find('%', at + 2) != std::string::npos) return format;
  return format.substr(0, at) + value + format.substr(at + 2);
}

// The scroll bar of a list of n rows: range n - 7 (0 below seven), shown only past seven.
void SetUpBar(UIScrollBar* bar, int n) {
  if (!bar) return;
  // Ten rows give a range of 3, so the top row can run from 0 to 3 and the last page is still
  // full.
  bar->SetRange(std::max(n - CChoicePackageItemBoxWnd::kRows, 0), CChoicePackageItemBoxWnd::kRows, n);
  bar->SetPos(0);
  bar->SetShow(n > CChoicePackageItemBoxWnd::kRows);
}

}  // namespace

void CChoicePackageItemBoxWnd::OnCreate(int width, int height) {
  UIBitmapButton* close = ArtButton(*this, kCloseId, "btn_close");
  if (close) close->Move(width - close->GetWidth() - 14, height - close->GetHeight() - 4);
  // Select sits 10 pixels left of the close button, or of the right margin when there is no close
  // button.
  if (UIBitmapButton* select = ArtButton(*this, kSelectId, "btn_select"))
    select->Move((close ? close->GetX() : width - 14) - 10 - select->GetWidth(), height - select->GetHeight() - 4);
  packageBar_ = NewChild<UIScrollBar>();
  packageBar_->Create(1, kTop, 1, height - 45);
  AddChild(packageBar_);
  // Both bars stay hidden until a list is known to be longer than seven rows: Open decides for the
  // packages, ResetItemList for the items.
  packageBar_->SetShow(false);
  itemBar_ = NewChild<UIScrollBar>();
  itemBar_->Create(width - 14, kTop, 1, height - 45);
  AddChild(itemBar_);
  itemBar_->SetShow(false);
  MakeCloseButton(MsgText(kMsgCloseTip), width);
}

void CChoicePackageItemBoxWnd::Open(const state::PackageItemBox* box, int32_t boxItemId, int32_t inventoryIndex) {
  // Only the pointer is kept, so the box must outlive its use here. With null the other members
  // keep their values, and the handlers and OnDraw test box_ before they use them.
  box_ = box;
  if (!box) return;
  boxItemId_ = boxItemId;
  inventoryIndex_ = inventoryIndex;
  selected_ = -1;
  packageTop_ = 0;
  SetUpBar(packageBar_, static_cast<int>(box->sets.size()));
  if (itemBar_) itemBar_->SetShow(false);
  // -1 means that no package has been chosen yet. Choosing one sets it to 0 through ResetItemList.
  itemTop_ = -1;
  Invalidate();
}

const state::PackageItemSet* CChoicePackageItemBoxWnd::SelectedSet() const {
  // The sign is tested before the cast, since -1 as size_t would be a huge index.
  return box_ && selected_ >= 0 ? box_->GetSet(static_cast<size_t>(selected_)) : nullptr;
}

void CChoicePackageItemBoxWnd::ResetItemList() {
  // The bar is hidden first, so it stays hidden when no package is selected. SetUpBar shows it
  // again only for more than seven items.
  if (itemBar_) itemBar_->SetShow(false);
  itemTop_ = 0;
  if (const state::PackageItemSet* set = SelectedSet()) SetUpBar(itemBar_, static_cast<int>(set->items.size()));
  Invalidate();
}

void CChoicePackageItemBoxWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
  if (!box_) {
    selected_ = -1;
    return;
  }
  if (x > 14 && x < kLeftEnd && y > kTop && y < kListBottom && !box_->sets.empty()) {
    // The row under the pointer plus the first row shown: y = 90 with packageTop_ 2 gives 2 + 73 /
    // 34 = 4. A click below the last package takes the last one, because the index is capped at
    // size - 1.
    const int at = std::max(packageTop_, 0) + (y - kTop) / kRowStep;
    selected_ = std::min(at, static_cast<int>(box_->sets.size()) - 1);
    ResetItemList();
    Invalidate();
  }
}

void CChoicePackageItemBoxWnd::OnMouseHover(int x, int y) {
  // The wheel handler gets no pointer position, so the side last hovered is remembered here for
  // it.
  wheelOnLeft_ = x < kLeftEnd + 1;
  UIFrameWnd::OnMouseHover(x, y);
}

void CChoicePackageItemBoxWnd::OnRBtnDown(int x, int y) {
  if (!box_) {
    selected_ = -1;
    return;
  }
  const state::PackageItemSet* set = SelectedSet();
  // The test for -1 keeps the sum below from starting one row before the list. The strip of 14
  // pixels at the right edge belongs to the item bar and is left out.
  if (!set || itemTop_ == -1 || !(x > kLeftEnd && x < width_ - 14 && y > kTop && y < kListBottom)) return;
  const ITEM_INSTANCE* item = set->GetItem(static_cast<size_t>((y - kTop) / kRowStep + itemTop_));
  if (!item) return;
  // The message carries the address of the item inside the box, not a copy of it.
  if (UIWindowMgr* m = Manager())
    if (UIWindow* info = m->MakeWindow(kItemInfoWindow))
      info->SendMsg(this, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(item));
  Invalidate();
}

void CChoicePackageItemBoxWnd::OnWheel(int delta) {
  UIScrollBar* bar = wheelOnLeft_ ? packageBar_ : itemBar_;
  // The message goes to this window with the bar named as sender, so HandleMsg treats it like a
  // step from the bar itself. A hidden bar means that the whole list is in view, and the wheel
  // then does nothing.
  if (bar && bar->IsShown()) SendMsg(bar, WindowMsg::ScrollBy, delta < 0 ? 1 : -1);
}

// Moves the top row of the list that the bar belongs to, held between 0 and size - 7. The return
// value is the step asked for, even when the limit cut it short; it is 0 when no shown bar matches
// and -1 when no package is selected.
intptr_t CChoicePackageItemBoxWnd::Scroll(UIWindow* bar, int step) {
  if (!box_) return 0;
  if (bar == packageBar_ && packageBar_->IsShown()) {
    const int limit = std::max(static_cast<int>(box_->sets.size()) - kRows, 0);
    packageTop_ = std::clamp(packageTop_ + step, 0, limit);
    packageBar_->SetPos(packageTop_);
    packageBar_->Invalidate();
    Invalidate();
    return step;
  }
  if (bar == itemBar_ && itemBar_->IsShown()) {
    const state::PackageItemSet* set = SelectedSet();
    if (!set) return -1;
    const int limit = std::max(static_cast<int>(set->items.size()) - kRows, 0);
    itemTop_ = std::clamp(itemTop_ + step, 0, limit);
    itemBar_->SetPos(itemTop_);
    itemBar_->Invalidate();
    Invalidate();
    return step;
  }
  return 0;
}

// Sends the inventory index, the box's item id and the set id once the question is answered. Any
// answer other than kAnswerNo counts as consent, and the window is not closed here.
void CChoicePackageItemBoxWnd::Select() {
  const state::PackageItemSet* set = SelectedSet();
  if (!set) return;
  const std::string question = WithText(MsgText(kMsgAsk), set->name);
  UIWindowMgr* m = Manager();
  if (!m || m->ShowMessageBox(question, 2, true, false, 0, "메시지", 280, 120, 0) == kAnswerNo) return;
  if (const ui::WindowContext* c = Context()) c->mode.SendModeMsg(kChooseModeMsg, inventoryIndex_, boxItemId_, set->setId);
}

intptr_t CChoicePackageItemBoxWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                             intptr_t a4) {
  switch (message) {
    case WindowMsg::OpenBox:
      // a1 carries the packed box pointer, a2 the box's item id and a3 its inventory index.
      Open(state::UnpackBox(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3));
      return 0;
    case WindowMsg::Command:
      if (a1 == kSelectId) {
        Select();
        return 0;
      }
      if (a1 == kCloseId) {
        // The window may be gone after this call, so the method returns without touching a member.
        if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
        return 0;
      }
      if (a1 == kRebuildId) {
        ResetItemList();
        return 0;
      }
      break;
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown:
      if (sender == packageBar_ || sender == itemBar_) return Scroll(sender, static_cast<int>(a1));
      break;
    default:
      break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

std::string CChoicePackageItemBoxWnd::RowArt(const ITEM_INSTANCE& item) {
  const bool timed = item.expireInHours != 0, random = item.optionCount != 0;
  if (timed && random) return "item_list_timeran.bmp";
  if (timed) return "item_list_time.bmp";
  if (random) return "item_list_ranop.bmp";
  return "item_list.bmp";
}

void CChoicePackageItemBoxWnd::OnDraw() {
  FillRect(0, 0, width_, height_, 0xFF000000);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_select.bmp")), false);
  std::string title;
  if (box_) {
    // A temporary item with just the id and the identified mark is enough to get the box's name
    // for the title.
    ITEM_INSTANCE boxItem;
    boxItem.SetItemId(boxItemId_);
    boxItem.identified = 1;
    boxItem.CopyDescName(ItemKinds(), title);
  }
  DrawTitleBar(false, title);
  if (!box_) return;
  for (int r = 0; r < kRows; ++r) {
    const int y = kTop + kRowStep * r;
    const int at = packageTop_ + r;
    const state::PackageItemSet* set = box_->GetSet(static_cast<size_t>(at));
    // A missing package still draws an empty slot, so the left side always shows seven rows. The
    // item list below stops at its first missing entry instead.
    if (!set) {
      DrawBitmap(14, y, ui_art::Bitmap(*this, Art("btn_set_empty.bmp")), true);
      continue;
    }
    DrawBitmap(14, y, ui_art::Bitmap(*this, Art(at == selected_ ? "btn_set_press.bmp" : "btn_set_list.bmp")), true);
    DrawText(24, y + 11, MakeEllipsisString(set->name, 145), -1, 0, 12, 0x000000, false, false);
  }
  const state::PackageItemSet* set = SelectedSet();
  if (!set) return;
  for (int k = 0; k < kRows; ++k) {
    // A top row of -1 is read as 0 here.
    const ITEM_INSTANCE* item = set->GetItem(static_cast<size_t>(std::max(itemTop_, 0) + k));
    if (!item) break;
    const int y = kTop + kRowStep * k;
    DrawBitmap(kLeftEnd, y, ui_art::Bitmap(*this, Art(RowArt(*item))), true);
    DrawItemIcon(178, y + 5, *item, true);
    const std::string count = std::to_string(item->count);
    // Moves the count left by 5 pixels a digit so that its right end stays near 203: "7" starts at
    // 198 and "120" at 188.
    DrawText(203 - 5 * static_cast<int>(count.size()), y + 24, count, -1, 0, 10, 0x000000, false, false);
    DrawItemTextColored(217, y + 11, 145, *item, 0, 12);
  }
}

void RegisterChoiceBoxWindow(WindowRegistry& registry) {
  registry.RegisterClass("CChoicePackageItemBoxWnd", [](int) -> UIWindow* { return new CChoicePackageItemBoxWnd(); });
}
