#pragma once
// The requests of the hot keys.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0B22: switches the shortcut bar to a key set, with that set's rotation.
Packet RequestShortcutKeySet(uint16_t keySet, uint8_t rotation);

std::span<const RequestEntry> HotKeyRequestList();

}  // namespace requests
