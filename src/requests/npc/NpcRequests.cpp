#include "requests/npc/NpcRequests.h"

namespace requests {

Packet RequestNpcInputText(uint32_t npcId, std::string_view text) {
  return VariablePacket(0x01D5).U32(npcId).Text(text).Variable();
}

Packet RequestContactNpc(uint32_t npcId, uint8_t kind) { return PacketBuilder(0x0090).U32(npcId).U8(kind).Fixed(); }

Packet RequestNpcNext(uint32_t npcId) { return PacketBuilder(0x00B9).U32(npcId).Fixed(); }

Packet RequestNpcChoice(uint32_t npcId, uint8_t choice) { return PacketBuilder(0x00B8).U32(npcId).U8(choice).Fixed(); }

Packet RequestNpcNumber(uint32_t npcId, uint32_t value) { return PacketBuilder(0x0143).U32(npcId).U32(value).Fixed(); }

Packet RequestCloseNpcDialog(uint32_t npcId) { return PacketBuilder(0x0146).U32(npcId).Fixed(); }

std::span<const RequestEntry> NpcRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestNpcInputText>(0x01D5, "RequestNpcInputText"),
      Entry<&RequestContactNpc>(0x0090, "RequestContactNpc"),
      Entry<&RequestNpcNext>(0x00B9, "RequestNpcNext"),
      Entry<&RequestNpcChoice>(0x00B8, "RequestNpcChoice"),
      Entry<&RequestNpcNumber>(0x0143, "RequestNpcNumber"),
      Entry<&RequestCloseNpcDialog>(0x0146, "RequestCloseNpcDialog"),
  };
  return kList;
}

}  // namespace requests
