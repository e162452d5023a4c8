/*
 * Builds the styling shop's closing notice and its purchase.
 */
#include "requests/styling/StylingRequests.h"

namespace requests {

Packet RequestStylingShopClose() { return PacketBuilder(0x0A48).Fixed(); }

Packet RequestStylingPurchase(const std::array<int16_t, 7>& fields) {
  PacketBuilder packet(0x0AFC);
  // A field's place in the array is its only label, so reordering the array would change which
  // category is bought.
  for (int16_t field : fields) packet.I16(field);
  return packet.Fixed();
}

std::span<const RequestEntry> StylingRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestStylingShopClose>(0x0A48, "RequestStylingShopClose"),
      Entry<&RequestStylingPurchase>(0x0AFC, "RequestStylingPurchase"),
  };
  return kList;
}

}  // namespace requests
