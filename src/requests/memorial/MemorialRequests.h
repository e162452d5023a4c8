#pragma once
// The requests of the party's memorial dungeon and its window.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x02CF: a command for the party's memorial dungeon (0 cancels the queued
// booking, 1 the one ready to enter, 3 destroys the dungeon).
Packet RequestMemorialDungeonCommand(uint32_t command);

std::span<const RequestEntry> MemorialRequestList();

}  // namespace requests
