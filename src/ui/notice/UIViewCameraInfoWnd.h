#pragma once
// The camera information overlay (289): the current camera's distance,
// rotation and latitude as three lines of numbers for the player who tunes
// the camera. Every click passes through it to the game.
#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;

namespace ui {

// The running game's camera; false outside play or before a map is loaded.
class CameraReadout : public WindowPort {
 public:
  struct Camera {
    float range = 0, rotation = 0, latitude = 0;
  };
  virtual bool CurrentCamera(Camera* out) = 0;
};

}  // namespace ui

class UIViewCameraInfoWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ViewCameraInfo;
  explicit UIViewCameraInfoWnd(ui::CameraReadout& camera) : camera_(camera) {}

  bool IsClickThrough() override { return true; }
  void OnCreate(int, int) override {}
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t, intptr_t, intptr_t, intptr_t) override {
    return UIWindow::SendMsg(sender, message);
  }

  // The three lines of a camera, as drawn.
  static std::vector<std::string> Lines(const ui::CameraReadout::Camera& camera);

 private:
  ui::CameraReadout& camera_;
};

void RegisterCameraInfoWindow(WindowRegistry& registry, ui::CameraReadout* camera);
