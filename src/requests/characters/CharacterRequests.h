#pragma once
// The requests of the character server: entering it, choosing, making,
// deleting and renaming characters, the zone choice and the keep-alive.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0065: enters the character server with the account server's keys.
Packet RequestCharServerEnter(uint32_t accountId, uint32_t loginId1, uint32_t loginId2, uint8_t sex);
// 0x0187: keeps the character-server connection alive.
Packet RequestCharServerKeepAlive(uint32_t accountId);
// 0x09A1: asks for one more page of the character list.
Packet RequestCharacterListPage();
// 0x0066: plays the character of a slot.
Packet RequestSelectCharacter(uint8_t slot);
// 0x0A39: makes a character: name (24 bytes), slot, hair colour and style, job, sex.
Packet RequestMakeCharacter(std::string_view name, uint8_t slot, uint16_t hairColor, uint16_t hairStyle, int32_t job,
                            uint8_t sex);
// 0x0829: deletes a character, confirmed by a text of 6 bytes.
Packet RequestDeleteCharacter(uint32_t charId, std::string_view confirmation);
// 0x01FB: deletes a character, confirmed by a text of up to 49 bytes.
Packet RequestDeleteCharacterLong(uint32_t charId, std::string_view confirmation);
// 0x028F: yes to renaming a character.
Packet RequestRenameCharacter(uint32_t charId);
// 0x0841: the zone the character of a slot enters.
Packet RequestZoneChoice(uint8_t slot, uint8_t zone);

std::span<const RequestEntry> CharacterRequestList();

}  // namespace requests
