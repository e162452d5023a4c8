/*
 * Builds the packets that end shop visits and the one that asks for the limited sales, each made
 * of its id with no fields. Nothing here remembers which shop is open, so the caller has to pick
 * the builder that matches the window being closed.
 */
#include "requests/shops/ShopSessionRequests.h"

namespace requests {

Packet RequestCloseNpcShop() { return PacketBuilder(0x09D4).Fixed(); }

Packet RequestCloseGoodsShop() { return PacketBuilder(0x09D8).Fixed(); }

Packet RequestCloseBuyingStore() { return PacketBuilder(0x0815).Fixed(); }

Packet RequestCloseBarterMarket() { return PacketBuilder(0x0B12).Fixed(); }

Packet RequestCloseExpandedBarterMarket() { return PacketBuilder(0x0B58).Fixed(); }

Packet RequestLimitedSaleList() { return PacketBuilder(0x0B4C).Fixed(); }

std::span<const RequestEntry> ShopSessionRequestList() {
  // The returned span refers to this table without owning it, which is why it is static.
  static constexpr RequestEntry kList[] = {
      Entry<&RequestCloseNpcShop>(0x09D4, "RequestCloseNpcShop"),
      Entry<&RequestCloseGoodsShop>(0x09D8, "RequestCloseGoodsShop"),
      Entry<&RequestCloseBuyingStore>(0x0815, "RequestCloseBuyingStore"),
      Entry<&RequestCloseBarterMarket>(0x0B12, "RequestCloseBarterMarket"),
      Entry<&RequestCloseExpandedBarterMarket>(0x0B58, "RequestCloseExpandedBarterMarket"),
      Entry<&RequestLimitedSaleList>(0x0B4C, "RequestLimitedSaleList"),
  };
  return kList;
}

}  // namespace requests
