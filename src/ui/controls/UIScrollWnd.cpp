// The scrolling window.
#include "ui/controls/UIScrollWnd.h"

#include <algorithm>
#include <vector>

#include "3dlib/text/DC.h"

UIScrollWnd::UIScrollWnd(int width, int height) : UIWindow(false) {
  UIWindow::Resize(width, height);
  UIScrollWnd::OnCreate(width, height);
}

UIScrollWnd::~UIScrollWnd() {
  for (UIScrollBar** bar : {&hBar_, &vBar_}) {
    if (!*bar) continue;
    // Taken out of the child list before it is destroyed, so the base class does not meet a dead
    // bar.
    RemoveContent(*bar, false);
    DestroyWindow(*bar);
    *bar = nullptr;
  }
  positions_.clear();
}

void UIScrollWnd::OnCreate(int width, int height) {
  hBar_ = new UIScrollBar();
  // The bars stop short of the corner where they would cross. They get no entry in positions_, so
  // they neither scroll nor count as content.
  hBar_->Create(0, height - hBarHeight_, 0, width - vBarWidth_);
  AddChild(hBar_);
  vBar_ = new UIScrollBar();
  vBar_->Create(width - vBarWidth_, 0, 1, height - hBarHeight_);
  AddChild(vBar_);
}

void UIScrollWnd::Resize(int width, int height) {
  UIWindow::Resize(width, height);
  if (vBar_) {
    vBar_->Resize(vBarWidth_, height - hBarHeight_);
    vBar_->Move(width - vBarWidth_, 0);
  }
  if (hBar_) {
    hBar_->Resize(width - vBarWidth_, hBarHeight_);
    hBar_->Move(0, height - hBarHeight_);
  }
  UpdateScrollBars();
}

void UIScrollWnd::UpdateScrollBars() {
  if (!hBar_ || !vBar_) return;
  int32_t a = 0, b = 0;
  // positions_ holds the unscrolled places, so the extent does not change with the scroll offset.
  // Hidden children do not count.
  for (const auto& [child, place] : positions_) {
    if (child->IsShown() != true) continue;
    a = std::max(a, place.first + child->GetWidth());
    b = std::max(b, place.second + child->GetHeight());
  }
  viewWidth_ = width_;
  viewHeight_ = height_;
  hNeeded_ = vNeeded_ = 0;
  // Take a 200 x 100 window, 13-pixel bars and content of 195 x 150. The width fits at first, but
  // the vertical bar cuts the view to 187, so the second test adds the horizontal bar and the view
  // height drops to 87. The ranges become 8 and 63.
  if (a > width_) hNeeded_ = 1, viewHeight_ = height_ - hBarHeight_;
  if (b > height_) vNeeded_ = 1, viewWidth_ = width_ - vBarWidth_;
  // One bar narrows the view for the other.
  if (!hNeeded_ && a > viewWidth_) hNeeded_ = 1, viewHeight_ = height_ - hBarHeight_;
  if (!vNeeded_ && b > viewHeight_) vNeeded_ = 1, viewWidth_ = width_ - vBarWidth_;
  // Never smaller than the view, so the range cannot go negative, and an axis without a bar gets a
  // scroll limit of 0 in SendMsg.
  contentWidth_ = std::max(a, viewWidth_);
  contentHeight_ = std::max(b, viewHeight_);
  if (hNeeded_) {
    hBar_->Resize(viewWidth_, hBarHeight_);
    hBar_->SetRange(contentWidth_ - viewWidth_, viewWidth_, contentWidth_);
    scrollX_ = std::max(0, std::min(scrollX_, contentWidth_ - viewWidth_));
    hBar_->SetPos(scrollX_);
    hBar_->Invalidate();
  }
  if (vNeeded_) {
    vBar_->Resize(vBarWidth_, viewHeight_);
    vBar_->SetRange(contentHeight_ - viewHeight_, viewHeight_, contentHeight_);
    scrollY_ = std::max(0, std::min(scrollY_, contentHeight_ - viewHeight_));
    vBar_->SetPos(scrollY_);
    vBar_->Invalidate();
  }
  // Without a bar the user could not bring shifted content back, so the offset returns to the
  // start.
  if (!hNeeded_) scrollX_ = 0;
  if (!vNeeded_) scrollY_ = 0;
  hBar_->SetShow(hNeeded_ != 0);
  vBar_->SetShow(vNeeded_ != 0);
}

intptr_t UIScrollWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  // The scroll messages, ScrollBy to ScrollRight.
  if (MsgNumber(message) < MsgNumber(WindowMsg::ScrollBy) || MsgNumber(message) > MsgNumber(WindowMsg::ScrollRight))
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  const bool vertical =
      message == WindowMsg::ScrollBy || message == WindowMsg::ScrollUp || message == WindowMsg::ScrollDown;
  int32_t change = 0;
  switch (message) {
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollHorizontallyBy:
      change = static_cast<int32_t>(a1);
      break;
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollLeft:
      change = -1;
      break;
    default: change = 1; break;
  }
  int32_t& position = vertical ? scrollY_ : scrollX_;
  const int32_t limit = vertical ? contentHeight_ - viewHeight_ : contentWidth_ - viewWidth_;
  const int32_t old = position;
  // Added in 64 bits so that a huge request cannot wrap before it is limited. At position 60 with
  // limit 63, a request for 10 stops at 63 and the method returns 3, the figure a dragged bar adds
  // to its dragDone.
  int64_t wanted = int64_t(old) + change;
  if (wanted < 0) wanted = 0;
  if (wanted > limit) wanted = limit;
  position = static_cast<int32_t>(wanted);
  if (UIScrollBar* bar = vertical ? vBar_ : hBar_) {
    bar->SetPos(position);
    bar->Invalidate();
  }
  Invalidate();
  return position - old;
}

void UIScrollWnd::OnWheel(int delta) {
  if (!vNeeded_) return;
  SendMsg(vBar_, WindowMsg::ScrollBy, delta < 0 ? 3 : -3);
}

void UIScrollWnd::SetContents(UIWindow* window) {
  // The bars are taken out and added again behind the new window, because Render follows the child
  // order and they must be painted over the content.
  for (UIScrollBar* bar : {hBar_, vBar_})
    if (bar) RemoveContent(bar, false);
  AddChild(window);
  if (hBar_) AddChild(hBar_);
  if (vBar_) AddChild(vBar_);
  for (UIWindow* child : children_)
    if (!IsBar(child)) positions_[child] = {child->GetX(), child->GetY()};
  UpdateScrollBars();
}

void UIScrollWnd::MoveContent(UIWindow* child, int x, int y) {
  if (!child) return;
  child->Move(x, y);
  // The place is stored without the scroll offset; Render subtracts that when it moves the child.
  positions_[child] = {x, y};
  UpdateScrollBars();
}

void UIScrollWnd::RemoveContent(UIWindow* window, bool deleteIt) {
  // Forgotten before the child can be deleted, since Render and UpdateScrollBars call through the
  // keys of positions_.
  positions_.erase(window);
  RemoveChild(window, deleteIt);
}

void UIScrollWnd::ClearContents() {
  scrollX_ = scrollY_ = 0;
  positions_.clear();
  // The bars are children too and go with the rest, so their pointers must be cleared. Until
  // SetBars supplies new ones, UpdateScrollBars does nothing.
  DeleteAllChildren();
  hBar_ = vBar_ = nullptr;
}

void UIScrollWnd::SetBars(UIScrollBar* horizontal, UIScrollBar* vertical) {
  hBar_ = horizontal;
  vBar_ = vertical;
  if (hBar_) AddChild(hBar_);
  if (vBar_) AddChild(vBar_);
}

bool UIScrollWnd::Render(bool force) {
  // Scrolling takes effect here: SendMsg changes just the offsets, and the children are moved
  // before anything is painted.
  for (const auto& [child, place] : positions_) child->Move(place.first - scrollX_, place.second - scrollY_);
  bool drawn = force;
  if (dirty_) {
    OnDraw();
    dirty_ = 0;
    drawn = true;
  }
  bool changed = false;
  // Loops over a copy, so a child that alters the child list while it renders cannot upset the
  // loop.
  const std::vector<UIWindow*> children = children_;
  for (UIWindow* child : children) {
    if (IsBar(child)) {
      // The window's own redraw has painted over its surface, so the bars and the content are then
      // told to draw again as well.
      if (child->IsShown()) changed |= child->Render(drawn);
      continue;
    }
    if (!child->IsShown()) continue;
    const int cx = child->GetX(), cy = child->GetY(), cw = child->GetWidth(), ch = child->GetHeight();
    if (cx + cw <= 0 || cx >= width_ || cy + ch <= 0 || cy >= height_) continue;
    changed |= RenderChildClipped(child, drawn);
  }
  if (parent_ && !parent_->HasRenderPrimitives() && (drawn || changed)) {
    if (surface_ && parent_->GetSurface()) parent_->GetSurface()->BlendFrom(x_, y_, width_, height_, *surface_);
    return true;
  }
  return false;
}

namespace {

// The visible span of a child along one axis: destination, source and length.
struct Span {
  int destination, source, length;
};

Span ClipSpan(int position, int extent, int window) {
  // A child starting before the window loses its front: position -30, extent 100 and window 200
  // give destination 0, source 30 and length 70. At position 150 the end is cut instead, giving
  // length 50.
  if (position < 0) return {0, -position, position + extent > window ? window : extent + position};
  return {position, 0, position + extent > window ? window - position : extent};
}

}  // namespace

bool UIScrollWnd::RenderChildClipped(UIWindow* child, bool force) {
  // A child that painted nothing new needs no copy, since its earlier pixels are still on this
  // surface.
  if (!child->PaintInPlace(force)) return false;
  const Span x = ClipSpan(child->GetX(), child->GetWidth(), width_);
  const Span y = ClipSpan(child->GetY(), child->GetHeight(), height_);
  if (surface_ && child->GetSurface() && x.length > 0 && y.length > 0)
    surface_->CopyFrom(x.destination, y.destination, x.source, y.source, x.length, y.length, *child->GetSurface());
  return true;
}
