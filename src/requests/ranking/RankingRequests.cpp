#include "requests/ranking/RankingRequests.h"

namespace requests {

Packet RequestRankingList(uint16_t kind) { return PacketBuilder(0x097C).U16(kind).Fixed(); }

std::span<const RequestEntry> RankingRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestRankingList>(0x097C, "RequestRankingList"),
  };
  return kList;
}

}  // namespace requests
