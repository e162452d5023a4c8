#include "requests/navigation/NavigationRequests.h"

namespace requests {

Packet RequestPrivateAirshipMove(std::string_view mapFileName, int32_t itemId) {
  return PacketBuilder(0x0A49).PaddedText(mapFileName, 16).I32(itemId).Fixed();
}

Packet RequestPrivateAirshipPass(int32_t itemId) { return PacketBuilder(0x0B23).I32(itemId).Fixed(); }

std::span<const RequestEntry> NavigationRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestPrivateAirshipMove>(0x0A49, "RequestPrivateAirshipMove"),
      Entry<&RequestPrivateAirshipPass>(0x0B23, "RequestPrivateAirshipPass"),
  };
  return kList;
}

}  // namespace requests
