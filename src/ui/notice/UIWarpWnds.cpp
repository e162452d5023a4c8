/*
 * Implements a list window of warp destinations and a menu of text rows over a translucent
 * rectangle. The list window turns each destination name it is sent into a readable row and closes
 * on its button. The menu grows with its entries, remembers the row under the pointer and sends
 * itself that row's command on a click. Its fill rectangle is kept separately and has to follow
 * the window's position and size.
 */
#include "ui/notice/UIWarpWnds.h"

#include <algorithm>

#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIListBox.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

// ---- the warp list ----

void UIShowWarpWnd::OnCreate(int width, int height) {
  list_ = NewChild<UIListBox>();
  list_->b0 = list_->b1 = list_->b2 = 240;
  // The minimum sizes keep the list usable in a very small window; a 280 by 120 window gets a list
  // of 256 by 70.
  list_->CreateList(12, 20, std::max(20, width - 24), std::max(30, height - 50), 0);
  list_->selected = -1;
  AddChild(list_);
  AddStemButton(*this, kClose, "btn_close")->Move(width - 46, height - 24);
  firstDefaultId = 179;
}

void UIShowWarpWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

intptr_t UIShowWarpWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      // The event is recorded before it is acted on, since closing may destroy this window.
      RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      if (a1 == kClose)
        if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
      return 0;
    case WindowMsg::LineUp:
    case WindowMsg::LineDown:
      return list_ ? list_->SendMsg(sender, message, a1, a2, a3, a4) : 0;
    case WindowMsg::AddDestination: {
      const char* raw = reinterpret_cast<const char*>(a1);
      if (!raw || !list_) return 0;
      const std::string name(raw);
      std::string row;
      if (name == "Random") {
        row = MsgText(212);
      } else if (name == "cancel") {
        row = MsgText(218);
      } else {
        // The map's display name, by its ".rsw" name.
        std::string rsw = name.size() >= 3 ? name.substr(0, name.size() - 3) + "rsw" : name;
        const ui::WindowContext* context = Context();
        // Maps are looked up by their ".rsw" name, so "town.gat" becomes "town.rsw"; names under
        // three characters are looked up unchanged. When no display name is found, the row shows
        // the name as it was sent.
        row = context ? context->state.GetMapDisplayName(rsw) : std::string();
        if (row.empty()) row = name;
      }
      list_->AddItem(row);
      Invalidate();
      return 0;
    }
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---- the translucent menu ----

void UITransMenuWnd::OnCreate(int width, int height) { fill_ = {x_, y_, width, height, 0x66000000}; }

void UITransMenuWnd::Move(int x, int y) {
  UIFrameWnd::Move(x, y);
  // The position is read back after the base call, so the fill matches whatever position the base
  // class settled on.
  fill_.x = x_, fill_.y = y_;
}

void UITransMenuWnd::Resize(int width, int height) {
  UIFrameWnd::Resize(width, height);
  fill_.width = width, fill_.height = height;
}

bool UITransMenuWnd::GetFillRect(WindowFillRect* out) {
  if (out) *out = fill_;
  return true;
}

int UITransMenuWnd::RowAt(int y) const {
  const int n = int(entries_.size());
  if (n == 0 || y < margin_ || y > margin_ + n * (margin_ / 2 + fontSize_)) return -1;
  // AddEntry makes the window 14 * n + 10 high, so a row comes out as 14. With three rows, y 20
  // gives (20 - 5) / 14 = 1, and y 47 gives 3, which is past the last row and returns -1.
  const int row = (height_ - 2 * margin_) / n;
  if (row <= 0) return -1;
  const int at = (y - margin_) / row;
  return at < n ? at : -1;
}

void UITransMenuWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  const int n = int(entries_.size());
  if (n == 0) return;
  const int row = (height_ - 2 * margin_) / n;
  for (int i = 0; i < n; ++i) {
    const Entry& e = entries_[size_t(i)];
    uint32_t colour = e.enabled ? 0xFFFFFF : 0x646464;
    if (i == hovered_) {
      // The strip starts two pixels above the row's text and ends where the next row's strip would
      // begin. For i = 1 it covers 19 to 35, with the text at 21.
      FillRect(0, (margin_ / 2) * (i - 1) + row * i + margin_, width_, row + margin_ / 2, 0xC8C8C8);
      colour = 0x282828;
    }
    DrawText(margin_, margin_ + i * (row + margin_ / 2), e.text, 0, 0, fontSize_, colour, false, false);
  }
}

void UITransMenuWnd::OnMouseMove(int, int y) {
  const int before = hovered_;
  hovered_ = RowAt(y);
  if (hovered_ != before && hovered_ != -1) Invalidate();
}

void UITransMenuWnd::OnLBtnDown(int, int) {
  // The click uses the row found by the last mouse move and not its own position. The size test is
  // needed because ClearEntries leaves hovered_ as it was.
  if (hovered_ >= 0 && size_t(hovered_) < entries_.size() && entries_[size_t(hovered_)].enabled)
    SendMsg(this, WindowMsg::MenuCommand, entries_[size_t(hovered_)].command);
}

intptr_t UITransMenuWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  if (message == WindowMsg::MenuCommand) return 0;
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UITransMenuWnd::AddEntry(const std::string& text, int32_t command, bool enabled) {
  // A longer text is dropped without notice, which keeps to the limit stated at Entry::text.
  if (text.size() > 23) return;
  entries_.push_back({text, command, enabled});
  int widest = 0;
  for (const Entry& e : entries_) widest = std::max(widest, GetTextWidth(e.text, 0, 0, fontSize_, false, false));
  const int n = int(entries_.size());
  // The size is worked out from all entries each time: three entries with a widest text of 60 give
  // 65 by 52. Resize also updates fill_.
  Resize(margin_ + widest, n * (margin_ / 2 + fontSize_) + 2 * margin_);
}

void UITransMenuWnd::SetEntryEnabled(int32_t command, bool enabled) {
  for (Entry& e : entries_)
    if (e.command == command) e.enabled = enabled;
}

void RegisterWarpWindows(WindowRegistry& registry) {
  registry.RegisterClass("UIShowWarpWnd", [](int) -> UIWindow* { return new UIShowWarpWnd(); });
  registry.RegisterClass("UITransMenuWnd", [](int) -> UIWindow* { return new UITransMenuWnd(); });
}
