/*
 * Shows the commands of the chosen tab in two columns and runs the one that is clicked. The
 * entries are not stored: drawing, hit tests and scrolling ask the facts object for the current
 * tab's list each time, so a switch's icon follows its present value at the next draw. An entry's
 * index is twice its row plus its column, and the first visible row links the scroll bar, the hit
 * test and the drawing. Scroll messages change that row, and UpdateScrollBar then brings it back
 * into range.
 */
#include "ui/commands/UICommandListWnd.h"

#include <algorithm>

#include "resource/BitmapRes.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr int kGraphicsSettings = 305;

}  // namespace

void UICommandListWnd::OnCreate(int width, int height) {
  tabs_ = NewChild<UITab>();
  tabs_->tabCount = 2;
  tabs_->artKind = 1;
  tabs_->Create(20, 89);
  tabs_->Move(0, 17);
  AddChild(tabs_);
  tabs_->SendMsg(this, WindowMsg::Select, 0);
  scroll_ = NewChild<UIScrollBar>();
  scroll_->Create(width - 15, 14, 1, height - 38);
  AddChild(scroll_);
  MakeBaseButton();
  MakeCloseButton("Alt+Y");
  // Must be known before UpdateScrollBar, which derives the range from it. A height of 238 gives
  // 200 / 20 = 10 rows; at least one row is kept.
  visibleRows_ = std::max(1, (height - 38) / kRowHeight);
  UpdateScrollBar();
}

// Fits the bar and the first row to the current list. 25 entries need 13 rows; with 10 visible the
// range is 3 and firstRow_ is held to 0..3. When everything fits, firstRow_ returns to 0.
void UICommandListWnd::UpdateScrollBar() {
  const int count = static_cast<int>(Shown().size());
  const int rows = (count + 1) / 2;
  const int range = std::max(0, rows - visibleRows_);
  scrollable_ = range > 0 ? 1 : 0;
  if (!scroll_) return;
  if (scrollable_) {
    scroll_->SetRange(range, visibleRows_, rows);
    firstRow_ = std::clamp(firstRow_, 0, rows - visibleRows_);
    scroll_->SetPos(firstRow_);
  } else {
    firstRow_ = 0;
    scroll_->SetRange(0, visibleRows_, rows);
  }
  scroll_->Invalidate();
}

int UICommandListWnd::HitEntry(int x, int y) {
  if (x < 0 || y < kTop || y >= kRowHeight * visibleRows_ + kTop) return -1;
  // The column is capped because an odd width leaves a pixel over: at width 281 a half is 140, and
  // x = 280 would give column 2. The inner max avoids a division by zero.
  const int column = std::min(x / std::max(1, GetWidth() / 2), kColumns - 1);
  const int row = (y - kTop) / kRowHeight;
  // With firstRow_ 2, a point in the third visible row and the right column is entry 2 * (2 + 2) +
  // 1 = 9. The last row may have no right entry, hence the size check that follows.
  const int entry = 2 * (firstRow_ + row) + column;
  return entry < static_cast<int>(Shown().size()) ? entry : -1;
}

void UICommandListWnd::SetHot(int entry) {
  // Hovering calls this again and again, so a redraw is asked for only when the entry changes.
  if (entry == hot_) return;
  hot_ = entry;
  Invalidate();
}

void UICommandListWnd::OnDraw() {
  const int w = GetWidth(), h = GetHeight();
  DrawTitleBar(false, std::string());
  FillRect(0, 17, w, h - 17, ui_art::ColorChip(*this, 2, 2));
  const CBitmapRes* left = ui_art::Bitmap(*this, ui_art::Basic("itemwin_left.bmp"));
  const CBitmapRes* right = ui_art::Bitmap(*this, ui_art::Basic("itemwin_right.bmp"));
  // Adding 7 rounds up, so the 8-pixel strips cover the whole height: 196 pixels take 25 strips.
  for (int i = 0; i < (h - 42 + 7) / 8; ++i)
    if (left) DrawBitmap(0, 19 + 8 * i, left, false);
  for (int i = 0; i < (h - 38 + 7) / 8; ++i)
    if (right) DrawBitmap(w - right->GetWidth(), 17 + 8 * i, right, false);
  FillRect(18, 17, 1, h - 21, ui_art::ColorChip(*this, 14, 6));
  DrawButtonBar(0, w);
  const char* title = Context() && Context()->text.LanguageType() == 12 ? "Lista de Comandos" : "Command List";
  DrawTextShadowed(17, 2, title, -1, 0xFFFFFF, 0x000000, 0, 12, false);
  const std::vector<ui::CommandListEntry> entries = Shown();
  const int cell = (w - 40) / 2;
  // n counts visible cells from left to right, then down: n = 5 is row 2, right column.
  for (int n = 0; n < 2 * visibleRows_; ++n) {
    const int index = 2 * firstRow_ + n;
    if (index >= static_cast<int>(entries.size())) break;
    const int r = n / 2, c = n % 2;
    if (index == hot_) {
      FillRect(25 + c * cell, 19 + 20 * r, cell, 20, ui_art::ColorChip(*this, 6, 2));
      // The white area is one pixel smaller on each side, which leaves the first fill as a thin
      // frame.
      FillRect(26 + c * cell, 20 + 20 * r, cell - 2, 18, 0xFFFFFF);
    }
    const ui::CommandListEntry& e = entries[size_t(index)];
    if (tab_ == 0) {
      DrawText(50 + c * cell, 22 + 20 * r, e.name, -1, 0, 12, 0x000000, false, false);
      if (const CBitmapRes* icon =
              ui_art::Bitmap(*this, ui_art::Basic(e.value != 0 ? "grp_online.bmp" : "grp_offline.bmp")))
        DrawBitmap(27 + c * cell, 22 + 20 * r, icon, true);
    } else {
      DrawText(40 + c * cell, 22 + 20 * r, e.name, -1, 0, 12, 0x000000, false, false);
    }
  }
}

void UICommandListWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const int entry = HitEntry(x, y);
  SetHot(entry);
  // Stops before the list is indexed, since -1 would become a huge size_t.
  if (entry < 0) return;
  const std::vector<ui::CommandListEntry> entries = Shown();
  if (const ui::WindowContext* c = Context()) c->mode.SendModeMsg(GameModeMsg::SlashCommand, entries[size_t(entry)].id);
  Invalidate();
  // The command may have changed a setting that window 305 shows, so that window is told to
  // refresh if it exists.
  if (UIWindowMgr* m = Manager())
    if (UIWindow* settings = m->GetWindow(kGraphicsSettings)) settings->SendMsg(this, WindowMsg::Refresh);
}

// In the title area a double click counts as a normal press. Over the list it is ignored, so the
// second click of a quick pair does not run the command again.
void UICommandListWnd::OnLBtnDblClk(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UICommandListWnd::OnMouseHover(int x, int y) {
  const int entry = HitEntry(x, y);
  SetHot(entry);
  if (entry < 0) return;
  ui_art::SetCursor(*this, 2);
  const std::vector<ui::CommandListEntry> entries = Shown();
  const ui::CommandListEntry& e = entries[size_t(entry)];
  // The present value goes along only for command 106 on the first tab; the other help texts are
  // asked for with -1.
  const int32_t value = tab_ == 0 && e.id == kHelpCommand ? e.value : -1;
  const std::string help = facts_ ? facts_->HelpText(e.name, value) : std::string();
  if (help.empty()) return;
  int sx = 0, sy = 0;
  GetAbsolutePos(&sx, &sy);
  // The integer divisions snap the balloon to 20-pixel steps, so it does not follow every small
  // move. x = 100 and x = 115 both give an offset of (3 + 2) * 20 = 100.
  if (const ui::WindowContext* c = Context())
    c->mode.ShowBalloonText(help, sx + ((x - 40) / 20 + 2) * 20, sy + ((y - 17) / 20) * 20 + 1, -1, false, false);
}

void UICommandListWnd::OnWheel(int delta) {
  if (!scrollable_) return;
  // At most three rows a notch, and always fewer than a page, so a row already seen stays in view.
  const int n = std::min(visibleRows_ - 1, 3);
  SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? n : -n);
}

intptr_t UICommandListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      if (a1 == 196)
        if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
      return 0;
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown: {
      // The result is the distance really moved, after UpdateScrollBar has limited it. From row 2
      // with a last row of 3, a step of 3 returns 1. The up and down messages move a page less one
      // row.
      const int before = firstRow_;
      if (message == WindowMsg::ScrollBy)
        firstRow_ += static_cast<int>(a1);
      else if (message == WindowMsg::ScrollUp)
        firstRow_ -= visibleRows_ - 1;
      else firstRow_ += visibleRows_ - 1;
      if (firstRow_ != before) {
        UpdateScrollBar();
        Invalidate();
      }
      return firstRow_ - before;
    }
    case WindowMsg::TabChanged:
      // The new tab's list is drawn with the hot entry and the scroll as they were.
      tab_ = static_cast<int>(a1);
      Invalidate();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void RegisterCommandListWindow(WindowRegistry& registry, ui::CommandListFacts* facts) {
  // The factory captures the pointer and hands it to each window it makes, so facts must outlive
  // both the registration and those windows.
  registry.RegisterClass("UICommandListWnd", [facts](int) { return new UICommandListWnd(facts); });
}
