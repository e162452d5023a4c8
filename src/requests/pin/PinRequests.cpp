#include "requests/pin/PinRequests.h"

#include <algorithm>
#include <initializer_list>

namespace requests {

namespace {

constexpr size_t kPinField = 4;

// The id, the account and the PIN fields. The PINs are copied into the
// finished packet, so that no growth of its buffer leaves a copy behind.
Packet WithPins(uint16_t id, uint32_t accountId, std::initializer_list<std::string_view> pins) {
  Packet packet = PacketBuilder(id).U32(accountId).Fill(kPinField * pins.size()).Fixed();
  auto field = packet.begin() + 6;
  for (std::string_view pin : pins) {
    std::copy_n(pin.begin(), std::min(pin.size(), kPinField), field);
    field += kPinField;
  }
  return packet;
}

}  // namespace

Packet RequestPinCheck(uint32_t accountId, std::string_view pin) { return WithPins(0x08B8, accountId, {pin}); }

Packet RequestPinSet(uint32_t accountId, std::string_view newPin) { return WithPins(0x08BA, accountId, {newPin}); }

Packet RequestPinRemove(uint32_t accountId, std::string_view pin) { return WithPins(0x08BC, accountId, {pin}); }

Packet RequestPinChange(uint32_t accountId, std::string_view pin, std::string_view newPin) {
  return WithPins(0x08BE, accountId, {pin, newPin});
}

Packet RequestPinStop(uint32_t accountId, std::string_view pin) { return WithPins(0x08C3, accountId, {pin}); }

std::span<const RequestEntry> PinRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestPinCheck>(0x08B8, "RequestPinCheck"),
      Entry<&RequestPinSet>(0x08BA, "RequestPinSet"),
      Entry<&RequestPinRemove>(0x08BC, "RequestPinRemove"),
      Entry<&RequestPinChange>(0x08BE, "RequestPinChange"),
      Entry<&RequestPinStop>(0x08C3, "RequestPinStop"),
  };
  return kList;
}

}  // namespace requests
