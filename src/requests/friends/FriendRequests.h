#pragma once
// The requests of friends and of characters asked about by name.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0208: answers a friend request (the two ids it named, and the answer).
Packet RequestAnswerFriend(uint32_t firstId, uint32_t secondId, uint32_t answer);
// 0x0212: the request of message 178 about the named character.
Packet RequestByName0212(std::string_view name);
// 0x0213: asks about the named character (message 177).
Packet RequestCheckCharacterName(std::string_view name);

std::span<const RequestEntry> FriendRequestList();

}  // namespace requests
