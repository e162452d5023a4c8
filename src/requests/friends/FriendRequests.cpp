/*
 * Builds the answer to a friend request and two questions about a named character. The two
 * questions have the same 26-byte layout, a name in a 24-byte field, so only the id tells them
 * apart.
 */
#include "requests/friends/FriendRequests.h"

namespace requests {

Packet RequestAnswerFriend(uint32_t firstId, uint32_t secondId, uint32_t answer) {
  return PacketBuilder(0x0208).U32(firstId).U32(secondId).U32(answer).Fixed();
}

Packet RequestByName0212(std::string_view name) { return PacketBuilder(0x0212).FixedText(name, 24).Fixed(); }

Packet RequestCheckCharacterName(std::string_view name) { return PacketBuilder(0x0213).FixedText(name, 24).Fixed(); }

std::span<const RequestEntry> FriendRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestAnswerFriend>(0x0208, "RequestAnswerFriend"),
      Entry<&RequestByName0212>(0x0212, "RequestByName0212"),
      Entry<&RequestCheckCharacterName>(0x0213, "RequestCheckCharacterName"),
  };
  return kList;
}

}  // namespace requests
