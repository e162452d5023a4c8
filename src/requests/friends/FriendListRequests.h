#pragma once
// The requests of the friend list kept on the server: removing a friend.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0203: removes the friend (account and character ids) from the list.
Packet RequestDeleteFriend(uint32_t accountId, uint32_t charId);

std::span<const RequestEntry> FriendListRequestList();

}  // namespace requests
