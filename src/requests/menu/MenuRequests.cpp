#include "requests/menu/MenuRequests.h"

namespace requests {

Packet RequestViewEquipment(uint32_t accountId) { return PacketBuilder(0x02D6).U32(accountId).Fixed(); }

Packet RequestAdminMenuCommand(uint32_t accountId) { return PacketBuilder(0x07F5).U32(accountId).Fixed(); }

Packet RequestCloseTargetVending(uint32_t accountId) { return PacketBuilder(0x0AF9).U32(accountId).Fixed(); }

std::span<const RequestEntry> MenuRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestViewEquipment>(0x02D6, "RequestViewEquipment"),
      Entry<&RequestAdminMenuCommand>(0x07F5, "RequestAdminMenuCommand"),
      Entry<&RequestCloseTargetVending>(0x0AF9, "RequestCloseTargetVending"),
  };
  return kList;
}

}  // namespace requests
