/*
 * Clamps a popup's position to the screen.
 */
#include "ui/manager/MenuPlacement.h"

#include <algorithm>

#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"

void MoveToMousePoint(const UIWindowMgr& manager, UIWindow& popup) {
  // The inner max keeps clamp's bounds in order for a popup wider than the screen.
  const int x = std::clamp(manager.LastMouseX() + 1, 1, std::max(1, manager.ScreenWidth() - popup.GetWidth()));
  const int y = std::clamp(manager.LastMouseY() + 1, 1, std::max(1, manager.ScreenHeight() - popup.GetHeight()));
  popup.Move(x, y);
}
