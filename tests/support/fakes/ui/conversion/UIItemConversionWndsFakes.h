#pragma once
// The neutral answers of the ports of ui/conversion/UIItemConversionWnds.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/conversion/UIItemConversionWnds.h"

class FakeConversionWindowData : public ConversionWindowData {
 public:
  CClientState* State() override { return nullptr; }
  ui::HeldItemFacts Held() override { return {}; }
  void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) override { (void)kind, (void)item, (void)count; }
  bool ExchangeOpen() override { return false; }
  replay_events::HeldObject HeldForReplay() override { return {}; }
};
