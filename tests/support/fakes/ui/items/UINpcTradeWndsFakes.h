#pragma once
// The neutral answers of the ports of ui/items/UINpcTradeWnds.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/items/UINpcTradeWnds.h"

namespace ui {

class FakeNpcTradeData : public NpcTradeData {
 public:
  bool ExchangeOpen() override { return false; }
  void MarkNpcTalk() override {}
  replay_events::HeldObject HeldForReplay() override { return {}; }
};

}  // namespace ui
