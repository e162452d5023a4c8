/*
 * Builds the friend and equip requests and lists both builders under their ids.
 */
#include "mode/requests/social/SocialRequests.h"

namespace requests {

// The name fills a field of 24 bytes, so a short name does not shorten the packet.
Packet RequestAddFriend(std::string_view name) { return PacketBuilder(0x0202).PaddedText(name, 24).Fixed(); }

Packet RequestEquipItem(uint16_t index, uint32_t location) {
  return PacketBuilder(0x0998).U16(index).U32(location).Fixed();
}

std::span<const RequestEntry> SocialRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestAddFriend>(0x0202, "RequestAddFriend"),
      Entry<&RequestEquipItem>(0x0998, "RequestEquipItem"),
  };
  return kList;
}

}  // namespace requests
