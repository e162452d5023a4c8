/*
 * Handles dragging, snapping, default messages and replay records for frame windows. A press
 * captures the mouse and stores the press point and the window's origin; each move works out a
 * fresh offset from these, adds the snap correction and passes the total to the attached windows;
 * the release undoes the capture and the transparency. Moves and the release are ignored unless
 * this window holds the capture. Messages enter through SendMsg and reach the virtual HandleMsg,
 * where derived windows step in.
 */
#include "ui/core/UIFrameWnd.h"

#include <cstdlib>

#include "state/ClientState.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/replay/ReplayEvents.h"

void UIFrameWnd::Move(int x, int y) {
  UIWindow::Move(x, y);
  SnapToEdges();
}

void UIFrameWnd::BeginDrag() {
  dragOriginX_ = x_;
  dragOriginY_ = y_;
}

// Counts from the stored origin, not the current place, so repeated calls do not add up. The base
// Move is used to keep SnapToEdges out.
void UIFrameWnd::DragBy(int dx, int dy) { UIWindow::Move(dragOriginX_ + dx, dragOriginY_ + dy); }

void UIFrameWnd::OnLBtnDown(int x, int y) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (id_ != m->lastPressedFrameId) {
    m->PushRecentWindow(id_);
    m->lastPressedFrameId = id_;
  }
  m->SetCapture(this);
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  // Kept in screen coordinates, because window coordinates shift as the window follows the mouse.
  pressX_ = ax + x;
  pressY_ = ay + y;
  dragOriginX_ = x_;
  dragOriginY_ = y_;
  SetTargetAlpha(128);
  m->SnapMgr().BeginDrag(this);
}

void UIFrameWnd::OnMouseMove(int x, int y) {
  UIWindowMgr* m = Manager();
  if (!m || m->GetCapture() != this) return;
  if (x <= -m->ScreenWidth() || y <= -m->ScreenHeight()) return;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  const int dx = ax + x - pressX_, dy = ay + y - pressY_;
  CSnapMgr& snap = m->SnapMgr();
  if (!snap.IsRegistered(this)) {
    Move(dragOriginX_ + dx, dragOriginY_ + dy);
    return;
  }
  DragBy(dx, dy);
  int sx = 0, sy = 0, gx = 0, gy = 0;
  m->GetSnapOffset(this, &sx, &sy, false);
  snap.GetGroupSnapOffset(this, dx, dy, &gx, &gy);
  // On each axis the larger correction wins, and the group's wins a tie: sx = 5 and gx = -8 give
  // -8.
  const int ox = std::abs(gx) < std::abs(sx) ? sx : gx;
  const int oy = std::abs(gy) < std::abs(sy) ? sy : gy;
  DragBy(dx + ox, dy + oy);
  m->GetWindowSnapInfo(this);
  snap.MoveAttached(this, dx + ox, dy + oy);
}

void UIFrameWnd::OnLBtnUp(int, int) {
  UIWindowMgr* m = Manager();
  if (!m || m->GetCapture() != this) return;
  m->lastPressedFrameId = -1;
  SetTargetAlpha(255);
  m->ReleaseCapture();
  m->SnapMgr().EndDrag(this);
}

void UIFrameWnd::SnapToEdges() {
  UIWindowMgr* m = Manager();
  if (!m || snapLock != 0) return;
  int dx = 0, dy = 0;
  m->GetSnapOffset(this, &dx, &dy, false);
  // Changes the position directly; calling Move here would call SnapToEdges again without end.
  x_ += dx;
  y_ += dy;
  m->GetWindowSnapInfo(this);
}

intptr_t UIFrameWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  return HandleMsg(sender, message, a1, a2, a3, a4);
}

intptr_t UIFrameWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand:
    case WindowMsg::SecondDefaultCommand: {
      const int32_t id = message == WindowMsg::DefaultCommand ? firstDefaultId : secondDefaultId;
      if (id != 0) SendMsg(this, WindowMsg::Command, id, 0, 0, 0);
      return 0;
    }
    case WindowMsg::Layout: {
      // A window that does not place itself from its saved record.
      UIWindowMgr* m = Manager();
      // The message carries a bare pointer, so it is used only if the manager holds that record.
      if (!m || !m->HoldsLayoutRecord(reinterpret_cast<const void*>(a1))) return 0;
      auto* record = reinterpret_cast<LayoutRecord*>(a1);
      record->Validate();
      Move(record->Get("X"), record->Get("Y"));
      return 0;
    }
    case WindowMsg::LinkClicked:
      OpenItemDescription(*this, a3, a4);
      return 0;
    default:
      return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

void UIFrameWnd::RecordReplayEvent(int32_t value1, int32_t value2, int32_t value3, int32_t value4) {
  const ui::WindowContext* context = Context();
  if (!context || !context->replay.IsRecording()) return;
  context->replay.RecordEvent(replay_events::ControlEvent(id_, value1, value2, value3, value4), true);
}

void UIFrameWnd::RecordReplayBlockEvent(uint16_t subType, const std::vector<uint8_t>& block) {
  const ui::WindowContext* context = Context();
  if (!context || !context->replay.IsRecording() || block.empty()) return;
  std::vector<uint8_t> event = replay_events::BlockEvent(subType, block);
  if (!event.empty()) context->replay.RecordEvent(event, false);
}
