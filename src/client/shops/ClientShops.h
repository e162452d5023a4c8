#pragma once
// Shops in the client state: the other player's shop and the shop a store
// search found. Browsing other players' shops stands in.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/shops/ShopPort.h"

class ClientMapHandlers;

class ClientShops : public ShopPort {
 public:
  explicit ClientShops(ClientMapAccess& access) : ShopPort(access.calls), a_(access) {}
  void ClearOtherShop() override;
  void SetSearchedShop(int x, int y) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterShops(ClientMapHandlers& map);
