#pragma once
// The resize grip in a window's bottom-right corner: 16 x 16, the interface's
// grip picture, dragged in the given direction (UIResizer::SetDirection).
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"

inline UIResizer* AddCornerGrip(UIWindow& parent, int width, int height, int direction) {
  UIResizer* grip = parent.NewChild<UIResizer>();
  grip->Create(16, 16);
  grip->Move(width - 15, height - 15);
  grip->SetDirection(direction);
  grip->SetBitmap(ui_art::Ui("btn_resize.bmp"));
  grip->SetColors(0xFFFF00FF, 0xFFFF00FF);
  parent.AddChild(grip);
  return grip;
}
