#pragma once
// The mouse state of a frame: the window procedure feeds it mouse messages,
// the running mode calls Update once per frame. The shell owns the one of the run.
//
// Button presses and releases are taken as events, in their order: a press
// and its release that reach the window between two updates (a short click,
// a touchpad tap) are seen as a press in one frame and a release in the next,
// each where the moves before it left the pointer.
#include <cstdint>
#include <cstddef>
#include <deque>

class CMouse {
 public:
  // Two presses within this many ms (without a move between) are a double click.
  static constexpr int32_t kDoubleClickMs = 500;
  // Input events kept for the frames to come at most; past it the oldest is
  // applied at once (a program that stopped updating loses nothing but frames).
  static constexpr size_t kMaxPending = 64;

  // Button states of a frame.
  enum ButtonState : int32_t { kUp = 0, kPressed = 1, kHeld = 2, kReleased = 3, kDoubleClick = 4 };

  virtual ~CMouse() = default;

  void OnWindowMessage(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
  void Update();
  void Clear();
  // The middle of a screen of that size.
  void Center(int width, int height);
  void SetX(int32_t v) { x = curX = v; }
  void SetY(int32_t v) { y = curY = v; }

  int32_t GetX() const { return x; }
  int32_t GetY() const { return y; }
  int32_t GetLButton() const { return leftState; }

  int32_t x = 0, y = 0;
  int32_t dx = 0, dy = 0;
  int32_t leftState = 0, rightState = 0;
  int32_t wheel = 0;
  int32_t curX = 0, curY = 0;
  int32_t pendingWheel = 0;
  uint8_t prevLeft = 0, prevRight = 0;
  uint8_t curLeft = 0, curRight = 0;
  uint32_t leftPressTime = 0, rightPressTime = 0;
  uint8_t active = 1;

 private:
  // A move or a button change that waits for a later frame.
  struct PendingInput {
    uint32_t message = 0;
    int32_t x = 0, y = 0;
  };
  // Applies one input to the latest-message state; true for a button change.
  bool Apply(const PendingInput& input);
  std::deque<PendingInput> pending_;
};
