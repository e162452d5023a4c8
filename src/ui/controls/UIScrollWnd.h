#pragma once
// A window whose children make up a content area larger than itself: it
// shows one part of the area, lays a horizontal and a vertical scroll bar
// along its bottom and right edges when the content needs them, and moves the
// view by bar messages (7 to 12) and the wheel. Content children keep a
// content position; while the view is scrolled by (sx, sy) a child stands at
// (content x - sx, content y - sy), and only its visible part is copied into
// this window's surface. A base class: subclasses build the content with
// SetContents and paint in their own OnDraw.
#include <cstdint>
#include <map>
#include <utility>

#include "ui/controls/UIScrollBar.h"
#include "ui/core/UIWindow.h"

class UIScrollWnd : public UIWindow {
 public:
  static constexpr int32_t kBarSize = 13;

  UIScrollWnd(int width, int height);
  ~UIScrollWnd() override;

  void Resize(int width, int height) override;
  void OnCreate(int width, int height) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  bool Render(bool force) override;
  virtual void UpdateScrollBars();

  void SetContents(UIWindow* window);
  void MoveContent(UIWindow* child, int x, int y);
  void RemoveContent(UIWindow* window, bool deleteIt);
  // Deletes every child, the bars included; the view goes back to (0, 0).
  void ClearContents();
  // New bars after ClearContents (owned as children; the next SetContents lays them out).
  void SetBars(UIScrollBar* horizontal, UIScrollBar* vertical);

  int32_t ScrollY() const { return scrollY_; }
  int32_t ViewWidth() const { return viewWidth_; }
  int32_t ViewHeight() const { return viewHeight_; }
  int32_t ContentWidth() const { return contentWidth_; }
  int32_t ContentHeight() const { return contentHeight_; }
  bool HorizontalNeeded() const { return hNeeded_ != 0; }
  bool VerticalNeeded() const { return vNeeded_ != 0; }
  UIScrollBar* HorizontalBar() const { return hBar_; }
  UIScrollBar* VerticalBar() const { return vBar_; }

 protected:
  // Repaints a content child and copies its visible part; true when it copied.
  bool RenderChildClipped(UIWindow* child, bool force);
  bool IsBar(const UIWindow* window) const { return window && (window == hBar_ || window == vBar_); }

 private:
  int32_t viewWidth_ = 0, viewHeight_ = 0, contentWidth_ = 0, contentHeight_ = 0;
  UIScrollBar* hBar_ = nullptr;
  UIScrollBar* vBar_ = nullptr;
  const int32_t vBarWidth_ = kBarSize, hBarHeight_ = kBarSize;
  int32_t scrollX_ = 0, scrollY_ = 0;
  uint8_t hNeeded_ = 0, vNeeded_ = 0;
  std::map<UIWindow*, std::pair<int32_t, int32_t>> positions_;
};
