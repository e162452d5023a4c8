#pragma once
// The requests of the quest windows: (de)activating a quest and the choice
// made in a quest dialog.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x02B6: activates or deactivates the quest.
Packet RequestQuestActive(uint32_t quest, bool active);
// 0x0BA8: the row (counted from 1) chosen in the quest dialog of the NPC.
Packet RequestQuestDialogChoice(uint32_t npcId, uint8_t row);

std::span<const RequestEntry> QuestRequestList();

}  // namespace requests
