#pragma once
// The road-icon chooser (window 306): eight icon sets in a grid of 4 x 2; a
// click chooses the set in which the route marks are drawn on the ground.
#include <functional>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIStaticBitmap;
class WindowRegistry;

// The icon set now and the choice of a new one.
struct NaviIconSets {
  std::function<int()> current;
  std::function<void(int)> choose;
};

class UINavigationroadiconWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::NavigationRoadIcon;
  static constexpr int kClose = 196;

  explicit UINavigationroadiconWnd(NaviIconSets sets) : sets_(std::move(sets)) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnUp(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The icon set under a point of the window (0 for none).
  static int SetAt(int x, int y);
  // The place of an icon set's cell (x 0 for a number outside 1..8).
  static int CellX(int set);
  static int CellY(int set) { return set < 5 ? 24 : 60; }
  UIStaticBitmap* Frame() const { return frame_; }

 private:
  NaviIconSets sets_;
  UIStaticBitmap* frame_ = nullptr;
};

void RegisterRoadIconWindow(WindowRegistry& registry, NaviIconSets sets);
