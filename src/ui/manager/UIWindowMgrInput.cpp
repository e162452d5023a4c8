// Mouse routing, focus and capture: once a frame the mouse state goes to
// exactly one window (the captured one, else the one under the cursor).
#include <algorithm>

#include "shell/Mouse.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// The event point of a window: the mouse minus the window's absolute position.
void RelativePoint(const UIWindow* window, int mx, int my, int* x, int* y) {
  // The position is fetched anew on each call, so callers get a correct point even after a handler
  // has moved the window.
  int ax = 0, ay = 0;
  window->GetAbsolutePos(&ax, &ay);
  *x = mx - ax;
  *y = my - ay;
}

// The container counts as inside itself. A null on either side gives false, which FreeBranch
// relies on when no window was hit.
bool IsInside(const UIWindow* window, const UIWindow* container) {
  return window && container && (window == container || window->HasAncestor(container));
}

}  // namespace

// Returns 0 when no window took the mouse, 1 when one did and 2 when the window under the cursor
// is click-through. Capture or an open modal window makes it 1.
int UIWindowMgr::ProcessInput(const CMouse& mouse) {
  // Closed windows wait while a modal loop runs inside a frame.
  if (!modal_) SweepDeleted();
  int result = 0;
  // A dragged party row follows the mouse.
  MoveDragMiniPartyWnd(mouse.x, mouse.y);
  if (capture_) {
    CaptureBranch(mouse, mouse.x, mouse.y);
    result = 1;
  } else {
    result = FreeBranch(mouse);
  }
  // The focused control and its root are redrawn each frame; a root with id 62 is left out.
  if (focus_) {
    focus_->Invalidate();
    UIWindow* root = focus_->GetRootWindow();
    if (root->GetId() != 62) root->Invalidate();
  }
  // Stored after the branches have run, because they compare against the previous frame's position
  // to tell hovering from moving.
  lastMouseX_ = mouse.x;
  lastMouseY_ = mouse.y;
  // While a modal window is up the mouse counts as taken even if it is over nothing.
  if (modal_) result = 1;
  ForEachWindow(true, [&](UIWindow* w) { w->OnMouseOut(mouse.x, mouse.y); });
  // Runs last because the handlers above may have changed focus_.
  SyncTextInput();
  return result;
}

// Feeds the captured window wherever the cursor is. Right-button states are not passed on here.
void UIWindowMgr::CaptureBranch(const CMouse& mouse, int mx, int my) {
  UIWindow* c = capture_;
  // Taken while the window surely exists. Afterwards alive() compares pointers through the serial
  // lookup and does not touch the window itself.
  const uint32_t serial = c->GetSerial();
  // A window destroyed by one of its own handlers gets nothing more.
  auto alive = [&] { return FindWindowBySerial(serial) == c; };
  int x, y;
  auto point = [&] { RelativePoint(c, mx, my, &x, &y); };
  // During a replay, double clicks are delivered only in mode type 0.
  const bool doubleClicks = !IsReplayPlaying() || context_.mode.CurrentModeType() == 0;
  if (mouse.leftState == CMouse::kPressed) {
    UIWindow* root = c->GetRootWindow();
    if (root->IsRaisedOnClick()) BringToTop(root);
    point();
    c->OnLBtnDown(x, y);
    if (!alive()) return;
  }
  // A captured window gets the press before the double click, unlike in FreeBranch, where the
  // double click comes alone. The point is computed again because OnLBtnDown may move the window.
  if (mouse.leftState == CMouse::kDoubleClick && doubleClicks) {
    point();
    c->OnLBtnDown(x, y);
    if (!alive()) return;
    point();
    c->OnLBtnDblClk(x, y);
    if (!alive()) return;
  }
  point();
  c->OnSetCursor(x, y);
  if (!alive()) return;
  point();
  if (mx == lastMouseX_ && my == lastMouseY_)
    c->OnMouseHover(x, y);
  else
    c->OnMouseMove(x, y);
  if (!alive()) return;
  if (mouse.wheel != 0) {
    c->OnWheel(mouse.wheel);
    if (!alive()) return;
  }
  // The release comes last, after the cursor and move calls, so the window has seen the final
  // position when the button goes up.
  if (mouse.leftState == CMouse::kReleased) {
    point();
    c->OnLBtnUp(x, y);
  }
}

// Sends the frame's events to the window under the cursor in a fixed order: double clicks,
// presses, cursor, hover or move, wheel, releases. Then it closes drop-down lists and updates
// hover_.
int UIWindowMgr::FreeBranch(const CMouse& mouse) {
  const int mx = mouse.x, my = mouse.y;
  int result = 0;
  UIWindow* w = HitTestWindows(mx, my);
  // Windows outside the modal one get no clicks or moves. The hit test has already run by now, so
  // enter and leave calls still reach them.
  if (w && modal_ && !IsInside(w, modal_)) w = nullptr;
  // OnBasicKey sends Page Up and Page Down to this root. A press over no window, or over one shut
  // out by the modal window, clears it.
  if (mouse.leftState == CMouse::kPressed) lastClickedRoot_ = w ? w->GetRootWindow() : nullptr;
  if (w) {
    const uint32_t serial = w->GetSerial();
    bool gone = false;
    // Each step runs only while the window still exists.
    auto step = [&](auto&& call) {
      if (gone) return;
      int x, y;
      RelativePoint(w, mx, my, &x, &y);
      call(x, y);
      if (FindWindowBySerial(serial) != w) gone = true;
    };
    // Read before any handler runs, because the window may be gone afterwards.
    result = w->IsClickThrough() ? 2 : 1;
    const bool doubleClicks = !IsReplayPlaying() || context_.mode.CurrentModeType() == 0;
    if (mouse.leftState == CMouse::kDoubleClick && doubleClicks) step([&](int x, int y) { w->OnLBtnDblClk(x, y); });
    if (mouse.rightState == CMouse::kDoubleClick) step([&](int x, int y) { w->OnRBtnDblClk(x, y); });
    if (mouse.leftState == CMouse::kPressed) {
      // Raising the root is a step of its own, so the existence check runs again before the press
      // is delivered.
      step([&](int, int) {
        UIWindow* root = w->GetRootWindow();
        if (root->IsRaisedOnClick()) BringToTop(root);
      });
      step([&](int x, int y) { w->OnLBtnDown(x, y); });
    }
    if (mouse.rightState == CMouse::kPressed) {
      step([&](int, int) {
        UIWindow* root = w->GetRootWindow();
        if (root->IsRaisedOnClick()) BringToTop(root);
      });
      step([&](int x, int y) { w->OnRBtnDown(x, y); });
    }
    step([&](int x, int y) { w->OnSetCursor(x, y); });
    step([&](int x, int y) {
      if (mx == lastMouseX_ && my == lastMouseY_)
        w->OnMouseHover(x, y);
      else
        w->OnMouseMove(x, y);
    });
    if (mouse.wheel != 0) step([&](int, int) { w->OnWheel(mouse.wheel); });
    if (mouse.rightState == CMouse::kReleased) step([&](int x, int y) { w->OnRBtnUp(x, y); });
    if (mouse.leftState == CMouse::kReleased) step([&](int x, int y) { w->OnLBtnUp(x, y); });
    // With w null, the code below treats the window as not hit: a press then closes both drop-down
    // lists and hover_ is left alone.
    if (gone) w = nullptr;
  }
  // A press anywhere else closes the open drop-down lists.
  if (mouse.leftState == CMouse::kPressed) {
    // A list stays open when the press landed on it or on one of its descendants.
    for (int id : {26, 260}) {
      UIWindow* list = GetWindow(id);
      if (list && !IsInside(w, list)) DeleteWindow(id);
    }
  }
  // Windows redrawn every frame.
  for (int id : {277, 10, 184, 139, 127, 37, 259}) {
    // Window 37 is skipped while the skillTreeMode callback is set and returns something other
    // than 0.
    if (id == 37 && skillTreeMode && skillTreeMode() != 0) continue;
    if (UIWindow* window = GetWindow(id)) window->Invalidate();
  }
  if (w) {
    // The window left gets one more move and cursor call with a point relative to itself, so it
    // can notice that the mouse is elsewhere.
    if (hover_ && hover_ != w) {
      int x, y;
      RelativePoint(hover_, mx, my, &x, &y);
      UIWindow* old = hover_;
      const uint32_t serial = old->GetSerial();
      old->OnMouseMove(x, y);
      // OnMouseMove may have destroyed the old window, hence the lookup before the second call.
      if (FindWindowBySerial(serial) == old) old->OnSetCursor(x, y);
    }
    if (FindWindowBySerial(w->GetSerial()) == w) hover_ = w;
  }
  return result;
}

// Searches from the back of windows_, so the last window in the list wins where several overlap.
// It also sends the enter and leave calls, so it is not a pure query.
UIWindow* UIWindowMgr::HitTestWindows(int x, int y) {
  UIWindow* hit = nullptr;
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    UIWindow* found = (*it)->HitTest(x, y);
    // A hidden result does not end the search; windows earlier in the list still get their chance.
    if (found && found->IsShown()) {
      hit = found;
      break;
    }
  }
  // Both serials are updated before any handler runs. Serial 0 stands for no window.
  prevHoverSerial_ = hoverSerial_;
  hoverSerial_ = hit ? hit->GetSerial() : 0;
  if (hit && prevHoverSerial_ == hoverSerial_) return hit;
  // A local copy, so the check at the end still refers to this hit if a handler changes
  // hoverSerial_.
  const uint32_t serial = hoverSerial_;
  if (hit) hit->OnMouseEnter();
  // The window left is found again by its serial: a deleted one gets nothing.
  if (UIWindow* old = FindWindowBySerial(prevHoverSerial_)) old->OnMouseLeave();
  // Either handler may have removed the new window. Its pointer is then only compared, not
  // followed, and the caller is told that nothing was hit.
  if (hit && FindWindowBySerial(serial) != hit) return nullptr;
  return hit;
}

// --- focus ---

void UIWindowMgr::SyncTextInput() {
  context_.keyboard.SetTextInput(focus_ != nullptr);
}

void UIWindowMgr::PlaceComposition() {
  // Without a focus the last place given to the keyboard object is left as it was.
  if (!focus_) return;
  int x = 0, y = 0;
  focus_->GetAbsolutePos(&x, &y);
  context_.keyboard.SetCompositionPlace(x, y, focus_->GetWidth(), focus_->GetHeight() + 6);
}

// The old control is told before focus_ changes and the new one after. Null drops the focus and
// turns text input off. Passing the current control again still runs both handlers.
void UIWindowMgr::MoveFocusTo(UIWindow* control) {
  if (focus_) focus_->OnKillFocus();
  focus_ = control;
  if (focus_) focus_->OnSetFocus();
  SyncTextInput();
  PlaceComposition();
}

void UIWindowMgr::SetFocusEdit(UIWindow* control) { MoveFocusTo(control); }

// Picks among the children of the focused control's parent, from the front or from the back. The
// focused control itself can be the answer; null means there is no parent or no candidate.
UIWindow* UIWindowMgr::FocusEnd(bool first) {
  if (!focus_ || !focus_->GetParent()) return nullptr;
  const std::vector<UIWindow*>& siblings = focus_->GetParent()->GetChildren();
  auto pick = [](auto it, auto end) -> UIWindow* {
    for (; it != end; ++it)
      if ((*it)->CanTakeFocus()) return *it;
    return nullptr;
  };
  return first ? pick(siblings.begin(), siblings.end()) : pick(siblings.rbegin(), siblings.rend());
}

void UIWindowMgr::FocusFirstEdit() {
  if (!focus_) return;
  // When FocusEnd finds nothing it returns null, and the focus is dropped.
  MoveFocusTo(FocusEnd(true));
}

void UIWindowMgr::FocusLastEdit() {
  if (!focus_) return;
  MoveFocusTo(FocusEnd(false));
}

// The neighbours are the parent's to find: a focus that can no longer take
// the focus has none, and the focus then goes.
void UIWindowMgr::FocusNextEdit() {
  if (!focus_) return;
  UIWindow* parent = focus_->GetParent();
  MoveFocusTo(parent ? parent->FindNextFocusableChild(focus_) : nullptr);
}

void UIWindowMgr::FocusPrevEdit() {
  if (!focus_) return;
  UIWindow* parent = focus_->GetParent();
  MoveFocusTo(parent ? parent->FindPrevFocusable(focus_) : nullptr);
}

// A control that cannot take the focus or has no parent counts as last, and IsFirstEdit calls it
// first too. Tab then wraps around instead of looking for neighbours.
bool UIWindowMgr::IsLastEdit(UIWindow* control) const {
  if (!control) return false;
  if (!control->CanTakeFocus() || !control->GetParent()) return true;
  const std::vector<UIWindow*>& siblings = control->GetParent()->GetChildren();
  auto it = std::find(siblings.begin(), siblings.end(), control);
  if (it == siblings.end()) return true;
  // Siblings that cannot take the focus are ignored: an edit followed only by such controls is
  // still the last one.
  return std::none_of(it + 1, siblings.end(), [](UIWindow* w) { return w->CanTakeFocus(); });
}

bool UIWindowMgr::IsFirstEdit(UIWindow* control) const {
  if (!control) return false;
  if (!control->CanTakeFocus() || !control->GetParent()) return true;
  const std::vector<UIWindow*>& siblings = control->GetParent()->GetChildren();
  auto it = std::find(siblings.begin(), siblings.end(), control);
  if (it == siblings.end()) return true;
  // The range ends just before the control, so it does not count against itself.
  return std::none_of(siblings.begin(), it, [](UIWindow* w) { return w->CanTakeFocus(); });
}

// The first control of a shown window, in list order, that can take the
// focus; one parked off its window (at x or y of 0 or below) is passed over.
void UIWindowMgr::RestoreFocus() {
  for (UIWindow* w : windows_) {
    if (!w->IsShown()) continue;
    for (UIWindow* child : w->GetChildren()) {
      if (child->CanTakeFocus() && child->GetX() > 0 && child->GetY() > 0) {
        MoveFocusTo(child);
        return;
      }
    }
  }
}

void UIWindowMgr::NotifyFocusLost() {
  // The control is told, but focus_ stays set, so it remains the keyboard target.
  // MoveFocusTo(nullptr) is the call that really drops it.
  if (focus_) focus_->OnKillFocus();
}

bool UIWindowMgr::IsEditingInWindow() {
  if (!focus_) return false;
  UIWindow* parent = focus_->GetParent();
  // Only the direct parent is compared. Controls sitting directly in the chat window are excluded;
  // the chat input line has its own test in FocusInChatLine.
  return parent && parent != GetWindow(WindowId::Chat) && parent->IsShown();
}

// --- the recent-window list ---

void UIWindowMgr::PushRecentWindow(int id) {
  // Fixed windows stay out of the list, so Escape does not pick them through it.
  if (IsFixedWindow(id)) return;
  // Removing the old entry first keeps an id from appearing twice and moves a reopened window to
  // its new place.
  RemoveRecentWindow(id);
  // Escape works on the front of the list. Id 203 goes to the back, so windows opened before or
  // after it are handled first.
  if (id == 203)
    recent_.push_back(id);
  else
    recent_.push_front(id);
}

bool UIWindowMgr::IsFixedWindow(int id) {
  static constexpr int kFixed[] = {
      0,   1,   2,   3,   4,   6,   7,   9,   14,  15,  16,  17,  18,  20,  21,  22,  23,  24,  26,  28,  29,
      31,  32,  33,  34,  35,  36,  39,  42,  45,  49,  50,  56,  58,  60,  61,  62,  63,  64,  65,  66,  67,
      70,  73,  74,  78,  79,  80,  81,  90,  91,  94,  95,  99,  100, 101, 104, 105, 107, 109, 111, 115, 116,
      123, 124, 127, 128, 130, 131, 133, 136, 137, 138, 144, 154, 156, 158, 159, 160, 161, 164, 175, 176, 177,
      179, 180, 182, 183, 186, 187, 189, 190, 196, 198, 199, 200, 204, 227, 253, 257, 258, 262, 267, 268, 269,
      271, 277, 284, 285, 286, 289, 295, 301, 307, 325, 332, 343, 349, 350, 351, 359, 578};
  // This id depends on the window's state: it is fixed while missing or hidden, and may enter the
  // recent list once shown.
  if (id == 145) {
    UIWindow* window = GetWindow(145);
    return !(window && window->IsShown());
  }
  return std::find(std::begin(kFixed), std::end(kFixed), id) != std::end(kFixed);
}
