#include "requests/quests/QuestRequests.h"

namespace requests {

Packet RequestQuestActive(uint32_t quest, bool active) {
  return PacketBuilder(0x02B6).U32(quest).U8(active ? 1 : 0).Fixed();
}

Packet RequestQuestDialogChoice(uint32_t npcId, uint8_t row) {
  return PacketBuilder(0x0BA8).U32(npcId).U8(row).Fixed();
}

std::span<const RequestEntry> QuestRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestQuestActive>(0x02B6, "RequestQuestActive"),
      Entry<&RequestQuestDialogChoice>(0x0BA8, "RequestQuestDialogChoice"),
  };
  return kList;
}

}  // namespace requests
