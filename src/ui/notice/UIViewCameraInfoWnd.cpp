/*
 * Draws the current camera's range, rotation and latitude as three outlined lines, reading them
 * afresh through the camera port at each draw.
 */
#include "ui/notice/UIViewCameraInfoWnd.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ui/core/ControlArt.h"
#include "ui/manager/WindowParts.h"

std::vector<std::string> UIViewCameraInfoWnd::Lines(const ui::CameraReadout::Camera& camera) {
  char line[64];
  std::vector<std::string> lines;
  // Even the largest float takes 43 characters with its three decimals, so a line with its label
  // fits the 64 bytes.
  std::snprintf(line, sizeof line, "range : %4.3f", double(camera.range));
  lines.push_back(line);
  std::snprintf(line, sizeof line, "rotation : %4.3f", double(camera.rotation));
  lines.push_back(line);
  std::snprintf(line, sizeof line, "latitude : %4.3f", double(camera.latitude));
  lines.push_back(line);
  return lines;
}

void UIViewCameraInfoWnd::OnDraw() {
  // Clearing comes before the camera test, so old numbers vanish when there is no camera.
  ClearDC(ui_art::kKeyColour);
  ui::CameraReadout::Camera camera;
  if (!camera_.CurrentCamera(&camera)) return;
  int y = 10;
  for (const std::string& line : Lines(camera)) {
    DrawTextOutlined(10, y, line, 0, 0x0000FF, 0x000000, 0, 12, false, false);
    y += 15;
  }
}

void RegisterCameraInfoWindow(WindowRegistry& registry, ui::CameraReadout* camera) {
  // Without a camera the class stays unregistered, because the window holds a reference; the
  // camera must outlive the windows made here.
  if (!camera) return;
  registry.RegisterClass("UIViewCameraInfoWnd",
                         [camera](int) -> UIWindow* { return new UIViewCameraInfoWnd(*camera); });
}
