#pragma once
// The neutral answers of the ports of mode/game/overlay/StateIconTips.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "mode/game/overlay/StateIconTips.h"

class FakeStateIconSources : public StateIconSources {
 public:
  bool ReplayPlaying() override { return false; }
  uint32_t ReplayClock() override { return 0; }
  int32_t TimedIconValue(uint32_t& setAt) override {
    setAt = 0;
    return 0;
  }
  void ResetTimedIconValue() override {}
};
