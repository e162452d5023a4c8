#pragma once
// The neutral answers of the ports of mode/game/overlay/PlayOverlaysGame.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "mode/game/overlay/PlayOverlaysGame.h"

class FakeGameOverlayPorts : public GameOverlayPorts {
 public:
  void Ranking(int32_t& points, int32_t& position, uint32_t& firstRankTime) override {
    points = position = 0;
    firstRankTime = 0;
  }
  TipBalloon* SkillBalloon(int which, bool make) override {
    (void)which, (void)make;
    return nullptr;
  }
  void RemoveSkillBalloons() override {}
};
