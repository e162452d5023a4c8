#include "requests/settings/SettingsRequests.h"

namespace requests {

namespace {

// The setting kind of the mail reception (mails from every player).
constexpr int32_t kMailFromEveryone = 1;

}  // namespace

Packet RequestMailReceptionSetting(bool accept) {
  return PacketBuilder(0x0B93).U16(0).I32(kMailFromEveryone).I32(accept ? 1 : 0).Fixed();
}

std::span<const RequestEntry> SettingsRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestMailReceptionSetting>(0x0B93, "RequestMailReceptionSetting"),
  };
  return kList;
}

}  // namespace requests
