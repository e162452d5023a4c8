/*
 * Builds the guild's request packets, each from its arguments alone, with no state kept between
 * calls. Most have a fixed size and end in Fixed(); the emblem, the member positions and the
 * position titles carry data of varying length, so they start from VariablePacket and end in
 * Variable(). Three local helpers hold the layouts that several requests share, and
 * GuildRequestList pairs each builder with its id.
 */
#include "requests/guild/GuildRequests.h"

namespace requests {

namespace {

// Shared by the requests whose whole body is one 32-bit value: 0x014F, 0x0157 and 0x0180.
Packet Number(uint16_t id, uint32_t value) { return PacketBuilder(id).U32(value).Fixed(); }

// The values go out in the order of the arguments, 12 bytes in all. Both users, 0x0168 and 0x0170,
// pass the target, the account and the character in that order.
Packet ThreeNumbers(uint16_t id, uint32_t first, uint32_t second, uint32_t third) {
  return PacketBuilder(id).U32(first).U32(second).U32(third).Fixed();
}

// Leaving and expelling differ only in the id. The reason takes 40 bytes whatever its length,
// which keeps the body at 3 × 4 + 40 = 52 bytes.
Packet MemberWithReason(uint16_t id, uint32_t guildId, uint32_t accountId, uint32_t charId, std::string_view reason) {
  return PacketBuilder(id).U32(guildId).U32(accountId).U32(charId).FixedText(reason, 40).Fixed();
}

}  // namespace

Packet RequestGuildMenuMask() { return PacketBuilder(0x014D).Fixed(); }

Packet RequestGuildPage(uint32_t page) { return Number(0x014F, page); }

// The image bytes go in unchanged, so the caller hands them over already in the form to be sent.
Packet RequestUploadGuildEmblem(std::span<const uint8_t> image) {
  return VariablePacket(0x0153).Bytes(image).Variable();
}

Packet RequestGuildPositions(std::span<const GuildPositionRow> rows) {
  PacketBuilder packet = VariablePacket(0x0155);
  // Each row adds 12 bytes and no row count is written: two rows add 24 bytes, and an empty span
  // adds nothing.
  for (const GuildPositionRow& row : rows) packet.U32(row.accountId).U32(row.charId).U32(row.positionId);
  return packet.Variable();
}

Packet RequestGuild0157(uint32_t value) { return Number(0x0157, value); }

Packet RequestLeaveGuild(uint32_t guildId, uint32_t accountId, uint32_t charId, std::string_view reason) {
  return MemberWithReason(0x0159, guildId, accountId, charId, reason);
}

Packet RequestExpelFromGuild(uint32_t guildId, uint32_t accountId, uint32_t charId, std::string_view reason) {
  return MemberWithReason(0x015B, guildId, accountId, charId, reason);
}

Packet RequestBreakGuild(std::string_view name) { return PacketBuilder(0x015D).FixedText(name, 40).Fixed(); }

Packet RequestGuildTitles(std::span<const GuildTitleRow> rows) {
  PacketBuilder packet = VariablePacket(0x0161);
  // A row is 4 × 4 + 24 = 40 bytes. The title's field has one width, so the rows keep an even
  // spacing however long the titles are.
  for (const GuildTitleRow& row : rows)
    packet.U32(row.positionId).U32(row.rights).U32(row.ranking).U32(row.payment).FixedText(row.title, 24);
  return packet.Variable();
}

Packet RequestMakeGuild(uint32_t charId, std::string_view name) {
  return PacketBuilder(0x0165).U32(charId).FixedText(name, 24).Fixed();
}

Packet RequestGuildInvite(uint32_t targetId, uint32_t accountId, uint32_t charId) {
  return ThreeNumbers(0x0168, targetId, accountId, charId);
}

Packet RequestAnswerGuildInvite(uint32_t guildId, uint32_t answer) {
  return PacketBuilder(0x016B).U32(guildId).U32(answer).Fixed();
}

// Both texts have fields of fixed width, so the body is 4 + 60 + 120 = 184 bytes even for an empty
// notice.
Packet RequestGuildNotice(uint32_t guildId, std::string_view subject, std::string_view body) {
  return PacketBuilder(0x016E).U32(guildId).FixedText(subject, 60).FixedText(body, 120).Fixed();
}

Packet RequestAlliance(uint32_t targetId, uint32_t accountId, uint32_t charId) {
  return ThreeNumbers(0x0170, targetId, accountId, charId);
}

Packet RequestAnswerAlliance(uint32_t value, uint32_t answer) {
  return PacketBuilder(0x0172).U32(value).U32(answer).Fixed();
}

Packet RequestHostility(uint32_t targetId) { return Number(0x0180, targetId); }

Packet RequestGuildInviteByName(std::string_view name) { return PacketBuilder(0x0916).FixedText(name, 24).Fixed(); }

// The table is static, so the returned span stays valid after the call. An id stands both here and
// in its builder, and a change to one needs the same change in the other.
std::span<const RequestEntry> GuildRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestGuildMenuMask>(0x014D, "RequestGuildMenuMask"),
      Entry<&RequestGuildPage>(0x014F, "RequestGuildPage"),
      Entry<&RequestUploadGuildEmblem>(0x0153, "RequestUploadGuildEmblem"),
      Entry<&RequestGuildPositions>(0x0155, "RequestGuildPositions"),
      Entry<&RequestGuild0157>(0x0157, "RequestGuild0157"),
      Entry<&RequestLeaveGuild>(0x0159, "RequestLeaveGuild"),
      Entry<&RequestExpelFromGuild>(0x015B, "RequestExpelFromGuild"),
      Entry<&RequestBreakGuild>(0x015D, "RequestBreakGuild"),
      Entry<&RequestGuildTitles>(0x0161, "RequestGuildTitles"),
      Entry<&RequestMakeGuild>(0x0165, "RequestMakeGuild"),
      Entry<&RequestGuildInvite>(0x0168, "RequestGuildInvite"),
      Entry<&RequestAnswerGuildInvite>(0x016B, "RequestAnswerGuildInvite"),
      Entry<&RequestGuildNotice>(0x016E, "RequestGuildNotice"),
      Entry<&RequestAlliance>(0x0170, "RequestAlliance"),
      Entry<&RequestAnswerAlliance>(0x0172, "RequestAnswerAlliance"),
      Entry<&RequestHostility>(0x0180, "RequestHostility"),
      Entry<&RequestGuildInviteByName>(0x0916, "RequestGuildInviteByName"),
  };
  return kList;
}

}  // namespace requests
