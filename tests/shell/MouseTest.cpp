#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/input/WindowMessages.h"
#include "shell/Mouse.h"

namespace {

using namespace platform;

class MouseTest : public ::testing::Test {
 protected:
  void Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    mouse.OnWindowMessage(nullptr, message, wParam, lParam);
  }
  void MoveTo(int x, int y) { Send(WM_MOUSEMOVE, 0, MakeLParam(x, y)); }
  FakeClock clock;
  ScopedClock scoped{&clock};
  CMouse mouse;
};

TEST_F(MouseTest, PressHoldReleaseTable) {
  // Each row: the messages of a frame, then the state after Update.
  Send(WM_LBUTTONDOWN);
  mouse.Update();
  EXPECT_EQ(mouse.leftState, CMouse::kPressed);
  clock.Advance(600);
  mouse.Update();
  EXPECT_EQ(mouse.leftState, CMouse::kHeld);
  Send(WM_LBUTTONUP);
  mouse.Update();
  EXPECT_EQ(mouse.leftState, CMouse::kReleased);
  mouse.Update();
  EXPECT_EQ(mouse.leftState, CMouse::kUp);
  // The right button has no double click of its own here, only the same table.
  Send(WM_RBUTTONDOWN);
  mouse.Update();
  EXPECT_EQ(mouse.rightState, CMouse::kPressed);
  EXPECT_EQ(mouse.leftState, CMouse::kUp);
}

TEST_F(MouseTest, DoubleClickAndThirdPress) {
  Send(WM_LBUTTONDOWN);
  mouse.Update();
  EXPECT_EQ(mouse.leftState, 1);
  clock.Advance(100);
  Send(WM_LBUTTONUP);
  mouse.Update();
  EXPECT_EQ(mouse.leftState, 3);
  clock.Advance(200);  // 300 ms after the first press
  Send(WM_LBUTTONDOWN);
  mouse.Update();
  EXPECT_EQ(mouse.leftState, 4);
  Send(WM_LBUTTONUP);
  mouse.Update();
  clock.Advance(200);
  Send(WM_LBUTTONDOWN);
  mouse.Update();
  EXPECT_EQ(mouse.leftState, 1);  // a third press is a new single press
}

TEST_F(MouseTest, SlowSecondPressIsSingle) {
  Send(WM_LBUTTONDOWN);
  mouse.Update();
  Send(WM_LBUTTONUP);
  mouse.Update();
  clock.Advance(500);
  Send(WM_LBUTTONDOWN);
  mouse.Update();
  EXPECT_EQ(mouse.leftState, 1);
}

TEST_F(MouseTest, MovingCancelsTheDoubleClick) {
  Send(WM_LBUTTONDOWN);
  mouse.Update();
  Send(WM_LBUTTONUP);
  mouse.Update();
  clock.Advance(300);
  MoveTo(10, 5);
  Send(WM_LBUTTONDOWN);
  mouse.Update();
  EXPECT_EQ(mouse.leftState, 1);
  EXPECT_EQ(mouse.x, 10);
  EXPECT_EQ(mouse.y, 5);
  EXPECT_EQ(mouse.dx, 10);
  EXPECT_EQ(mouse.dy, 5);
  mouse.Update();
  EXPECT_EQ(mouse.dx, 0);
}

TEST_F(MouseTest, PressAndReleaseWithinOneFrameIsNotSeen) {
  Send(WM_LBUTTONDOWN);
  Send(WM_LBUTTONUP);
  mouse.Update();
  EXPECT_EQ(mouse.leftState, 0);
}

TEST_F(MouseTest, Wheel) {
  Send(WM_MOUSEWHEEL, static_cast<uintptr_t>(static_cast<uint16_t>(-240)) << 16);
  mouse.Update();
  EXPECT_EQ(mouse.wheel, -240);
  mouse.Update();
  EXPECT_EQ(mouse.wheel, 0);
  Send(WM_MOUSEWHEEL, uintptr_t(120) << 16);
  Send(WM_MOUSEWHEEL, uintptr_t(360) << 16);  // the last message of a frame wins
  mouse.Update();
  EXPECT_EQ(mouse.wheel, 360);
}

TEST_F(MouseTest, NegativeCoordinates) {
  MoveTo(-20, -3);
  mouse.Update();
  EXPECT_EQ(mouse.x, -20);
  EXPECT_EQ(mouse.y, -3);
}

TEST_F(MouseTest, InactiveMouseIgnoresUpdatesUntilAMessage) {
  Send(WM_LBUTTONDOWN);
  mouse.Update();
  mouse.Clear();
  mouse.active = 0;
  MoveTo(50, 50);  // a message makes it active again (and clears the buttons)
  EXPECT_EQ(mouse.active, 1);
  mouse.active = 0;
  mouse.curX = 99;
  mouse.Update();
  EXPECT_EQ(mouse.x, 0);
  mouse.active = 1;
  mouse.Update();
  EXPECT_EQ(mouse.x, 99);
  mouse.SetX(-100);
  mouse.SetY(-100);
  EXPECT_EQ(mouse.curX, -100);
  EXPECT_EQ(mouse.y, -100);
}

}  // namespace
