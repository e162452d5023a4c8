/*
 * Builds the packets sent to the character server. Each function writes its id and then its
 * arguments in wire order, and hands the finished packet back to the caller, so nothing is sent
 * here. CharacterRequestList pairs the same functions with their ids and names, so an id changed
 * in a builder has to be changed in the list too.
 */
#include "requests/characters/CharacterRequests.h"

namespace requests {

Packet RequestCharServerEnter(uint32_t accountId, uint32_t loginId1, uint32_t loginId2, uint8_t sex) {
  // The 16-bit 0 sits between the second login id and the sex; without it the sex would move from
  // byte 16 to byte 14 of the 17.
  return PacketBuilder(0x0065).U32(accountId).U32(loginId1).U32(loginId2).U16(0).U8(sex).Fixed();
}

Packet RequestCharServerKeepAlive(uint32_t accountId) { return PacketBuilder(0x0187).U32(accountId).Fixed(); }

Packet RequestCharacterListPage() { return PacketBuilder(0x09A1).Fixed(); }

Packet RequestSelectCharacter(uint8_t slot) { return PacketBuilder(0x0066).U8(slot).Fixed(); }

Packet RequestMakeCharacter(std::string_view name, uint8_t slot, uint16_t hairColor, uint16_t hairStyle, int32_t job,
                            uint8_t sex) {
  return PacketBuilder(0x0A39).PaddedText(name, 24).U8(slot).U16(hairColor).U16(hairStyle).I32(job).U8(sex).Fixed();
}

Packet RequestDeleteCharacter(uint32_t charId, std::string_view confirmation) {
  return PacketBuilder(0x0829).U32(charId).PaddedText(confirmation, 6).Fixed();
}

Packet RequestDeleteCharacterLong(uint32_t charId, std::string_view confirmation) {
  // Cutting at 49 leaves the last byte of the 50-byte field as padding, so a 60-byte text still
  // ends in a 0; a shorter or empty text passes unchanged.
  return PacketBuilder(0x01FB).U32(charId).PaddedText(confirmation.substr(0, 49), 50).Fixed();
}

Packet RequestRenameCharacter(uint32_t charId) { return PacketBuilder(0x028F).U32(charId).Fixed(); }

Packet RequestZoneChoice(uint8_t slot, uint8_t zone) { return PacketBuilder(0x0841).U8(slot).U8(zone).Fixed(); }

std::span<const RequestEntry> CharacterRequestList() {
  // Static storage keeps the entries alive after the return, since the span only points at them.
  static constexpr RequestEntry kList[] = {
      Entry<&RequestCharServerEnter>(0x0065, "RequestCharServerEnter"),
      Entry<&RequestCharServerKeepAlive>(0x0187, "RequestCharServerKeepAlive"),
      Entry<&RequestCharacterListPage>(0x09A1, "RequestCharacterListPage"),
      Entry<&RequestSelectCharacter>(0x0066, "RequestSelectCharacter"),
      Entry<&RequestMakeCharacter>(0x0A39, "RequestMakeCharacter"),
      Entry<&RequestDeleteCharacter>(0x0829, "RequestDeleteCharacter"),
      Entry<&RequestDeleteCharacterLong>(0x01FB, "RequestDeleteCharacterLong"),
      Entry<&RequestRenameCharacter>(0x028F, "RequestRenameCharacter"),
      Entry<&RequestZoneChoice>(0x0841, "RequestZoneChoice"),
  };
  return kList;
}

}  // namespace requests
