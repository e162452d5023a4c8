#pragma once
// The neutral answers of the ports of shell/VideoClip.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "shell/VideoClip.h"

class FakeVideoClipServices : public VideoClipServices {
 public:
  const ErrorBoxRoute* ErrorBoxes() override { return nullptr; }
};
