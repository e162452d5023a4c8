/*
 * Builds the one-byte answer to a star place question; the kind is passed on without a range
 * check.
 */
#include "requests/starplace/StarPlaceRequests.h"

namespace requests {

Packet RequestAnswerStarPlace(uint8_t kind) { return PacketBuilder(0x0254).U8(kind).Fixed(); }

std::span<const RequestEntry> StarPlaceRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestAnswerStarPlace>(0x0254, "RequestAnswerStarPlace"),
  };
  return kList;
}

}  // namespace requests
