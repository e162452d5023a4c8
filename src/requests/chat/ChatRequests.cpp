/*
 * Builds the chat packets, which differ mainly in how their text ends. The party, guild, battle
 * and public lines carry the bare text, while the clan line and both broadcasts add a 0 byte. Two
 * local helpers hold these layouts, so a change to one reaches every channel that uses it.
 */
#include "requests/chat/ChatRequests.h"

namespace requests {

namespace {

Packet Line(uint16_t id, std::string_view line) { return VariablePacket(id).Text(line).Variable(); }
// The 0 is part of the variable body: "hi" gives id, length field and three bytes, 7 in all,
// against 6 from Line.
Packet TerminatedLine(uint16_t id, std::string_view line) { return VariablePacket(id).Text(line).U8(0).Variable(); }

}  // namespace

Packet RequestPublicChat(std::string_view line) { return Line(0x00F3, line); }
// Built as a fixed packet so that the length field can be written by hand as 2.
Packet RequestBlankPublicChat() { return PacketBuilder(0x00F3).U16(2).Fixed(); }
Packet RequestPartyChat(std::string_view line) { return Line(0x0108, line); }
Packet RequestGuildChat(std::string_view line) { return Line(0x017E, line); }
Packet RequestBattleChat(std::string_view line) { return Line(0x02DB, line); }
Packet RequestClanChat(std::string_view line) { return TerminatedLine(0x098D, line); }
Packet RequestBroadcast(std::string_view line) { return TerminatedLine(0x0099, line); }
Packet RequestLocalBroadcast(std::string_view line) { return TerminatedLine(0x019C, line); }

Packet RequestWhisper(std::string_view name, std::string_view text) {
  // The name fills its 24 bytes whatever its length, so the text starts at byte 28.
  return VariablePacket(0x0096).PaddedText(name, 24).Text(text).Variable();
}

Packet RequestGuardianAngel() { return PacketBuilder(0x01ED).Fixed(); }

std::span<const RequestEntry> ChatRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestPublicChat>(0x00F3, "RequestPublicChat"),
      Entry<&RequestPartyChat>(0x0108, "RequestPartyChat"),
      Entry<&RequestGuildChat>(0x017E, "RequestGuildChat"),
      Entry<&RequestBattleChat>(0x02DB, "RequestBattleChat"),
      Entry<&RequestClanChat>(0x098D, "RequestClanChat"),
      Entry<&RequestBroadcast>(0x0099, "RequestBroadcast"),
      Entry<&RequestLocalBroadcast>(0x019C, "RequestLocalBroadcast"),
      Entry<&RequestWhisper>(0x0096, "RequestWhisper"),
      Entry<&RequestGuardianAngel>(0x01ED, "RequestGuardianAngel"),
  };
  return kList;
}

}  // namespace requests
