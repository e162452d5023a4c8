#pragma once
// Shops as the map-server handlers reach them: the other player's shop being
// browsed and the shop a store search found.
#include <cstdint>
#include <string>

#include "mode/router/PortCalls.h"

class ShopPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The other-player shop window (43) shows the shop of that account.
  virtual bool BrowsingShopOf(uint32_t accountId) { return Ask<bool>("browsing shop of", accountId); }
  virtual void ClearOtherShop() { RecordLine("clear other shop", "other shop cleared"); }
  virtual void SetSearchedShop(int x, int y) {
    RecordLine("searched shop", "searched shop at " + std::to_string(x) + "," + std::to_string(y));
  }
};
