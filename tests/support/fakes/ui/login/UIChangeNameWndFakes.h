#pragma once
// The neutral answers of the ports of ui/login/UIChangeNameWnd.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/login/UIChangeNameWnd.h"

namespace ui {

class FakeRenameFacts : public RenameFacts {
 public:
  int ServiceType() override { return 0; }
};

}  // namespace ui
