#pragma once
// The requests of the chat: the lines of the public, party, guild, battle and
// clan channels, the broadcasts, whispers and the guardian angel's call.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x00F3: says the line (formatted "name : text") to the players around.
Packet RequestPublicChat(std::string_view line);
// 0x00F3 as the blank line sends it: the four bytes F3 00 02 00, a length
// field of 2 and no text. Left out of the start-up check, whose rule for a
// variable packet's length field it breaks on purpose.
Packet RequestBlankPublicChat();
// 0x0108: says the line to the party.
Packet RequestPartyChat(std::string_view line);
// 0x017E: says the line to the guild.
Packet RequestGuildChat(std::string_view line);
// 0x02DB: says the line to the battlefield team.
Packet RequestBattleChat(std::string_view line);
// 0x098D: says the line, with its 0 byte, to the clan.
Packet RequestClanChat(std::string_view line);
// 0x0099: broadcasts the line, with its 0 byte, to the whole server.
Packet RequestBroadcast(std::string_view line);
// 0x019C: broadcasts the line, with its 0 byte, on the player's map.
Packet RequestLocalBroadcast(std::string_view line);
// 0x0096: whispers the text (no 0 byte) to the name (24 bytes, 0-padded).
Packet RequestWhisper(std::string_view name, std::string_view text);
// 0x01ED: calls the guardian angel (the id alone).
Packet RequestGuardianAngel();

std::span<const RequestEntry> ChatRequestList();

}  // namespace requests
