/*
 * Journals the party booking list as handlers change it: results, additions, job changes, removals
 * and redraws. Nothing is asked and no list is kept here, so the journal shows the calls and not
 * the resulting list. Whole records go through Listed, which makes a searched and an added booking
 * read alike.
 */
#pragma once
// BookingPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/booking/BookingPort.h"

class RecordingBookingPort : public BookingPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void BookingAccepted() override { Record("booking accepted"); }
  void BookingSearched() override { Record("booking searched"); }
  void BookingFoundNothing() override { Record("booking found nothing"); }
  // The count comes first, then one line per record in the order given; an empty result leaves
  // just the count line with 0.
  void BookingResults(std::span<const state::PartyBookingRecord> records, bool more) override {
    Record("booking results", journal::Field("count", records.size()), journal::Field("more", more));
    for (const state::PartyBookingRecord& r : records) Listed(r);
  }
  void BookingAdded(const state::PartyBookingRecord& record) override {
    Record("booking added", record.index);
    Listed(record);
  }
  void BookingJobsChanged(uint32_t index, const state::BookingJobs& jobs) override {
    Record("booking jobs changed", index, journal::Field("jobs", JobsText(jobs)));
  }
  void BookingRemoved(uint32_t index) override { Record("booking removed", index); }
  void RedrawBookingList() override { Record("booking list redrawn"); }

 private:
  // Joins the jobs with commas and skips none, so jobs 7, 0 and 12 read "7,0,12".
  static std::string JobsText(const state::BookingJobs& jobs) {
    std::string text;
    for (int16_t job : jobs) text += (text.empty() ? "" : ",") + std::to_string(job);
    return text;
  }
  void Listed(const state::PartyBookingRecord& r) {
    Record("booking record", r.index, r.name, journal::Field("time", r.registered), journal::Field("level", r.level),
           journal::Field("map", r.MapId()), journal::Field("jobs", JobsText(r.jobs)));
  }
};
