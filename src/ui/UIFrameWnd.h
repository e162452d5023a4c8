#pragma once
// The base of every movable top-level window: dragged with the left button
// (half transparent while held), snapped to the screen edges and to other
// windows as it moves, dragging its docking group when it is the group's
// anchor; the default commands (messages 0 and 1) become clicks of its two
// default controls, and a clicked item link opens the item window.
#include <cstdint>
#include <vector>

#include "ui/UIWindow.h"

class UIFrameWnd : public UIWindow {
 public:
  explicit UIFrameWnd(bool renderPrimitives = false) : UIWindow(renderPrimitives) {}

  bool IsRaisedOnClick() override { return true; }
  void Move(int x, int y) override;
  void BeginDrag() override;
  void DragBy(int dx, int dy) override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override { (void)x; (void)y; }
  void OnLBtnUp(int x, int y) override;
  void SnapToEdges() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  int32_t GetWndKind() override { return kWndKindFrame; }

  // Replay event 900: a control notification of this window (values 1 to 4).
  void RecordReplayEvent(int32_t value1, int32_t value2, int32_t value3, int32_t value4);
  // Replay event of the given sub-type carrying a caller's byte block (911).
  void RecordReplayBlockEvent(uint16_t subType, const std::vector<uint8_t>& block);

  int32_t snapLock = 0;
  int32_t firstDefaultId = kNoWindowId;
  int32_t secondDefaultId = kNoWindowId;
  int32_t PressX() const { return pressX_; }
  int32_t PressY() const { return pressY_; }

 protected:
  int32_t pressX_ = 0, pressY_ = 0;
  int32_t dragOriginX_ = 0, dragOriginY_ = 0;
};
