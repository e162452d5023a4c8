#pragma once
// The map name banner (350): the current map's display name on a picture at
// the right edge of the screen, over a translucent rounded backdrop. It is a
// heads-up element: no drag, not raised by a click, clicks pass through. A
// name too long for it is cut with "..." and the whole name shows on hover.
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;

namespace ui {

class MapNameFacts : public WindowPort {
 public:
  // Whether the game mode runs (outside it the name is kept as it was).
  virtual bool GameRunning() = 0;
  // The current map's display name.
  virtual std::string CurrentMapName() = 0;
};

}  // namespace ui

class UIMapNameWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::MapName;

  explicit UIMapNameWnd(ui::MapNameFacts& facts) : facts_(facts) {}
  bool IsRaisedOnClick() override { return false; }
  bool IsClickThrough() override { return true; }
  void OnLBtnDown(int, int) override {}
  bool GetOverlayRect(WindowRect* out) override;
  void DrawOverlay() override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void Refresh() override;
  const std::string& ShownName() const { return shown_; }
  // The whole name shown on hover; empty when the name fits.
  const std::string& FullName() const { return full_; }

 private:
  ui::MapNameFacts& facts_;
  std::string shown_;
  std::string full_;
};

void RegisterMapNameWindow(WindowRegistry& registry, ui::MapNameFacts* facts);
