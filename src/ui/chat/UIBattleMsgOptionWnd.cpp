/*
 * Shows the line-kind flags of one chat tab as a scrolling check list. A kShowTab command binds
 * the window to a tab and copies its flags; a click or the all-on box then changes the copy and
 * the tab's record together. Rows, options and hits are linked by OptionOfRow, which skips the
 * unlisted option, so drawing and clicking agree on what a row means. Scrolling changes first_
 * alone, through ScrollTo or UpdateScrollBar.
 */
#include "ui/chat/UIBattleMsgOptionWnd.h"

#include <algorithm>

#include "resource/BitmapRes.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// The position in this table is the option number, which also indexes captions_, flags_ and the
// record's options; another order would put captions on the wrong flags.
constexpr int kCaptionMessages[UIBattleMsgOptionWnd::kOptions] = {
    1291, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285, 1286,
    1287, 1288, 1331, 1549, 1618, 1619, 1620, 1622, 1623, 2365, 2980};
// The party-recruitment lines' caption: that entry is never listed.
constexpr char kHiddenCaption[] = "파티원 찾기 메세지";
constexpr int kShowTab = 188, kAllOn = 208, kClose = 196;
const std::string kBasicArt = std::string(ui_art::kUiFolder) + "basic_interface\\";

}  // namespace

UIBattleMsgOptionWnd::UIBattleMsgOptionWnd(ui::ChatWindowServices& services) : services_(services) {}

void UIBattleMsgOptionWnd::OnCreate(int width, int height) {
  // Loaded before any row is worked out, because IsHidden compares these captions.
  for (int i = 0; i < kOptions; ++i) captions_[size_t(i)] = MsgText(kCaptionMessages[i]);
  caption_ = MsgText(1289);
  scroll_ = NewChild<UIScrollBar>();
  scroll_->Create(width - 15, 14, 1, height - 38);
  AddChild(scroll_);
  MakeBaseButton();
  MakeCloseButton("ESC");
  allBox_ = MakeCheckBox(kAllOn, 70, 12, " all on", 20, height - 16, allOn_, nullptr);
  // Must be set before UpdateScrollBar uses it; a height of 258 gives (258 - 38) / 20 = 11 rows.
  visibleRows_ = (height - 38) / kRowHeight;
  UpdateScrollBar();
}

bool UIBattleMsgOptionWnd::IsHidden(int option) const {
  return option >= 0 && option < kOptions && captions_[size_t(option)] == kHiddenCaption;
}

int UIBattleMsgOptionWnd::OptionOfRow(int row) const {
  if (row < 0) return -1;
  // Counts listed options down to zero: with first_ 10 and row 5, options 0 to 14 use up the 15,
  // option 15 is skipped when hidden, and 16 is returned.
  int wanted = first_ + row;
  for (int option = 0; option < kOptions; ++option) {
    if (IsHidden(option)) continue;
    if (wanted-- == 0) return option;
  }
  return -1;
}

int UIBattleMsgOptionWnd::HitTest(int x, int y) const {
  // The list starts at y 17, so y 17 to 36 is row 0 and y 37 begins row 1.
  if (x < 0 || y <= 16 || y >= visibleRows_ * kRowHeight + 17) return -1;
  return OptionOfRow((y - 17) / kRowHeight);
}

void UIBattleMsgOptionWnd::UpdateScrollBar() {
  // The range counts every option, the unlisted one too: the last position
  // leaves an empty row at the end.
  const int n = kOptions;
  // With 11 visible rows the 22 options scroll and first_ may run from 0 to 11.
  scrolling_ = n > visibleRows_;
  if (scrolling_) {
    if (scroll_) scroll_->SetRange(n - visibleRows_, visibleRows_, n);
    first_ = std::clamp(first_, 0, n - visibleRows_);
  } else {
    first_ = 0;
    if (scroll_) scroll_->SetRange(0, visibleRows_, n);
  }
  if (scroll_) {
    scroll_->SetPos(first_);
    scroll_->Invalidate();
  }
}

void UIBattleMsgOptionWnd::ScrollTo(int first) {
  // The lower bound of 0 keeps the clamp valid when all options fit.
  const int most = std::max(0, kOptions - visibleRows_);
  first_ = std::clamp(first, 0, most);
  if (scroll_) {
    scroll_->SetPos(first_);
    scroll_->Invalidate();
  }
  Invalidate();
}

script::SUB_CHAT_TAB* UIBattleMsgOptionWnd::Record(int tab, int list) {
  // Looked up anew at each use instead of keeping a pointer, so a tab that has left its list gives
  // null and not a dangling record.
  script::SubChatTabList& tabs = list == 1 ? services_.DockedTabs() : services_.SplitTabs();
  auto it = tabs.find(tab);
  return it == tabs.end() ? nullptr : &it->second;
}

void UIBattleMsgOptionWnd::Bind(int tab, int list) {
  // A tab without a record leaves the window as it was; an unnamed one binds
  // like any other, so the flags shown are the ones its clicks write.
  script::SUB_CHAT_TAB* record = Record(tab, list);
  if (!record) return UpdateScrollBar();
  tab_ = tab;
  list_ = list;
  // The window draws from this copy, so later changes to the flags must go to both the copy and
  // the record.
  std::copy(std::begin(record->options), std::end(record->options), flags_.begin());
  // The unlisted option counts too: the box stays off while that flag is 0, even if all rows shown
  // are on.
  allOn_ = std::all_of(flags_.begin(), flags_.end(), [](uint8_t f) { return f != 0; });
  if (allBox_) allBox_->SetCheckQuiet(allOn_ ? 1 : 0);
  caption_ = record->name + MsgText(1777);
  UpdateScrollBar();
  Invalidate();
}

void UIBattleMsgOptionWnd::OnDraw() {
  const int w = width_, h = height_;
  ClearDC(ui_art::kKeyColour);
  DrawTitleBar(true, caption_);
  DrawBodyBack(17, w);
  if (const CBitmapRes* left = ui_art::Bitmap(*this, kBasicArt + "itemwin_left.bmp"))
    for (int y = 19; y < h - 38; y += 8) DrawBitmap(0, y, left, false);
  if (const CBitmapRes* right = ui_art::Bitmap(*this, kBasicArt + "itemwin_right.bmp"))
    for (int y = 17; y < h - 38; y += 8) DrawBitmap(w - right->GetWidth(), y, right, false);
  FillRect(18, 17, 1, h - 21, ui_art::ColorChip(*this, 14, 6));
  DrawButtonBar(0);
  for (int k = 0; k < visibleRows_; ++k) {
    const int option = OptionOfRow(k);
    // No option for this row means none for the rows below it either.
    if (option < 0) break;
    const int y = 22 + kRowHeight * k;
    if (option == hovered_) {
      FillRect(25, y - 3, w - 40, 20, ui_art::ColorChip(*this, 6, 2));
      // The white fill is one pixel smaller on each side, which leaves the first fill visible as a
      // frame.
      FillRect(26, y - 2, w - 42, 18, 0xFFFFFF);
    }
    const char* icon = flags_[size_t(option)] ? "grp_online.bmp" : "grp_offline.bmp";
    if (const CBitmapRes* art = ui_art::Bitmap(*this, kBasicArt + icon)) DrawBitmap(27, y, art, true);
    DrawText(50, y, captions_[size_t(option)], 0, 0, 12, 0, false, false);
  }
}

void UIBattleMsgOptionWnd::OnMouseHover(int x, int y) {
  const int hit = HitTest(x, y);
  // Redraws only when the pointer reaches another option, not on each movement.
  if (hit != hovered_) {
    hovered_ = hit;
    Invalidate();
  }
}

void UIBattleMsgOptionWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  // Moves the highlight first, so the clicked row is the marked one even without a hover before
  // it.
  OnMouseHover(x, y);
  const int option = HitTest(x, y);
  if (option < 0) return;
  flags_[size_t(option)] = flags_[size_t(option)] ? 0 : 1;
  // When the tab has no record the click changes just the window's copy.
  if (script::SUB_CHAT_TAB* record = Record(tab_, list_)) record->options[option] = flags_[size_t(option)];
  allOn_ = std::all_of(flags_.begin(), flags_.end(), [](uint8_t f) { return f != 0; });
  if (allBox_) allBox_->SetCheckQuiet(allOn_ ? 1 : 0);
  Invalidate();
}

void UIBattleMsgOptionWnd::OnLBtnDblClk(int x, int y) {
  // A double click on the list does nothing more, so its second press does not toggle again; on
  // the title strip it acts as a plain press.
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIBattleMsgOptionWnd::OnWheel(int delta) {
  if (!scrolling_) return;
  // Three rows at a time, but less than a full page in a small window, so one row stays in sight.
  const int step = std::min(3, visibleRows_ - 1);
  SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? step : -step);
}

intptr_t UIBattleMsgOptionWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      switch (int(a1)) {
        case kShowTab: {
          // A non-zero a3 means the docked list. In a4, mode 1 never binds another tab, and mode 2
          // rereads the tab even when it is already shown.
          const int tab = int(a2), list = a3 != 0 ? 1 : 0, mode = int(a4);
          const bool same = tab == tab_ && list == list_;
          // Its options button, or its deletion, closes the window on the tab
          // shown; a selection or a rename reads that tab again. A deletion
          // leaves the window alone when it shows another tab.
          if (same && mode != 2) {
            if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
            return 0;
          }
          if (!same && mode == 1) return 0;
          Bind(tab, list);
          return 0;
        }
        case kAllOn: {
          // Fills all 22 flags, the unlisted one included, in the copy and in the record.
          const uint8_t state = a2 ? 1 : 0;
          flags_.fill(state);
          allOn_ = state != 0;
          if (script::SUB_CHAT_TAB* record = Record(tab_, list_)) std::fill(std::begin(record->options), std::end(record->options), state);
          Invalidate();
          return 0;
        }
        case kClose:
          if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
          return 0;
        default:
          return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
      }
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown: {
      // A page keeps one row of the last; the answer is how far the list moved.
      const int old = first_;
      const int step = message == WindowMsg::ScrollBy ? int(a1)
                       : message == WindowMsg::ScrollUp ? -(visibleRows_ - 1)
                                                        : visibleRows_ - 1;
      // ScrollTo clamps, so the answer can be less than the step: from 10 with 11 rows a page of
      // 10 aims at 20, stops at 11 and returns 1.
      if (step != 0) ScrollTo(first_ + step);
      return first_ - old;
    }
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}
