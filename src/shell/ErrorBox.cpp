/*
 * Shows error boxes and decides, before a box appears, whether it is needed and on which thread it
 * runs. Show asks FirstTime first, so a repeated OK box is answered without the hook or the queue.
 * Off the main thread it posts the box and returns the style's default answer before anyone has
 * seen it.
 */
#include "shell/ErrorBox.h"

#include <cstdio>

#include "shell/MainThreadQueue.h"

ErrorBoxRoute::ErrorBoxRoute(std::function<void()> beforeBox, MainThreadQueue* mainThread)
    : beforeBox_(std::move(beforeBox)), mainThread_(mainThread), shown_(std::make_shared<Shown>()) {}

bool ErrorBoxRoute::FirstTime(const std::string& text, uint32_t style) const {
  if (!shown_ || style != platform::kMbOk) return true;
  std::lock_guard<std::mutex> hold(shown_->lock);
  if (shown_->texts.insert(text).second) return true;
  if (shown_->repeated.insert(text).second)
    std::fprintf(stderr, "error box shown again, answered at once from now on: %s\n", text.c_str());
  return false;
}

const ErrorBoxRoute& ErrorBoxRoute::Or(const ErrorBoxRoute* route) {
  static const ErrorBoxRoute plain;
  return route ? *route : plain;
}

int ErrorBoxRoute::Show(const char* text, uint32_t style, int codePage) const {
  std::string copy = text ? text : "";
  if (!FirstTime(copy, style)) return platform::DefaultAnswer(style);
  if (mainThread_ && !mainThread_->OnMainThread()) {
    // The hook and text are captured by value, so the queued box needs neither the route nor the
    // caller's string.
    mainThread_->Post([hook = beforeBox_, copy, style, codePage] {
      if (hook) hook();
      platform::ShowMessageBox(copy, "Error", style, codePage);
    });
    return platform::DefaultAnswer(style);
  }
  if (beforeBox_) beforeBox_();
  return platform::ShowMessageBox(copy, "Error", style, codePage);
}

int ErrorBoxRoute::Show(const std::string& text, const uint32_t* style) const {
  return Show(text.c_str(), style ? *style : platform::kMbOk);
}

int ErrorBoxRoute::ShowNumber(int number) const {
  // The longest text, "-2147483648\n", takes 13 bytes with its terminator.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d\n", number);
  return Show(buffer, platform::kMbOk);
}
