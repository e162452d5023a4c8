#pragma once
// The cash shop as the map-server handlers reach it: the eleven tab lists of
// the client state (the goods packets append to them, the limited-sale list
// replaces tab 9).
#include <cstdint>
#include <vector>

#include "mode/router/PortCalls.h"

// One good of the limited-sale list (0x0B4D).
struct LimitedSaleGood {
  uint32_t itemId = 0;
  uint32_t total = 0;
  uint32_t remaining = 0;
  uint32_t price = 0;
  uint32_t saleStart = 0;
  uint32_t saleEnd = 0;
};

class CashShopPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // Appends one good to a tab's list (tab 0-10).
  virtual void AddCashShopGood(int tab, uint32_t itemId, uint32_t price) {
    Record("cash shop good", journal::Field("tab", tab), journal::Field("item", itemId),
           journal::Field("price", price));
  }
  // Replaces tab 9's list with the limited-sale goods.
  virtual void SetLimitedSale(const std::vector<LimitedSaleGood>& goods) {
    Record("limited sale", journal::Field("goods", goods.size()));
    for (const LimitedSaleGood& g : goods)
      Record("limited good", journal::Field("item", g.itemId), journal::Field("total", g.total),
             journal::Field("left", g.remaining), journal::Field("price", g.price),
             journal::Field("start", g.saleStart), journal::Field("end", g.saleEnd));
  }
};
