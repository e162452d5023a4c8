#pragma once
// The navigation help (window 229): the navigation commands, the search
// keywords and how the navigation window is used, in a text viewer.
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UITextViewer;
class WindowRegistry;

class UINavigationHelpWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::NavigationHelp;
  static constexpr int kClose = 196;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UITextViewer* Viewer() const { return viewer_; }

 private:
  UITextViewer* viewer_ = nullptr;
};

void RegisterNavigationHelpWindow(WindowRegistry& registry);
