#pragma once
// The minimap zoom window (window 14): the layer over the small minimap in
// the top right corner with its five buttons (facility marks on or off, zoom
// in, zoom out, the large minimap, the world map), the player's cell, the
// opacity label and one button per facility mark of the current map; a
// facility button starts a guidance to that facility.
#include <map>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/worldmap/WorldMapPorts.h"

class UIBitmapButton;

class UIMinimapZoomWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 14;
  static constexpr int kFacilityButton = 447, kZoomIn = 211, kZoomOut = 212, kLargeMinimap = 184, kWorldMap = 449;
  static constexpr int kMsgShowFacility = 448, kMsgHideFacility = 450, kMsgButtonsSwitch = 497;
  static constexpr int kFirstFacility = 1000;

  explicit UIMinimapZoomWnd(worldmap::MinimapZoomFacts& facts) : facts_(facts) {}

  bool IsClickThrough() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override { (void)x, (void)y; }
  void OnMouseHover(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // Re-applies the facility icon art for the present look.
  void ApplyFacilityArt();

  // One zoom step in or out from a zoom, kept within 1 ... 4.
  static float ZoomIn(float zoom);
  static float ZoomOut(float zoom);

  const std::map<int, UIBitmapButton*>& FacilityButtons() const { return facilities_; }
  const std::vector<UIBitmapButton*>& MinimapButtons() const { return buttons_; }

 private:
  void Command(int control, intptr_t a);

  worldmap::MinimapZoomFacts& facts_;
  std::map<int, UIBitmapButton*> facilities_;
  std::vector<UIBitmapButton*> buttons_;
};
