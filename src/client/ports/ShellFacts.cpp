#include "client/ports/ShellFacts.h"

#include "shell/MainWindow.h"
#include "shell/Shell.h"

CMainWindow* ShellFacts::MainWindow() const { return shell_ ? &shell_->mainWindow : nullptr; }

bool ShellFacts::GetMainWindowPosition(int32_t& left, int32_t& top) {
  platform::Window* window = MainWindow() ? MainWindow()->Window() : nullptr;
  if (!window) return false;
  const platform::Rect rect = window->GetRect();
  left = rect.left;
  top = rect.top;
  return true;
}

std::string ShellFacts::GetStartFolder() { return MainWindow() ? MainWindow()->startFolder : std::string(); }
