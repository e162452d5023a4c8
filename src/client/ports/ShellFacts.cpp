#include "client/ports/ShellFacts.h"

#include "shell/MainWindow.h"

bool ShellFacts::GetMainWindowPosition(int32_t& left, int32_t& top) {
  platform::Window* window = window_ ? window_->Window() : nullptr;
  if (!window) return false;
  const platform::Rect rect = window->GetRect();
  left = rect.left;
  top = rect.top;
  return true;
}

std::string ShellFacts::GetStartFolder() { return window_ ? window_->startFolder : std::string(); }
