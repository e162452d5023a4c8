#pragma once
// Shops as the map-server handlers reach them: the other player's shop being
// browsed, the store search (its state and the offers it found) and the shop
// a store search found.
#include <cstdint>
#include <string>
#include <vector>

#include "mode/handlers/items/ItemsPort.h"
#include "state/shops/StoreSearchRecord.h"

// One line of the guild storage's log: who put in or took out what.
struct GuildStorageLogEntry {
  uint32_t value = 0;     // kept, not shown
  ITEM_INSTANCE item;     // id, type, refine, cards, identified
  uint32_t count = 0;
  uint8_t kind = 0;       // 1: the first of the two lists
  std::string firstName;
  std::string secondName; // the sort key
  uint8_t mark = 0;       // 1: drawn in red
};

class ShopPort {
 public:
  virtual ~ShopPort() = default;
  // The other-player shop window (43) shows the shop of that account.
  virtual bool BrowsingShopOf(uint32_t accountId) = 0;
  virtual void ClearOtherShop() = 0;
  virtual void SetSearchedShop(int x, int y) = 0;

  // ---- the store search ----
  virtual void OpenStoreSearch(int32_t kind, uint16_t searchesLeft) = 0;
  virtual void ClearStoreSearchResults() = 0;
  // A result page's flags: more pages on the server, and the search kind.
  virtual void SetStoreSearchPage(bool morePages, int32_t kind) = 0;
  virtual void AddStoreSearchResult(const state::StoreSearchResult& result) = 0;

  // ---- the guild storage's log ----
  // A page of the log (result 0: more follow, 1: the last), or its failure
  // (any other result: the log is emptied, the entries are none).
  virtual void GuildStorageLog(uint16_t result, const std::vector<GuildStorageLogEntry>& entries) = 0;
};
