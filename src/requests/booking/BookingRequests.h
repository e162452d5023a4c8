#pragma once
// The requests of the party booking: advertising the own party, searching the
// advertisements and withdrawing the own one.
#include <array>
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// The six job slots of an advertisement (-1: none).
using BookingJobSlots = std::array<int16_t, 6>;

// 0x0802: advertises the own party for a level and a map, wanting the jobs.
Packet RequestBookingRegister(int16_t level, uint16_t mapId, const BookingJobSlots& jobs);
// 0x0804: asks for up to count advertisements for a level, a map and a job
// (-1: any), those after the advertisement number after.
Packet RequestBookingSearch(int16_t level, uint16_t mapId, int16_t job, uint32_t after, uint16_t count);
// 0x0806: withdraws the own advertisement.
Packet RequestBookingCancel();
// 0x0808: changes the jobs the own advertisement wants.
Packet RequestBookingJobs(const BookingJobSlots& jobs);

std::span<const RequestEntry> BookingRequestList();

}  // namespace requests
