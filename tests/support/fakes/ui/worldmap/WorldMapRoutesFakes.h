#pragma once
// The neutral answers of the ports of ui/worldmap/WorldMapRoutes.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/worldmap/WorldMapRoutes.h"

namespace worldmap {

class FakeWorldMapCanvas : public WorldMapCanvas {
 public:
  void ServiceNpc(float x, float y) override { (void)x, (void)y; }
  bool PlayerHead(int x, int y) override { (void)x, (void)y; return false; }
};

}  // namespace worldmap
