/*
 * Builds the chat room packets. Making a room and changing its settings share one variable layout
 * under two ids, and the other requests are of fixed size. ChatRoomRequestList lists all six with
 * the ids they write.
 */
#include "requests/chatroom/ChatRoomRequests.h"

namespace requests {

namespace {

Packet RoomSettings(uint16_t id, uint16_t memberLimit, uint8_t isPublic, std::string_view password,
                    std::string_view title) {
  // The title comes last because it is the only part without a fixed size, and its end is the end
  // of the packet. Id, length field, limit, public flag and password take 2+2+2+1+8 bytes, so the
  // title starts at byte 15 and "Hi" makes a packet of 17.
  return VariablePacket(id).U16(memberLimit).U8(isPublic).PaddedText(password, 8).Text(title).Variable();
}

}  // namespace

Packet RequestMakeChatRoom(uint16_t memberLimit, uint8_t isPublic, std::string_view password, std::string_view title) {
  return RoomSettings(0x00D5, memberLimit, isPublic, password, title);
}

Packet RequestChangeChatRoom(uint16_t memberLimit, uint8_t isPublic, std::string_view password,
                             std::string_view title) {
  return RoomSettings(0x00DE, memberLimit, isPublic, password, title);
}

Packet RequestJoinChatRoom(uint32_t roomId, std::string_view password) {
  return PacketBuilder(0x00D9).U32(roomId).PaddedText(password, 8).Fixed();
}

Packet RequestSetChatRoomRole(uint32_t role, std::string_view name) {
  // The role goes before the name, so the packet is 2+4+24 = 30 bytes for a name of any length.
  return PacketBuilder(0x00E0).U32(role).FixedText(name, 24).Fixed();
}

Packet RequestExpelFromChatRoom(std::string_view name) { return PacketBuilder(0x00E2).FixedText(name, 24).Fixed(); }

Packet RequestLeaveChatRoom() { return PacketBuilder(0x00E3).Fixed(); }

std::span<const RequestEntry> ChatRoomRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestMakeChatRoom>(0x00D5, "RequestMakeChatRoom"),
      Entry<&RequestChangeChatRoom>(0x00DE, "RequestChangeChatRoom"),
      Entry<&RequestJoinChatRoom>(0x00D9, "RequestJoinChatRoom"),
      Entry<&RequestSetChatRoomRole>(0x00E0, "RequestSetChatRoomRole"),
      Entry<&RequestExpelFromChatRoom>(0x00E2, "RequestExpelFromChatRoom"),
      Entry<&RequestLeaveChatRoom>(0x00E3, "RequestLeaveChatRoom"),
  };
  return kList;
}

}  // namespace requests
