#pragma once
// The neutral answers of the ports of ui/trade/UIWaitBoxes.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/trade/UIWaitBoxes.h"

namespace ui {

class FakeLoadingScreens : public LoadingScreens {
 public:
  std::vector<std::string> Pictures() override { return {}; }
  bool RandomOrder() override { return false; }
  bool Airplane() override { return false; }
  int Random() override { return 0; }
};

}  // namespace ui
