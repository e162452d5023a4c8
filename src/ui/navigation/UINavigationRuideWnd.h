#pragma once
// The route list (window 314): the links of the current route in travel
// order and the destination, one row each, refilled whenever the navigation
// window says a route was computed and whenever a row or button is pressed.
#include <functional>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIListBox_NaviSearch;
class WindowRegistry;

// One row of the route list: its icon kind and text.
struct NaviRouteListRow {
  int kind = 0;
  std::string text;
};
using NaviRouteRows = std::function<std::vector<NaviRouteListRow>()>;

class UINavigationRuideWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::NavigationGuide;
  static constexpr int kClose = 196, kList = 331;

  explicit UINavigationRuideWnd(NaviRouteRows rows) : rows_(std::move(rows)) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIListBox_NaviSearch* List() const { return list_; }
  void Refill();

 private:
  NaviRouteRows rows_;
  UIListBox_NaviSearch* list_ = nullptr;
};

void RegisterRouteListWindow(WindowRegistry& registry, NaviRouteRows rows);
