#pragma once
// The neutral answers of the ports of mode/game/overlay/PlayOverlaysPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "mode/game/overlay/PlayOverlaysPorts.h"

class FakeOverlayCanvas : public OverlayCanvas {
 public:
  void FullSizeImages(bool on) override { (void)on; }
};

class FakeOverlayFacts : public OverlayFacts {
 public:
  float MinimapZoom() override { return 1.0f; }
  uint32_t MinimapColour() override { return 0xFFFFFFFF; }
  bool TownMarksShown() override { return false; }
  bool NewInterface() override { return false; }
  std::map<uint32_t, MinimapMapMark>* MapMarks() override { return nullptr; }
  void ShopSearchCell(int& x, int& y) override { x = y = -1; }
  bool TownInfo(const std::string& map, int index, TownInfoEntry& out) override {
    (void)map, (void)index, (void)out;
    return false;
  }
  bool RankingShown() override { return false; }
};
