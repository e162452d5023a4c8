#pragma once
// The neutral answers of the ports of ui/media/UIVideoWnd.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/media/UIVideoWnd.h"

namespace ui {

class FakeMovieServices : public MovieServices {
 public:
  VideoClipServices* ClipServices() override { return nullptr; }
  const ErrorBoxRoute* ErrorBoxes() override { return nullptr; }
};

}  // namespace ui
