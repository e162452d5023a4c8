#pragma once
// The requests of chat rooms: making one, changing its settings, joining,
// handing the owner's role, expelling a member and leaving.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x00D5: makes a chat room of the member limit, public (1) or private (0),
// with its password (8 bytes, 0-padded) and title (no 0 byte).
Packet RequestMakeChatRoom(uint16_t memberLimit, uint8_t isPublic, std::string_view password, std::string_view title);
// 0x00DE: changes the settings of the player's room (the layout of 0x00D5).
Packet RequestChangeChatRoom(uint16_t memberLimit, uint8_t isPublic, std::string_view password,
                             std::string_view title);
// 0x00D9: joins the room with its password (8 bytes, 0-padded).
Packet RequestJoinChatRoom(uint32_t roomId, std::string_view password);
// 0x00E0: gives the role to the named member.
Packet RequestSetChatRoomRole(uint32_t role, std::string_view name);
// 0x00E2: expels the named member from the room.
Packet RequestExpelFromChatRoom(std::string_view name);
// 0x00E3: leaves the room.
Packet RequestLeaveChatRoom();

std::span<const RequestEntry> ChatRoomRequestList();

}  // namespace requests
