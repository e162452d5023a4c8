#pragma once
// The requests of the notice windows: the mileage service's exchange dialog
// and the game master's tool of accounts with limited items.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0A16: opens the exchange dialog of the mileage service of the name (a
// 24-byte field, cut or padded with 0 bytes).
Packet RequestMileageExchange(std::string_view service);
// 0x0B4A: deletes the limited-item entry of the number.
Packet RequestAccountLimitDelete(uint32_t number);
// 0x0B53: searches the limited-item entry of a character name (a 50-byte
// field, always holding its 0 byte).
Packet RequestAccountLimitSearch(std::string_view name);
// 0x0BAC: adds a limited-item entry: the entry's number, the item count, the
// start and end of the sale and the end of the rental (local times, seconds).
Packet RequestAccountLimitAdd(uint32_t number, uint32_t count, uint32_t start, uint32_t end, uint32_t rentalEnd);

std::span<const RequestEntry> NoticeRequestList();

}  // namespace requests
