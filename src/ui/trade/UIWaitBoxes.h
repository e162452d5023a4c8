#pragma once
// The waiting box (6) with its Cancel button, shown while the client connects
// or changes map, and the loading bar (7) over the loading-screen picture
// while a map loads.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class UIBarGraph2;
class UITextViewer;
class WindowRegistry;

namespace ui {

// The loading screens the client found at start-up and the choices that pick
// the next one (kept for the whole run).
class LoadingScreens : public WindowPort {
 public:
  virtual std::vector<std::string> Pictures() = 0;
  virtual bool RandomOrder() = 0;
  virtual bool Airplane() = 0;
  virtual int Random() = 0;
  // The index of the next picture in sequential order.
  int32_t position = 0;
};

// The picture of the next map entry: the airplane picture while that flag is
// set; else a random entry (random order) or the entry at the position, which
// advances; past the last entry "loading00.jpg" and the position starts over.
std::string NextLoadingPicture(LoadingScreens& screens);

}  // namespace ui

class UIWaitWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Wait;
  static constexpr int kCancel = 180;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // Replaces the box's text.
  void SetMsg(const std::string& text);
  UITextViewer* View() const { return view_; }

 private:
  UITextViewer* view_ = nullptr;
  UIWindow* cancel_ = nullptr;
};

class UILoadingWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Loading;
  explicit UILoadingWnd(ui::LoadingScreens& screens) : screens_(screens) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override {}
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  const std::string& Picture() const { return picture_; }
  UIBarGraph2* Bar() const { return bar_; }

 private:
  ui::LoadingScreens& screens_;
  UIBarGraph2* bar_ = nullptr;
  std::string picture_;
};

void RegisterWaitBoxes(WindowRegistry& registry, ui::LoadingScreens* screens);
