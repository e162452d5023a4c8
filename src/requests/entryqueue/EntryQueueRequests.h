#pragma once
// The requests of the entry queue (the queue for instanced content such as
// battlegrounds): applying, leaving, asking for the state and answering the
// call to enter. Each names the queue's entry (a 24-byte field, always
// holding its 0 byte).
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x08D7: applies for the entry, alone or with the party or guild (type).
Packet RequestEntryQueueApply(uint16_t type, std::string_view entry);
// 0x08DA: leaves the queue of the entry.
Packet RequestEntryQueueCancel(std::string_view entry);
// 0x08E0: answers the call to enter (1 accept, 2 decline), naming the entry
// and the second name the call gave.
Packet RequestEntryQueueAnswer(uint8_t answer, std::string_view entry, std::string_view secondName);
// 0x090A: asks for the state of the queue of the entry.
Packet RequestEntryQueueState(std::string_view entry);

std::span<const RequestEntry> EntryQueueRequestList();

}  // namespace requests
