/*
 * Builds the friend removal packet, account id before character id; both are 32-bit, so swapped
 * arguments would still compile.
 */
#include "requests/friends/FriendListRequests.h"

namespace requests {

Packet RequestDeleteFriend(uint32_t accountId, uint32_t charId) {
  return PacketBuilder(0x0203).U32(accountId).U32(charId).Fixed();
}

std::span<const RequestEntry> FriendListRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestDeleteFriend>(0x0203, "RequestDeleteFriend"),
  };
  return kList;
}

}  // namespace requests
