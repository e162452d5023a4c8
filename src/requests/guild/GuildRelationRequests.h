#pragma once
// The requests of the guild's standing: its relation to another guild and
// the castles (moving to one, asking about one).
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0183: the guild's relation to another guild.
Packet RequestGuildRelation(uint32_t guildId, uint32_t relation);
// 0x0B28: moves to the castle.
Packet RequestMoveToCastle(uint8_t castle);
// 0x0B2C: the castle's information.
Packet RequestCastleInfo(uint8_t castle);

std::span<const RequestEntry> GuildRelationRequestList();

}  // namespace requests
