#include "client/ports/ShellFacts.h"

#include "3dlib/RenderObjects.h"
#include "3dlib/Renderer.h"
#include "mode/game/GameMode.h"
#include "shell/MainWindow.h"
#include "shell/Shell.h"
#include "state/ClientState.h"

CMainWindow* ShellFacts::MainWindow() const { return shell_ ? &shell_->mainWindow : nullptr; }

bool ShellFacts::GetMainWindowPosition(int32_t& left, int32_t& top) {
  platform::Window* window = MainWindow() ? MainWindow()->Window() : nullptr;
  // Switched to the whole desktop (Alt+Enter), the window keeps the place it
  // had before: the one saved last.
  if (!window || window->IsDesktopFullScreen()) return false;
  // The window is made again at the place of its frame (as the window
  // manager places it), not of its client area.
  const platform::Rect rect = window->GetFrameRect();
  left = rect.left;
  top = rect.top;
  return true;
}

void ShellFacts::ClearMapProperties() {
  if (state_) state_->Map().properties.Clear();
}

std::string ShellFacts::GetCurrentMapName() {
  const auto* game = shell_ ? dynamic_cast<const CGameMode*>(shell_->modes.GetGameMode()) : nullptr;
  return game ? game->GetMapName() : std::string();
}

int32_t ShellFacts::GetScreenDistortionFrames() {
  const CRenderer* renderer = render_.Renderer();
  return renderer ? renderer->Overlays().screenDistortionFrames : 0;
}

int32_t ShellFacts::GetScreenDistortionMode() {
  const CRenderer* renderer = render_.Renderer();
  return renderer ? renderer->Overlays().screenDistortionMode : 0;
}

