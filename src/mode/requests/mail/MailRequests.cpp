#include "mode/requests/mail/MailRequests.h"

namespace requests {

Packet RequestWriteMailTo(std::string_view name) { return PacketBuilder(0x0A08).FixedText(name, 24).Fixed(); }

std::span<const RequestEntry> MailRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestWriteMailTo>(0x0A08, "RequestWriteMailTo"),
  };
  return kList;
}

}  // namespace requests
