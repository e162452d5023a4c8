#pragma once
// The neutral answers of the ports of 3dlib/RenderSystem.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "3dlib/RenderSystem.h"

class FakeCRenderSystemBase : public CRenderSystemBase {
 public:
  void SetErrorBoxes(const ErrorBoxRoute* route) override { (void)route; }
};
