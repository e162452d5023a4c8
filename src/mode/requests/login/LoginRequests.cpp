/*
 * Builds the character packets of the login road, from keeping and deleting to moving and
 * renaming, and lists them by id. The builders hold no state: each call makes a new packet from
 * its arguments alone.
 */
#include "mode/requests/login/LoginRequests.h"

#include <algorithm>

namespace requests {

// The packet has the same length for any number of ids. With two ids the count is 2, the two ids
// follow, and the remaining places up to kKeptCharacters are 0. Ids beyond kKeptCharacters are
// dropped, and the count is cut with them.
Packet RequestKeepCharacters(uint32_t accountId, std::span<const uint32_t> characterIds) {
  const size_t count = std::min(characterIds.size(), kKeptCharacters);
  PacketBuilder packet(0x028C);
  packet.U32(accountId).U32(static_cast<uint32_t>(count));
  // The test of i against count also keeps the loop from reading past the end of a shorter span.
  for (size_t i = 0; i < kKeptCharacters; ++i) packet.U32(i < count ? characterIds[i] : 0);
  return packet.Fixed();
}

Packet RequestCharacterDeletion(uint32_t characterId) { return PacketBuilder(0x0827).U32(characterId).Fixed(); }

Packet RequestCancelCharacterDeletion(uint32_t characterId) {
  return PacketBuilder(0x082B).U32(characterId).Fixed();
}

Packet RequestSecondPasswordCheck(uint32_t accountId) { return PacketBuilder(0x08C5).U32(accountId).Fixed(); }

Packet RequestCharacterMove(uint16_t from, uint16_t to, uint16_t changes) {
  return PacketBuilder(0x08D4).U16(from).U16(to).U16(changes).Fixed();
}

// The name takes a field of 24 bytes whatever its length, which keeps the packet a fixed one.
Packet RequestCharacterRename(uint32_t characterId, std::string_view name) {
  return PacketBuilder(0x08FC).U32(characterId).FixedText(name, 24).Fixed();
}

std::span<const RequestEntry> LoginRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestKeepCharacters>(0x028C, "RequestKeepCharacters"),
      Entry<&RequestCharacterDeletion>(0x0827, "RequestCharacterDeletion"),
      Entry<&RequestCancelCharacterDeletion>(0x082B, "RequestCancelCharacterDeletion"),
      Entry<&RequestSecondPasswordCheck>(0x08C5, "RequestSecondPasswordCheck"),
      Entry<&RequestCharacterMove>(0x08D4, "RequestCharacterMove"),
      Entry<&RequestCharacterRename>(0x08FC, "RequestCharacterRename"),
  };
  return kList;
}

}  // namespace requests
