#pragma once
// Shops in the client state: the other player's shop, the store search and
// the shop a store search found.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/shops/ShopPort.h"

class ClientMapHandlers;

class ClientShops : public ShopPort {
 public:
  explicit ClientShops(ClientMapAccess& access) : a_(access) {}
  // True when the open shop window (43) shows that owner's shop.
  bool BrowsingShopOf(uint32_t accountId) override;
  void ClearOtherShop() override;
  void SetSearchedShop(int x, int y) override;
  void OpenStoreSearch(int32_t kind, uint16_t searchesLeft) override;
  void ClearStoreSearchResults() override;
  void SetStoreSearchPage(bool morePages, int32_t kind) override;
  void AddStoreSearchResult(const state::StoreSearchResult& result) override;
  // Pages of the guild storage's log fill the guild record's log lists; the
  // last one opens the log window, a failure empties them.
  void GuildStorageLog(uint16_t result, const std::vector<GuildStorageLogEntry>& entries) override;
  // The store search of the map connection (the client state's; the search
  // window reads it there).
  state::StoreSearchRecord& StoreSearch();

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterShops(ClientMapHandlers& map);
