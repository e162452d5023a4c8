#pragma once
// The requests of the shortcut bars: one slot's record stored on the server.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0B21: stores the slot of the table (bar) as kind, id (item or skill) and
// value (the skill level, or 0).
Packet RequestUpdateShortcutSlot(uint16_t table, uint16_t slot, uint8_t kind, uint32_t id, uint16_t value);

std::span<const RequestEntry> ShortcutRequestList();

}  // namespace requests
