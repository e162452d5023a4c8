#include "shell/ErrorBox.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex& HookMutex() {
  static std::mutex m;
  return m;
}

std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

std::function<void()> SetErrorBoxHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> guard(HookMutex());
  std::function<void()> previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

int ShowErrorBox(const char* text, uint32_t style) {
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> guard(HookMutex());
    hook = Hook();
  }
  if (hook) hook();
  return platform::ShowMessageBox(text ? text : "", "Error", style);
}

int ShowErrorBoxStr(const std::string& text, const uint32_t* style) {
  return ShowErrorBox(text.c_str(), style ? *style : platform::kMbOk);
}

int ShowErrorNumber(int number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d\n", number);
  return ShowErrorBox(buffer, platform::kMbOk);
}
