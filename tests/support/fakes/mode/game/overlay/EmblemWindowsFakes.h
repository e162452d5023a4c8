#pragma once
// The neutral answers of the ports of mode/game/overlay/EmblemWindows.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "mode/game/overlay/EmblemWindows.h"

class FakeEmblemWindowSources : public EmblemWindowSources {
 public:
  bool HasEmblemWnd(uint32_t gid) override {
    (void)gid;
    return false;
  }
};
