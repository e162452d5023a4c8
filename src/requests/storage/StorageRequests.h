#pragma once
// The requests of the storage: moving items in and out of it and closing it,
// for the storage and for the second storage alike.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0364: moves count of the inventory item at index into the storage.
Packet RequestMoveToStorage(uint16_t index, uint32_t count);
// 0x0365: moves count of the storage item at index into the inventory.
Packet RequestMoveFromStorage(uint16_t index, uint32_t count);
// 0x0193: closes the storage.
Packet RequestCloseStorage();
// 0x09E1: moves count of the inventory item at index into the second storage.
Packet RequestMoveToSecondStorage(uint16_t index, uint32_t count);
// 0x09E2: moves count of the second storage's item at index into the inventory.
Packet RequestMoveFromSecondStorage(uint16_t index, uint32_t count);
// 0x09BE: closes the second storage.
Packet RequestCloseSecondStorage();

std::span<const RequestEntry> StorageRequestList();

}  // namespace requests
