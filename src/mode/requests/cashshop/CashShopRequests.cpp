/*
 * Builds two cash shop packets that carry nothing beyond their id, and lists them; each id stands
 * both in its builder and in its row, so change both together.
 */
#include "mode/requests/cashshop/CashShopRequests.h"

namespace requests {

Packet RequestCashShopTabs() { return PacketBuilder(0x08C9).Fixed(); }

Packet RequestCashShopRefused() { return PacketBuilder(0x0844).Fixed(); }

std::span<const RequestEntry> CashShopRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestCashShopTabs>(0x08C9, "RequestCashShopTabs"),
      Entry<&RequestCashShopRefused>(0x0844, "RequestCashShopRefused"),
  };
  return kList;
}

}  // namespace requests
