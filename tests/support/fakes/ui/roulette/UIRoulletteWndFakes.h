#pragma once
// The neutral answers of the ports of ui/roulette/UIRoulletteWnd.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/roulette/UIRoulletteWnd.h"

class FakeRouletteWindowData : public RouletteWindowData {
 public:
  state::RouletteBoard* Board() override { return nullptr; }
  int SpriteMode() override { return 0; }
  int CursorAction() override { return 2; }
};
