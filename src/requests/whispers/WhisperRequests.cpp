/*
 * Builds the three fixed packets of the whisper blocks and lists each under its opcode.
 */
#include "requests/whispers/WhisperRequests.h"

namespace requests {

Packet RequestWhisperBlockList() { return PacketBuilder(0x00D3).Fixed(); }

Packet RequestAllWhispers(uint8_t allow) { return PacketBuilder(0x00D0).U8(allow).Fixed(); }

Packet RequestWhispersOf(std::string_view name, uint8_t allow) {
  // The name goes before the flag and takes 24 bytes, whatever its length.
  return PacketBuilder(0x00CF).PaddedText(name, 24).U8(allow).Fixed();
}

std::span<const RequestEntry> WhisperRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestWhisperBlockList>(0x00D3, "RequestWhisperBlockList"),
      Entry<&RequestAllWhispers>(0x00D0, "RequestAllWhispers"),
      Entry<&RequestWhispersOf>(0x00CF, "RequestWhispersOf"),
  };
  return kList;
}

}  // namespace requests
