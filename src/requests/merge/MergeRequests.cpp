#include "requests/merge/MergeRequests.h"

namespace requests {

Packet RequestMergeItems(std::span<const int16_t> indexes) {
  PacketBuilder packet = VariablePacket(0x096E);
  for (int16_t index : indexes) packet.I16(index);
  return packet.Variable();
}

Packet RequestMergeCancel() { return PacketBuilder(0x0974).Fixed(); }

std::span<const RequestEntry> MergeRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestMergeItems>(0x096E, "RequestMergeItems"),
      Entry<&RequestMergeCancel>(0x0974, "RequestMergeCancel"),
  };
  return kList;
}

}  // namespace requests
