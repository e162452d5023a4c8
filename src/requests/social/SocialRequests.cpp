/*
 * Builds the friend request, whose name field is 24 bytes wide whatever the name's length.
 */
#include "requests/social/SocialRequests.h"

namespace requests {

Packet RequestAddFriend(std::string_view name) { return PacketBuilder(0x0202).PaddedText(name, 24).Fixed(); }

std::span<const RequestEntry> SocialRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestAddFriend>(0x0202, "RequestAddFriend"),
  };
  return kList;
}

}  // namespace requests
