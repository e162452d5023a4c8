#pragma once
// The requests of the game masters' commands: disconnecting players, making
// things by name, moving to a map, hiding, calling players over, sending them
// to prison, the map's type and the account-limited tool.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x00CC: disconnects the account ("/kill").
Packet RequestDisconnectAccount(uint32_t accountId);
// 0x00CE: disconnects every player ("/killall").
Packet RequestDisconnectAll();
// 0x09CE: makes an item or a monster by name ("/item", "/monster"; at most 99 bytes in a field of 100).
Packet RequestGmCommand(std::string_view text);
// 0x0140: moves to the cell of the map (a name of at most 16 bytes, "/mapmove").
Packet RequestMoveToMap(std::string_view mapName, uint16_t x, uint16_t y);
// 0x0198: changes the cell's map type ("/changemaptype").
Packet RequestChangeMapType(uint16_t x, uint16_t y, uint16_t type);
// 0x019D: the game master's effect state ("/hide").
Packet RequestAdminHide(uint32_t state);
// 0x0843: removes the account ("/remove").
Packet RequestAdminRemove(uint32_t accountId);
// 0x01BB: moves to the character ("/shift").
Packet RequestAdminShift(std::string_view name);
// 0x0842: calls the account over ("/recall").
Packet RequestAdminRecall(uint32_t accountId);
// 0x01BD: calls the character over ("/summon").
Packet RequestAdminSummon(std::string_view name);
// 0x0B34: sends the character to prison ("/prison"), named by the game master.
Packet RequestAdminPrison(std::string_view masterName, std::string_view name);
// 0x0B4F: opens the account-limited tool.
Packet RequestOpenAccountLimitedTool();
// 0x0B51: closes the account-limited tool.
Packet RequestCloseAccountLimitedTool();

std::span<const RequestEntry> AdminRequestList();

}  // namespace requests
