#pragma once
// The neutral answers of the ports of ui/booking/BookingWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/booking/BookingWindowPorts.h"

class FakeBookingWindowData : public BookingWindowData {
 public:
  state::PartyBookingList* List() override { return nullptr; }
  state::BookingScripts Scripts() override { return {}; }
  int MaxBaseLevel() override { return 99; }
  std::string CharName() override { return {}; }
  std::string HelpText() override { return {}; }
  uint32_t Tick() override { return 0; }
  void PlayAlarm() override {}
};
