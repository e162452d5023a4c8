#include "shell/Mouse.h"

#include "platform/Clock.h"
#include "platform/input/Input.h"
#include "platform/input/WindowMessages.h"

using namespace platform;

void CMouse::OnWindowMessage(void*, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (active != 1) {
    leftState = rightState = 0;
    prevLeft = prevRight = curLeft = curRight = 0;
    active = 1;
  }
  switch (message) {
    case WM_MOUSEMOVE:
      // The message carries the cursor position in client coordinates.
      curX = GetXParam(lParam);
      curY = GetYParam(lParam);
      break;
    case WM_LBUTTONDOWN:
      curLeft = 1;
      CaptureMouse(true);
      break;
    case WM_LBUTTONUP:
      curLeft = 0;
      CaptureMouse(false);
      break;
    case WM_RBUTTONDOWN: curRight = 1; break;
    case WM_RBUTTONUP: curRight = 0; break;
    case WM_MOUSEWHEEL: pendingWheel = static_cast<int16_t>(HiWord(wParam)); break;
    default: break;
  }
}

void CMouse::Update() {
  if (active == 0) return;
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
}

void CMouse::Center(int width, int height) {
  x = curX = width / 2;
  y = curY = height / 2;
}
