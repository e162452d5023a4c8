#pragma once
// What the party booking windows read and change of the client: the client
// state's booking list, the regions and maps of the booking scripts, the
// maximum base level, the player's name and the help text.
#include <cstdint>
#include <string>

#include "state/booking/PartyBookingList.h"
#include "ui/core/WindowContext.h"

class BookingWindowData : public ui::WindowPort {
 public:
  virtual state::PartyBookingList* List() = 0;
  virtual state::BookingScripts Scripts() = 0;
  virtual int MaxBaseLevel() = 0;
  virtual std::string CharName() = 0;
  // The help script's text ("" when there is none).
  virtual std::string HelpText() = 0;
  // The millisecond tick the registration time is stamped with.
  virtual uint32_t Tick() = 0;
  // The alarm of a new advertisement: "party_alarm.wav" and its chat line.
  virtual void PlayAlarm() = 0;
};
