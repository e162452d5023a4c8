/*
 * Builds the guild relation and castle packets. The relation takes 32 bits after the guild id,
 * while a castle is a single byte, which limits its number to 0 to 255.
 */
#include "requests/guild/GuildRelationRequests.h"

namespace requests {

Packet RequestGuildRelation(uint32_t guildId, uint32_t relation) {
  return PacketBuilder(0x0183).U32(guildId).U32(relation).Fixed();
}

Packet RequestMoveToCastle(uint8_t castle) { return PacketBuilder(0x0B28).U8(castle).Fixed(); }

Packet RequestCastleInfo(uint8_t castle) { return PacketBuilder(0x0B2C).U8(castle).Fixed(); }

std::span<const RequestEntry> GuildRelationRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestGuildRelation>(0x0183, "RequestGuildRelation"),
      Entry<&RequestMoveToCastle>(0x0B28, "RequestMoveToCastle"),
      Entry<&RequestCastleInfo>(0x0B2C, "RequestCastleInfo"),
  };
  return kList;
}

}  // namespace requests
