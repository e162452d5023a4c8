#pragma once
// The neutral answers of the ports of ui/offers/UIItemOfferWnds.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/offers/UIItemOfferWnds.h"

class FakeOfferWindowData : public OfferWindowData {
 public:
  bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index) override {
    (void)object; (void)kind; (void)index;
    return false;
  }
  void TakePiece(int32_t index) override { (void)index; }
  void PutPiece(const ITEM_INSTANCE& item, bool refresh) override { (void)item; (void)refresh; }
  std::vector<std::string> MaterialLines(int32_t itemId) override {
    (void)itemId;
    return {};
  }
};
