#pragma once
// The requests of the companions' names and the pet egg chosen to hatch.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x01A5: names the pet (at most 23 bytes).
Packet RequestRenamePet(std::string_view name);
// 0x01A7: hatches the pet egg at the inventory index.
Packet RequestSelectPetEgg(uint16_t index);
// 0x01A8: the pet request of message 147 with its value.
Packet Request01A8(uint16_t value);
// 0x0231: names the homunculus (at most 23 bytes).
Packet RequestRenameHomunculus(std::string_view name);

std::span<const RequestEntry> CompanionChoiceRequestList();

}  // namespace requests
