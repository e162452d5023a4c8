#pragma once
// The requests of the shop search: a search, the next page of results, the
// end of the search and a look into one of the shops found.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0835: searches the shops of the type (0 selling, 1 buying) for the item
// ids and card ids, within the prices (a count above 255 is cut to its low
// byte: callers keep below the window's limit).
Packet RequestStoreSearch(uint8_t type, uint32_t maxPrice, uint32_t minPrice, std::span<const int32_t> itemIds,
                          std::span<const int32_t> cardIds);
// 0x0838: the next page of the results.
Packet RequestStoreSearchNextPage();
// 0x083B: the search window closed.
Packet RequestStoreSearchClose();
// 0x083C: opens the shop of the account and store id, at the item found.
Packet RequestStoreSearchOpenShop(uint32_t accountId, uint32_t storeId, uint32_t itemId);

std::span<const RequestEntry> StoreSearchRequestList();

}  // namespace requests
