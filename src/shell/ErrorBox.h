#pragma once
// Modal error boxes captioned "Error". While a route is in force, its hook runs
// first (the shell uses it to leave exclusive full screen so that the box can
// be seen), and a box asked for on another thread than the route's main
// thread is queued for the main loop (boxes and window calls are for the main
// thread only); such a box answers at once with its first button.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/MessageBox.h"

class MainThreadQueue;

// Shows text (8-bit, active code page) with a button style; returns the answer.
int ShowErrorBox(const char* text, uint32_t style = platform::kMbOk);
// The same for a string and a pointer to the style (OK when the pointer is null).
int ShowErrorBoxStr(const std::string& text, const uint32_t* style);
// A box with the number formatted "%d\n" and an OK button.
int ShowErrorNumber(int number);

// Where error boxes go: the hook run before each box, and the main thread's
// queue (null: every box is shown on the thread that asks).
struct ErrorBoxRoute {
  std::function<void()> beforeBox;
  MainThreadQueue* mainThread = nullptr;
};

// Puts a route in force for its lifetime (the previous one comes back after).
class ScopedErrorBoxRoute {
 public:
  explicit ScopedErrorBoxRoute(ErrorBoxRoute route);
  ~ScopedErrorBoxRoute();
  ScopedErrorBoxRoute(const ScopedErrorBoxRoute&) = delete;
  ScopedErrorBoxRoute& operator=(const ScopedErrorBoxRoute&) = delete;

 private:
  ErrorBoxRoute previous_;
};
