#pragma once
// Modal error boxes captioned "Error", shown through a route. A route may have
// a hook that runs first (the shell's leaves exclusive full screen so that the
// box can be seen) and the main thread's queue: a box asked for on another
// thread is then queued for the main loop (boxes and window calls are for the
// main thread only) and answers at once with its first button. The shell owns
// the run's route and hands it to the subsystems; a holder given none shows
// plain boxes at once on the asking thread.
//
// A route made with a hook shows an OK box of a text once per run: the same
// error again (a flood of broken actors, a damaged sprite drawn every frame)
// answers OK at once and only the first repeat is noted on standard error.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/MessageBox.h"

class MainThreadQueue;

class ErrorBoxRoute {
 public:
  // The plain route: no hook, every box shown on the thread that asks.
  ErrorBoxRoute() = default;
  ErrorBoxRoute(std::function<void()> beforeBox, MainThreadQueue* mainThread);

  // Shows text (8-bit, in the active code page or the one given) with a button
  // style; returns the answer.
  int Show(const char* text, uint32_t style = platform::kMbOk, int codePage = 0) const;
  // The same for a string and a pointer to the style (OK when the pointer is null).
  int Show(const std::string& text, const uint32_t* style) const;
  // A box with the number formatted "%d\n" and an OK button.
  int ShowNumber(int number) const;

  // The route a holder was given, or the plain one when it was given none.
  static const ErrorBoxRoute& Or(const ErrorBoxRoute* route);

 private:
  // False when the OK box of the text was shown before on this route.
  bool FirstTime(const std::string& text, uint32_t style) const;

  std::function<void()> beforeBox_;
  MainThreadQueue* mainThread_ = nullptr;
  struct Shown {
    std::mutex lock;
    std::set<std::string> texts, repeated;
  };
  std::shared_ptr<Shown> shown_;
};
