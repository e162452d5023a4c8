/*
 * Builds the packets for talking to an NPC and for sending it typed text, and lists them by id.
 */
#include "mode/requests/npc/NpcRequests.h"

namespace requests {

Packet RequestTalkToNpc(uint32_t npcId, uint8_t kind) { return PacketBuilder(0x0090).U32(npcId).U8(kind).Fixed(); }

Packet RequestNpcInputText(uint32_t npcId, std::string_view text) {
  // The text goes last and no 0 byte is added here, so the packet's length varies with it.
  return VariablePacket(0x01D5).U32(npcId).Text(text).Variable();
}

std::span<const RequestEntry> NpcRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestTalkToNpc>(0x0090, "RequestTalkToNpc"),
      Entry<&RequestNpcInputText>(0x01D5, "RequestNpcInputText"),
  };
  return kList;
}

}  // namespace requests
