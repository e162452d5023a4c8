/*
 * Journals the goods that handlers put into the cash shop. Ordinary goods come one call and one
 * line at a time, while a limited sale arrives as a whole list.
 */
#pragma once
// CashShopPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/cashshop/CashShopPort.h"

class RecordingCashShopPort : public CashShopPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void AddCashShopGood(int tab, uint32_t itemId, uint32_t price) override {
    Record("cash shop good", journal::Field("tab", tab), journal::Field("item", itemId),
           journal::Field("price", price));
  }
  void SetLimitedSale(const std::vector<LimitedSaleGood>& goods) override {
    Record("limited sale", journal::Field("goods", goods.size()));
    // Follows the count line in list order, so an empty list still leaves a line with 0 goods.
    for (const LimitedSaleGood& g : goods)
      Record("limited good", journal::Field("item", g.itemId), journal::Field("total", g.total),
             journal::Field("left", g.remaining), journal::Field("price", g.price),
             journal::Field("start", g.saleStart), journal::Field("end", g.saleEnd));
  }
};
