/*
 * Builds the packets that move items in and out of two storages and close them. The moves share
 * one helper and differ only in the id they hand it, while the closing requests carry no fields.
 */
#include "requests/storage/StorageRequests.h"

namespace requests {

namespace {

// The id alone tells the direction and the storage, and so also what the index refers to: an
// inventory item on the way in, a stored item on the way out.
Packet IndexCount(uint16_t id, uint16_t index, uint32_t count) {
  return PacketBuilder(id).U16(index).U32(count).Fixed();
}

}  // namespace

Packet RequestMoveToStorage(uint16_t index, uint32_t count) { return IndexCount(0x0364, index, count); }

Packet RequestMoveFromStorage(uint16_t index, uint32_t count) { return IndexCount(0x0365, index, count); }

Packet RequestCloseStorage() { return PacketBuilder(0x0193).Fixed(); }

Packet RequestMoveToSecondStorage(uint16_t index, uint32_t count) { return IndexCount(0x09E1, index, count); }

Packet RequestMoveFromSecondStorage(uint16_t index, uint32_t count) { return IndexCount(0x09E2, index, count); }

Packet RequestCloseSecondStorage() { return PacketBuilder(0x09BE).Fixed(); }

std::span<const RequestEntry> StorageRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestMoveToStorage>(0x0364, "RequestMoveToStorage"),
      Entry<&RequestMoveFromStorage>(0x0365, "RequestMoveFromStorage"),
      Entry<&RequestCloseStorage>(0x0193, "RequestCloseStorage"),
      Entry<&RequestMoveToSecondStorage>(0x09E1, "RequestMoveToSecondStorage"),
      Entry<&RequestMoveFromSecondStorage>(0x09E2, "RequestMoveFromSecondStorage"),
      Entry<&RequestCloseSecondStorage>(0x09BE, "RequestCloseSecondStorage"),
  };
  return kList;
}

}  // namespace requests
