#include "shell/Mouse.h"

#include "platform/Clock.h"
#include "platform/input/Input.h"
#include "platform/input/WindowMessages.h"

using namespace platform;

namespace {

bool IsButtonChange(uint32_t message) {
  return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
}

}  // namespace

bool CMouse::Apply(const PendingInput& input) {
  switch (input.message) {
    case WM_MOUSEMOVE:
      curX = input.x;
      curY = input.y;
      return false;
    case WM_LBUTTONDOWN:
      curLeft = 1;
      CaptureMouse(true);
      return true;
    case WM_LBUTTONUP:
      curLeft = 0;
      CaptureMouse(false);
      return true;
    case WM_RBUTTONDOWN: curRight = 1; return true;
    case WM_RBUTTONUP: curRight = 0; return true;
    default: return false;
  }
}

void CMouse::OnWindowMessage(void*, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (active != 1) {
    leftState = rightState = 0;
    prevLeft = prevRight = curLeft = curRight = 0;
    pending_.clear();
    active = 1;
  }
  if (message == WM_MOUSEWHEEL) {
    pendingWheel = static_cast<int16_t>(HiWord(wParam));
    return;
  }
  if (message != WM_MOUSEMOVE && !IsButtonChange(message)) return;
  // A move carries the cursor position in client coordinates; a press or
  // release happens where the moves before it left the cursor.
  PendingInput input{message, GetXParam(lParam), GetYParam(lParam)};
  if (pending_.empty() && message == WM_MOUSEMOVE) {
    // Nothing waits before it: the position is the latest one at once.
    Apply(input);
    return;
  }
  if (pending_.size() >= kMaxPending) {
    Apply(pending_.front());
    pending_.pop_front();
  }
  pending_.push_back(input);
}

void CMouse::Update() {
  if (active == 0) return;
  // The waiting inputs up to the first button change are this frame's; the
  // rest (the moves after it too) wait for the next updates, one change each.
  while (!pending_.empty()) {
    const PendingInput input = pending_.front();
    pending_.pop_front();
    if (Apply(input)) break;
  }
  dx = curX - x;
  dy = curY - y;
  x = curX;
  y = curY;
  uint32_t now = GetTickMs();
  auto step = [&](int32_t& state, uint8_t cur, uint8_t prev, uint32_t& pressTime) {
    if (dx != 0 || dy != 0) pressTime = now - kDoubleClickMs;
    if (!cur) {
      state = prev ? kReleased : kUp;
    } else if (prev) {
      state = kHeld;
    } else if (now - pressTime < static_cast<uint32_t>(kDoubleClickMs)) {
      // Within the double-click window (compared as elapsed time, so that the
      // millisecond counter's wrap does not matter).
      state = kDoubleClick;
      pressTime = now - kDoubleClickMs;
    } else {
      state = kPressed;
      pressTime = now;
    }
  };
  step(leftState, curLeft, prevLeft, leftPressTime);
  step(rightState, curRight, prevRight, rightPressTime);
  wheel = pendingWheel;
  pendingWheel = 0;
  prevLeft = curLeft;
  prevRight = curRight;
}

void CMouse::Clear() {
  leftState = rightState = 0;
  prevLeft = prevRight = curLeft = curRight = 0;
  pending_.clear();
}

void CMouse::Center(int width, int height) {
  x = curX = width / 2;
  y = curY = height / 2;
}
