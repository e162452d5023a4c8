#pragma once
// The requests of the social windows: asking a player to be a friend, and
// wearing the item another player's box offered.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0202: asks the player of the name (a 24-byte field, cut or padded with 0
// bytes) to be a friend.
Packet RequestAddFriend(std::string_view name);

std::span<const RequestEntry> SocialRequestList();

}  // namespace requests
