#pragma once
// The party booking board as the map-server handlers reach it: the client
// state's booking list (results, new, changed and removed advertisements)
// and the own advertisement accepted by the server.
#include <cstdint>
#include <span>

#include "mode/router/PortCalls.h"
#include "state/booking/PartyBookingList.h"

class BookingPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // The registration was accepted: the tick is stamped, the own
  // advertisement's window opens with the registration window's jobs and
  // the registration window closes.
  virtual void BookingAccepted() { Record("booking accepted"); }
  // A search result arrived (the list remembers that one did).
  virtual void BookingSearched() { Record("booking searched"); }
  // The search found nothing: no further pages.
  virtual void BookingFoundNothing() { Record("booking found nothing"); }
  // The records of a search result and the server's more flag.
  virtual void BookingResults(std::span<const state::PartyBookingRecord> records, bool more) {
    Record("booking results", journal::Field("count", records.size()), journal::Field("more", more));
    for (const state::PartyBookingRecord& r : records) Listed(r);
  }
  // A new advertisement on the board.
  virtual void BookingAdded(const state::PartyBookingRecord& record) {
    Record("booking added", record.index);
    Listed(record);
  }
  virtual void BookingJobsChanged(uint32_t index, const state::BookingJobs& jobs) {
    Record("booking jobs changed", index, journal::Field("jobs", JobsText(jobs)));
  }
  virtual void BookingRemoved(uint32_t index) { Record("booking removed", index); }
  // The list window (when open) draws the board anew.
  virtual void RedrawBookingList() { Record("booking list redrawn"); }

 private:
  static std::string JobsText(const state::BookingJobs& jobs) {
    std::string text;
    for (int16_t job : jobs) text += (text.empty() ? "" : ",") + std::to_string(job);
    return text;
  }
  void Listed(const state::PartyBookingRecord& r) {
    Record("booking record", r.index, r.name, journal::Field("time", r.registered),
           journal::Field("level", r.level), journal::Field("map", r.MapId()), journal::Field("jobs", JobsText(r.jobs)));
  }
};
