#pragma once
// The requests of the mail box's lists: reading and deleting a mail, and the
// list request of message 195.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x09EA: reads the mail of the list kind (the whole 64-bit id).
Packet RequestOpenMail(uint8_t listKind, int64_t mailId);
// 0x09F5: deletes the mail of the list kind.
Packet RequestDeleteMail(uint8_t listKind, int64_t mailId);
// 0x0A04: the mail request of message 195 with its two values.
Packet RequestMail0A04(uint16_t first, uint16_t second);

std::span<const RequestEntry> MailListRequestList();

}  // namespace requests
