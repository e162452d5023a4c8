#pragma once
// The requests of the guild: making, breaking, leaving it, its members, their
// positions and titles, its emblem and notice, invitations, alliances and
// hostilities.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// A member's new position.
struct GuildPositionRow {
  uint32_t accountId = 0, charId = 0, positionId = 0;
};
// A position's new title: its rights word (0x01 invite, 0x10 expel, 0x100 the
// third flag), ranking and payment.
struct GuildTitleRow {
  uint32_t positionId = 0;
  uint32_t rights = 0;
  uint32_t ranking = 0, payment = 0;
  std::string title;
};

// 0x014D: asks for the mask of the guild window's tabs (the id alone).
Packet RequestGuildMenuMask();
// 0x014F: asks for a page of the guild window.
Packet RequestGuildPage(uint32_t page);
// 0x0153: uploads the guild's emblem image.
Packet RequestUploadGuildEmblem(std::span<const uint8_t> image);
// 0x0155: changes members' positions.
Packet RequestGuildPositions(std::span<const GuildPositionRow> rows);
// 0x0157: the guild request of message 109.
Packet RequestGuild0157(uint32_t value);
// 0x0159: leaves the guild, with a reason (40 bytes).
Packet RequestLeaveGuild(uint32_t guildId, uint32_t accountId, uint32_t charId, std::string_view reason);
// 0x015B: expels the member, with a reason (40 bytes).
Packet RequestExpelFromGuild(uint32_t guildId, uint32_t accountId, uint32_t charId, std::string_view reason);
// 0x015D: breaks the guild of that name (40 bytes).
Packet RequestBreakGuild(std::string_view name);
// 0x0161: changes positions' titles.
Packet RequestGuildTitles(std::span<const GuildTitleRow> rows);
// 0x0165: makes a guild of the name for the character.
Packet RequestMakeGuild(uint32_t charId, std::string_view name);
// 0x0168: invites the actor into the player's guild.
Packet RequestGuildInvite(uint32_t targetId, uint32_t accountId, uint32_t charId);
// 0x016B: answers the guild's invitation.
Packet RequestAnswerGuildInvite(uint32_t guildId, uint32_t answer);
// 0x016E: the guild's notice: subject (60 bytes) and body (120 bytes).
Packet RequestGuildNotice(uint32_t guildId, std::string_view subject, std::string_view body);
// 0x0170: asks the actor's guild for an alliance.
Packet RequestAlliance(uint32_t targetId, uint32_t accountId, uint32_t charId);
// 0x0172: answers an alliance request.
Packet RequestAnswerAlliance(uint32_t value, uint32_t answer);
// 0x0180: declares the actor's guild hostile.
Packet RequestHostility(uint32_t targetId);
// 0x0916: invites the named player into the player's guild.
Packet RequestGuildInviteByName(std::string_view name);

std::span<const RequestEntry> GuildRequestList();

}  // namespace requests
