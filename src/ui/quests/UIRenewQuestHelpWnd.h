#pragma once
// The quest window's help page (window 355): a title bar with a close button
// over a read-only viewer of the help lines (the kind filter and search, the
// navigation from quest links and NPC pictures, the teleport service and the
// simple quest view). The quest window's help button toggles it.
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UITextViewer;
class WindowRegistry;

class UIRenewQuestHelpWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::RenewQuestHelp;
  static constexpr int kClose = 196;
  // The caption and the help lines' message numbers in order (0: a blank line).
  static constexpr int kCaption = 3923;
  static constexpr int kLines[] = {3924, 3925, 3926, 3927, 0,    3928, 3929, 3930, 3931, 3932,
                                   0,    3933, 0,    3934, 0,    3935, 3936, 3937, 3938};

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UITextViewer* Viewer() const { return viewer_; }

 private:
  UITextViewer* viewer_ = nullptr;
};

void RegisterQuestHelpWindow(WindowRegistry& registry);
