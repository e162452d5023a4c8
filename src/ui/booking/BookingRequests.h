#pragma once
// The requests of the party booking windows: the registration, the search and
// the cancellation of the own advertisement, as the windows fill them in.
#include <cstdint>
#include <vector>

#include "state/booking/PartyBookingList.h"

namespace booking_ui {

// Results a search asks for.
constexpr uint16_t kSearchCount = 10;

struct Registration {
  int16_t level = 0;
  uint16_t mapId = 0;
  state::BookingJobs jobs{-1, -1, -1, -1, -1, -1};
};

std::vector<uint8_t> RegisterPacket(const Registration& r);
std::vector<uint8_t> SearchPacket(int16_t level, uint16_t mapId, int16_t job, uint32_t after);
std::vector<uint8_t> CancelPacket();

// A level text: digits only (an empty text is 0). The checks of the two
// windows: a search takes 0 up to the maximum, a registration 1 up to it.
enum class LevelCheck { kOk, kNotDigits, kOutOfRange };
LevelCheck CheckLevel(const std::string& text, int minimum, int maximum, int16_t& level);

// The jobs of a registration from the checked ids in order: the first six
// go into the slots; the count is every checked id.
int CollectJobs(const std::vector<int16_t>& checked, state::BookingJobs& jobs);

}  // namespace booking_ui
