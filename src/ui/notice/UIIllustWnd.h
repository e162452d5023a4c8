#pragma once
// The illustration window (78): one picture over the game screen, an NPC's
// illustration from the "Illust" folder or a card picture from "cardbmp",
// sized to the picture. The game mode names the picture and places it; with
// a title bar or a close button the window can be dragged, and closing it
// tells the game mode to take the picture away.
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;

class UIIllustWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Illustration;
  static constexpr int kClose = 196;
  static constexpr int kPlain = -1, kWithTitle = -2;

  bool AcceptsMouse() override { return titled_ || movable_; }
  void OnCreate(int, int) override {}
  void OnDraw() override;
  void OnMouseMove(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  bool Movable() const { return movable_; }
  // The file the window last tried (empty before the first picture).
  const std::string& PicturePath() const { return path_; }

 private:
  void ShowPicture(const std::string& name);

  bool titled_ = false;
  bool movable_ = false;
  std::string path_;
};

void RegisterIllustrationWindow(WindowRegistry& registry);
