#pragma once
// The neutral answers of the ports of world/view/View.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "world/view/View.h"

class FakeViewDrawHooks : public ViewDrawHooks {
 public:
  void DrawRouteMarkers(const C3dMatrix& view) override { (void)view; }
  void RenderEffects() override {}
};
