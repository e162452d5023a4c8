#pragma once
// Buttons drawn from a sprite and its action file: the sprite button draws
// every clip of one motion centred on itself (and may animate through the
// action's motions); the head-sprite button draws the head image of its
// action. Sprite buttons also hand their presses, hovers and moves to their
// top-level window.
#include <cstdint>
#include <string>

#include "ui/controls/UIButton.h"

struct ActMotion;

class UISpriteButton : public UIButton {
 public:
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;

  // A file name with a three-letter extension: the sprite and action files of
  // the same name.
  void SetSpriteName(const std::string& name);
  void SetActName(const std::string& name) { actName = name; }
  // Empty: the sprite's own palette.
  void SetPaletteName(const std::string& name) { paletteName = name; }
  // The size of the image that the first clip of the motion shows (0 when none).
  int GetFrameWidth(int action, int frame);
  int GetFrameHeight(int action, int frame);

  int32_t currentAction = 0;
  int32_t currentFrame = 0;
  int32_t animate = 0;
  std::string spriteName, actName, paletteName;

 protected:
  const CActRes* Action();
  const CSprRes* Sprite();
  // The palette file's colours, or null for the sprite's own.
  const uint32_t* Palette();

 private:
  bool FirstImageSize(int action, int frame, int* width, int* height);
  // Hands a mouse event to the top-level window with the point moved by the
  // button's position.
  template <typename Fn>
  void PassToRoot(int x, int y, Fn fn) {
    UIWindow* root = GetRootWindow();
    if (root && root != this) fn(root, x + x_, y + y_);
  }
};

// A head sprite: only the image of clip 1 of frame 0 of the current action,
// at (0, 0), unscaled.
class UIHeadsprButton : public UISpriteButton {
 public:
  void OnDraw() override;
};
