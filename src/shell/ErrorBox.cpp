#include "shell/ErrorBox.h"

#include <cstdio>
#include <mutex>

#include "shell/MainThreadQueue.h"

namespace {

// The route in force: error boxes are asked for from every layer and thread,
// so they reach it through this one slot (set by the shell for its lifetime).
std::mutex& RouteMutex() {
  static std::mutex m;
  return m;
}

ErrorBoxRoute& Route() {
  static ErrorBoxRoute route;
  return route;
}

ErrorBoxRoute Exchange(ErrorBoxRoute route) {
  std::lock_guard<std::mutex> guard(RouteMutex());
  ErrorBoxRoute previous = std::move(Route());
  Route() = std::move(route);
  return previous;
}

}  // namespace

ScopedErrorBoxRoute::ScopedErrorBoxRoute(ErrorBoxRoute route) : previous_(Exchange(std::move(route))) {}

ScopedErrorBoxRoute::~ScopedErrorBoxRoute() { Exchange(std::move(previous_)); }

int ShowErrorBox(const char* text, uint32_t style) {
  ErrorBoxRoute route;
  {
    std::lock_guard<std::mutex> guard(RouteMutex());
    route = Route();
  }
  std::string copy = text ? text : "";
  if (route.mainThread && !route.mainThread->OnMainThread()) {
    route.mainThread->Post([hook = std::move(route.beforeBox), copy, style] {
      if (hook) hook();
      platform::ShowMessageBox(copy, "Error", style);
    });
    return platform::DefaultAnswer(style);
  }
  if (route.beforeBox) route.beforeBox();
  return platform::ShowMessageBox(copy, "Error", style);
}

int ShowErrorBoxStr(const std::string& text, const uint32_t* style) {
  return ShowErrorBox(text.c_str(), style ? *style : platform::kMbOk);
}

int ShowErrorNumber(int number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d\n", number);
  return ShowErrorBox(buffer, platform::kMbOk);
}
