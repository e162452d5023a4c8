#pragma once
// The requests of the party's memorial dungeon.
#include <cstdint>
#include <span>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x02CF: a command on the party's memorial dungeon (3 destroys it).
Packet RequestMemorialCommand(uint32_t command);

std::span<const RequestEntry> MemorialRequestList();

}  // namespace requests
