/*
 * Builds the three macro packets and lists them by id: one is bare, one carries a signed 32-bit
 * value and one a name in a 24-byte field, so all three are closed as fixed packets.
 */
#include "mode/requests/macro/MacroRequests.h"

namespace requests {

Packet RequestMacroPictureReceived() { return PacketBuilder(0x0A5A).Fixed(); }

Packet RequestMacroPreview(int32_t value) { return PacketBuilder(0x0A69).I32(value).Fixed(); }

Packet RequestMacroReport(std::string_view name) { return PacketBuilder(0x0A5E).PaddedText(name, 24).Fixed(); }

std::span<const RequestEntry> MacroRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestMacroPictureReceived>(0x0A5A, "RequestMacroPictureReceived"),
      Entry<&RequestMacroPreview>(0x0A69, "RequestMacroPreview"),
      Entry<&RequestMacroReport>(0x0A5E, "RequestMacroReport"),
  };
  return kList;
}

}  // namespace requests
