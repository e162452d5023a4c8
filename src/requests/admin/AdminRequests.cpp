/*
 * Builds the game master packets, all of fixed size: texts go into fields of constant width, so a
 * short name and a long one give equally long packets. Accounts are named by number and characters
 * by a 24-byte text field.
 */
#include "requests/admin/AdminRequests.h"

namespace requests {

Packet RequestDisconnectAccount(uint32_t accountId) { return PacketBuilder(0x00CC).U32(accountId).Fixed(); }

Packet RequestDisconnectAll() { return PacketBuilder(0x00CE).Fixed(); }

// The packet is 102 bytes whatever the text, two for the id and 100 for the field.
Packet RequestGmCommand(std::string_view text) { return PacketBuilder(0x09CE).FixedText(text, 100).Fixed(); }

// Uses PaddedText, not FixedText, so a 16-byte map name is sent whole without a terminator;
// FixedText would leave room for 15 bytes. The packet is 22 bytes.
Packet RequestMoveToMap(std::string_view mapName, uint16_t x, uint16_t y) {
  return PacketBuilder(0x0140).PaddedText(mapName, 16).U16(x).U16(y).Fixed();
}

Packet RequestChangeMapType(uint16_t x, uint16_t y, uint16_t type) {
  return PacketBuilder(0x0198).U16(x).U16(y).U16(type).Fixed();
}

Packet RequestAdminHide(uint32_t state) { return PacketBuilder(0x019D).U32(state).Fixed(); }

Packet RequestAdminRemove(uint32_t accountId) { return PacketBuilder(0x0843).U32(accountId).Fixed(); }

// The 24-byte field always holds a 0 byte, which leaves at most 23 bytes for the name.
Packet RequestAdminShift(std::string_view name) { return PacketBuilder(0x01BB).FixedText(name, 24).Fixed(); }

Packet RequestAdminRecall(uint32_t accountId) { return PacketBuilder(0x0842).U32(accountId).Fixed(); }

Packet RequestAdminSummon(std::string_view name) { return PacketBuilder(0x01BD).FixedText(name, 24).Fixed(); }

// The game master's name goes first. Both fields are the same width and the check samples them
// with empty texts, so swapping them would change neither the length nor the check's result.
Packet RequestAdminPrison(std::string_view masterName, std::string_view name) {
  return PacketBuilder(0x0B34).FixedText(masterName, 24).FixedText(name, 24).Fixed();
}

Packet RequestOpenAccountLimitedTool() { return PacketBuilder(0x0B4F).Fixed(); }

Packet RequestCloseAccountLimitedTool() { return PacketBuilder(0x0B51).Fixed(); }

// The array is static, so the returned span stays valid after the call; a plain local would leave
// it dangling.
std::span<const RequestEntry> AdminRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestDisconnectAccount>(0x00CC, "RequestDisconnectAccount"),
      Entry<&RequestDisconnectAll>(0x00CE, "RequestDisconnectAll"),
      Entry<&RequestGmCommand>(0x09CE, "RequestGmCommand"),
      Entry<&RequestMoveToMap>(0x0140, "RequestMoveToMap"),
      Entry<&RequestChangeMapType>(0x0198, "RequestChangeMapType"),
      Entry<&RequestAdminHide>(0x019D, "RequestAdminHide"),
      Entry<&RequestAdminRemove>(0x0843, "RequestAdminRemove"),
      Entry<&RequestAdminShift>(0x01BB, "RequestAdminShift"),
      Entry<&RequestAdminRecall>(0x0842, "RequestAdminRecall"),
      Entry<&RequestAdminSummon>(0x01BD, "RequestAdminSummon"),
      Entry<&RequestAdminPrison>(0x0B34, "RequestAdminPrison"),
      Entry<&RequestOpenAccountLimitedTool>(0x0B4F, "RequestOpenAccountLimitedTool"),
      Entry<&RequestCloseAccountLimitedTool>(0x0B51, "RequestCloseAccountLimitedTool"),
  };
  return kList;
}

}  // namespace requests
