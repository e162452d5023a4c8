#pragma once
// The requests of the game settings window.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0B93: whether mails from every player are accepted (the server's answer
// changes the setting).
Packet RequestMailReceptionSetting(bool accept);

std::span<const RequestEntry> SettingsRequestList();

}  // namespace requests
