#pragma once
// The store search: what the server opened it with, the offers found so far
// (in server order, page after page) and the store the player chose last.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"

namespace state {

// One offer a store search found.
struct StoreSearchResult {
  uint32_t storeId = 0;
  uint32_t accountId = 0;  // the store owner
  std::string storeName;   // at most 80 bytes
  ITEM_INSTANCE item;
  uint32_t price = 0;
  uint16_t count = 0;
};

struct StoreSearchRecord {
  std::vector<StoreSearchResult> results;
  uint16_t searchesLeft = 0;
  uint8_t morePages = 0;      // the server holds more results
  int32_t confirmWord = 0;    // not 0: opening a store asks first
  int32_t chosenAccount = -1; // the store opened last; -1 none

  // The search as it is before the server opens one.
  void Reset() { *this = StoreSearchRecord{}; }
};

}  // namespace state
