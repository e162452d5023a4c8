/*
 * Builds the requests to read or delete a mail, and 0x0A04. Reading and deleting share one layout,
 * the 8-bit list kind before the 64-bit mail id, and differ only in the packet id.
 */
#include "requests/mail/MailListRequests.h"

namespace requests {

Packet RequestOpenMail(uint8_t listKind, int64_t mailId) {
  return PacketBuilder(0x09EA).U8(listKind).I64(mailId).Fixed();
}

Packet RequestDeleteMail(uint8_t listKind, int64_t mailId) {
  return PacketBuilder(0x09F5).U8(listKind).I64(mailId).Fixed();
}

Packet RequestMail0A04(uint16_t first, uint16_t second) { return PacketBuilder(0x0A04).U16(first).U16(second).Fixed(); }

std::span<const RequestEntry> MailListRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestOpenMail>(0x09EA, "RequestOpenMail"),
      Entry<&RequestDeleteMail>(0x09F5, "RequestDeleteMail"),
      Entry<&RequestMail0A04>(0x0A04, "RequestMail0A04"),
  };
  return kList;
}

}  // namespace requests
