/*
 * Gives shop lists their shared one-column behaviour on top of UIItemBaseWnd, whose entries_ and
 * rows_ it fills and sets. A Rebuild message runs the derived Refill, for which FillFrom copies in
 * a client list; a Layout message sizes the window through StepTo before moving it. A press
 * becomes a position in entries_, kept in selected_.
 */
#include "ui/items/UIGoodsListWnd.h"

#include <algorithm>
#include <cstdio>

#include "shell/GameModeMsg.h"
#include "state/items/ItemListRecord.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/items/UINpcTradeWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"

// Division truncates toward zero, so 249 to 311 all give 280; 248 and below give 248, 312 and
// above give 312.
int UIGoodsListWnd::StepWidth(int width) { return 280 + (std::clamp(width, 232, 320) - 280) / kCell * kCell; }

// Rounds down to a whole step: 200 gives 120 + 32 * 2 = 184, and the top clamp of 336 gives 312.
int UIGoodsListWnd::StepHeight(int height) { return 120 + kCell * ((std::clamp(height, 120, 336) - 120) / kCell); }

std::string UIGoodsListWnd::PriceText(const ITEM_INSTANCE& item, const std::string& mark) {
  if (item.price == item.secondPrice) return " " + ui::npc_trade::Comma(item.secondPrice) + " " + mark;
  return " " + std::to_string(item.price) + " -> " + ui::npc_trade::Comma(item.secondPrice) + " " + mark;
}

// Resize comes first because PlaceGripAndBar reads width_ and height_; UpdateScroll comes last
// because it needs the new rows_. A height of 200 with 58 below gives 184 and three rows.
bool UIGoodsListWnd::StepResize(int width, int height, int below) {
  const int w = StepWidth(width), h = StepHeight(height);
  if (w == width_ && h == height_) return false;
  Resize(w, h);
  columns_ = 1;
  rows_ = (h - below) / kCell;
  PlaceGripAndBar(h - below);
  if (scrollBar_) scrollBar_->Move(w - 15, 14);
  UpdateScroll();
  return true;
}

void UIGoodsListWnd::DrawPicksFrame() {
  // Passing height_ as the slot bottom leaves the base no slot backs to draw. The loop below draws
  // them over the panel: at height 184 the panel covers four rows, the backs three.
  DrawOneColumnFrame(38, height_, 2, false);
  FillRect(40, 17, width_ - 50, kCell * ((height_ - 38) / kCell), ui_art::ColorChip(*this, 2, 2));
  for (int r = 0; r < (height_ - 58) / kCell; ++r) DrawItemSlotBack(40, 17 + kCell * r);
}

void UIGoodsListWnd::FillFrom(const state::ItemListRecord& list) {
  entries_.clear();
  for (const ITEM_INSTANCE& item : list)
    if (item.index != 0) entries_.push_back(item);
  Invalidate();
  // The new list may be shorter, so the first row has to be brought back into range.
  UpdateScroll();
}

// A press on the title bar also clears the selection, since IndexAtPoint gives -1 above the rows.
bool UIGoodsListWnd::PressRow(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
  SelectAt(x, y);
  const ui::WindowContext* context = Context();
  return !(context && context->replay.IsPlayingBack());
}

ITEM_INSTANCE UIGoodsListWnd::SelectAt(int x, int y) {
  const int at = IndexAtPoint(x, y);
  if (at != selected_) {
    selected_ = at;
    Invalidate();
  }
  return ItemAt(selected_);
}

UIStaticText* UIGoodsListWnd::AddTitle(int width, const char* text) {
  auto* label = NewChild<UIStaticText>();
  label->Create(width, 15);
  label->SetText(text ? text : "", false);
  label->shadow = 1;  // a white copy one pixel down and right lifts it off the title bar
  label->Move(16, 2);
  AddChild(label);
  return label;
}

void UIGoodsListWnd::SayMessages(const std::vector<int>& messages, int sameItemMessage, int32_t limit) {
  UIWindowMgr* m = Manager();
  for (int message : messages) {
    const char* raw = MsgText(message);
    std::string text = raw ? raw : "";
    if (message == sameItemMessage) {
      char buffer[256];
      std::snprintf(buffer, sizeof buffer, text.c_str(), limit);
      text = buffer;
    }
    // The chat comes up, then gets the line.
    if (m) {
      m->SendMsg(WindowMgrMsg::RaiseChat);
      m->ChatLine(text.c_str(), kErrorColour);
    }
  }
}

void UIGoodsListWnd::RefreshOther(int id) {
  if (UIWindowMgr* m = Manager())
    if (UIWindow* other = m->GetWindow(id)) other->SendMsg(this, WindowMsg::Rebuild);
}

void UIGoodsListWnd::EndDrag() {
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

// Both cases must be taken here: the base swallows Rebuild and, for Layout, only moves the window.
intptr_t UIGoodsListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  switch (message) {
    case WindowMsg::Rebuild:
      Refill();
      return 0;
    case WindowMsg::Layout:
      if (!TakeLayout(a1)) return 0;
      StepTo(layout_->Get("W"), layout_->Get("H"));
      Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    default:
      return UIItemBaseWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}
