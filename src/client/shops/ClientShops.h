#pragma once
// Shops in the client state: the other player's shop and the shop a store
// search found. Browsing other players' shops stands in.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/shops/ShopPort.h"

class ClientShops : public ShopPort {
 public:
  explicit ClientShops(ClientMapAccess& access) : ShopPort(access.calls), a_(access) {}
  void ClearOtherShop() override;
  void SetSearchedShop(int x, int y) override;

 private:
  ClientMapAccess& a_;
};
