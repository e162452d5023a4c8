#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Presses and releases that reach the window between two updates are taken
// in their order, one change a frame, each where the pointer was when it
// happened: a short click is a press and then a release, two quick clicks a
// double click.
TEST_F(MouseTest, ChangesOfOneFrameComeFrameByFrame) {
  struct Event {
    uint32_t message;
    int x = 0, y = 0;  // a move's position
  };
  struct Seen {
    int32_t left, right, x, y;
  };
  struct Case {
    const char* name;
    std::vector<Event> frame;  // what arrives before the first update
    std::vector<Seen> updates;  // the states of the updates that follow
  };
  const Case cases[] = {
      {"a click", {{WM_LBUTTONDOWN}, {WM_LBUTTONUP}}, {{1, 0, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}}},
      {"a right click", {{WM_RBUTTONDOWN}, {WM_RBUTTONUP}}, {{0, 1, 0, 0}, {0, 3, 0, 0}, {0, 0, 0, 0}}},
      {"a double click",
       {{WM_LBUTTONDOWN}, {WM_LBUTTONUP}, {WM_LBUTTONDOWN}, {WM_LBUTTONUP}},
       {{1, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}}},
      {"a click where the pointer went, then a move away",
       {{WM_MOUSEMOVE, 30, 40}, {WM_LBUTTONDOWN}, {WM_LBUTTONUP}, {WM_MOUSEMOVE, 90, 10}},
       {{1, 0, 30, 40}, {3, 0, 30, 40}, {0, 0, 90, 10}}},
      {"a drag: the press where it began",
       {{WM_MOUSEMOVE, 5, 6}, {WM_LBUTTONDOWN}, {WM_MOUSEMOVE, 50, 60}},
       {{1, 0, 5, 6}, {2, 0, 50, 60}}},
      {"a left and a right click",
       {{WM_LBUTTONDOWN}, {WM_LBUTTONUP}, {WM_RBUTTONDOWN}, {WM_RBUTTONUP}},
       {{1, 0, 0, 0}, {3, 0, 0, 0}, {0, 1, 0, 0}, {0, 3, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMouse m;
    for (const Event& e : c.frame) m.OnWindowMessage(nullptr, e.message, 0, MakeLParam(e.x, e.y));
    for (size_t i = 0; i < c.updates.size(); ++i) {
      m.Update();
      clock.Advance(16);
      SCOPED_TRACE("update " + std::to_string(i + 1));
      EXPECT_EQ(m.leftState, c.updates[i].left);
      EXPECT_EQ(m.rightState, c.updates[i].right);
      EXPECT_EQ(m.x, c.updates[i].x);
      EXPECT_EQ(m.y, c.updates[i].y);
    }
  }
}

// A program that stops updating keeps a bounded queue: past it the oldest
// change is applied at once, and a deactivation drops what waits.
TEST_F(MouseTest, WaitingChangesAreBoundedAndClearedOnDeactivation) {
  for (size_t i = 0; i < CMouse::kMaxPending + 10; ++i) Send(i % 2 ? WM_LBUTTONUP : WM_LBUTTONDOWN);
  size_t frames = 0;
  while (frames < 2 * CMouse::kMaxPending) {
    mouse.Update();
    ++frames;
    if (mouse.leftState == CMouse::kUp) break;
  }
  EXPECT_EQ(frames, CMouse::kMaxPending + 1);
  Send(WM_LBUTTONDOWN);
  Send(WM_LBUTTONUP);
  mouse.Clear();
  mouse.Update();
  EXPECT_EQ(mouse.leftState, CMouse::kUp);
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
