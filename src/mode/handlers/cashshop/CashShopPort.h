#pragma once
// The cash shop as the map-server handlers reach it: the eleven tab lists of
// the client state (the goods packets append to them, the limited-sale list
// replaces tab 9).
#include <cstdint>
#include <vector>

// One good of the limited-sale list (0x0B4D).
struct LimitedSaleGood {
  uint32_t itemId = 0;
  uint32_t total = 0;
  uint32_t remaining = 0;
  uint32_t price = 0;
  uint32_t saleStart = 0;
  uint32_t saleEnd = 0;
};

class CashShopPort {
 public:
  virtual ~CashShopPort() = default;

  // Appends one good to a tab's list (tab 0-10).
  virtual void AddCashShopGood(int tab, uint32_t itemId, uint32_t price) = 0;
  // Replaces tab 9's list with the limited-sale goods.
  virtual void SetLimitedSale(const std::vector<LimitedSaleGood>& goods) = 0;
};
