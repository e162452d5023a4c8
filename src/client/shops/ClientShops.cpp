#include "client/shops/ClientShops.h"

#include "client/map/ClientMap.h"

#include "state/ClientState.h"

void ClientShops::ClearOtherShop() { a_.state.Shops().ClearOtherShop(); }

void ClientShops::SetSearchedShop(int x, int y) {
  a_.state.Shops().searchedShop[0] = x;
  a_.state.Shops().searchedShop[1] = y;
}

void RegisterShops(ClientMapHandlers& map) {
  map.Add<ClientShops, ShopPort>();
  map.StandsIn("browsing shop of", "other players' shops");
}
