#include "ui/booking/BookingRequests.h"

#include <string>

#include "requests/booking/BookingRequests.h"

namespace booking_ui {

std::vector<uint8_t> RegisterPacket(const Registration& r) {
  return requests::RequestBookingRegister(r.level, r.mapId, r.jobs);
}

std::vector<uint8_t> SearchPacket(int16_t level, uint16_t mapId, int16_t job, uint32_t after) {
  return requests::RequestBookingSearch(level, mapId, job, after, kSearchCount);
}

std::vector<uint8_t> CancelPacket() { return requests::RequestBookingCancel(); }

LevelCheck CheckLevel(const std::string& text, int minimum, int maximum, int16_t& level) {
  int64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return LevelCheck::kNotDigits;
    // A long number stays out of range instead of wrapping into it.
    if (value <= 0x7FFF) value = value * 10 + (ch - '0');
  }
  if (value > 0x7FFF) return LevelCheck::kOutOfRange;
  // A level out of the range is still the one typed: a registration keeps
  // it as the level it asked for, though it is not sent.
  level = static_cast<int16_t>(value);
  return value < minimum || value > maximum ? LevelCheck::kOutOfRange : LevelCheck::kOk;
}

int CollectJobs(const std::vector<int16_t>& checked, state::BookingJobs& jobs) {
  jobs.fill(-1);
  int count = 0;
  for (int16_t job : checked) {
    if (count < state::kBookingJobSlots) jobs[static_cast<size_t>(count)] = job;
    ++count;
  }
  return count;
}

}  // namespace booking_ui
