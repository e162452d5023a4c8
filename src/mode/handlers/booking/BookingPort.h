#pragma once
// The party booking board as the map-server handlers reach it: the client
// state's booking list (results, new, changed and removed advertisements)
// and the own advertisement accepted by the server.
#include <cstdint>
#include <span>

#include "state/booking/PartyBookingList.h"

class BookingPort {
 public:
  virtual ~BookingPort() = default;

  // The registration was accepted: the tick is stamped, the own
  // advertisement's window opens with the registration window's jobs and
  // the registration window closes.
  virtual void BookingAccepted() = 0;
  // A search result arrived (the list remembers that one did).
  virtual void BookingSearched() = 0;
  // The search found nothing: no further pages.
  virtual void BookingFoundNothing() = 0;
  // The records of a search result and the server's more flag.
  virtual void BookingResults(std::span<const state::PartyBookingRecord> records, bool more) = 0;
  // A new advertisement on the board.
  virtual void BookingAdded(const state::PartyBookingRecord& record) = 0;
  virtual void BookingJobsChanged(uint32_t index, const state::BookingJobs& jobs) = 0;
  virtual void BookingRemoved(uint32_t index) = 0;
  // The list window (when open) draws the board anew.
  virtual void RedrawBookingList() = 0;
};
