/*
 * Builds the shortcut key set request, a 16-bit set followed by an 8-bit rotation, and lists it
 * with its id.
 */
#include "requests/hotkeys/HotKeyRequests.h"

namespace requests {

Packet RequestShortcutKeySet(uint16_t keySet, uint8_t rotation) {
  return PacketBuilder(0x0B22).U16(keySet).U8(rotation).Fixed();
}

std::span<const RequestEntry> HotKeyRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestShortcutKeySet>(0x0B22, "RequestShortcutKeySet"),
  };
  return kList;
}

}  // namespace requests
