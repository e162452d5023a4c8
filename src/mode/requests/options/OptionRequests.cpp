/*
 * Builds the settings request from two 32-bit fields, the kind before the value, and lists its
 * builder under the same id.
 */
#include "mode/requests/options/OptionRequests.h"

namespace requests {

Packet RequestConfigSetting(uint32_t kind, uint32_t value) {
  return PacketBuilder(0x02D8).U32(kind).U32(value).Fixed();
}

std::span<const RequestEntry> OptionRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestConfigSetting>(0x02D8, "RequestConfigSetting"),
  };
  return kList;
}

}  // namespace requests
