#pragma once
// The requests of mail.
#include <cstdint>
#include <span>
#include <string_view>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x0A08: opens a mail to the named recipient (24 bytes, all 0 for none).
Packet RequestWriteMailTo(std::string_view name);

std::span<const RequestEntry> MailRequestList();

}  // namespace requests
