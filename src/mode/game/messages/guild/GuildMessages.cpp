#include "mode/game/messages/guild/GuildMessages.h"

#include <span>
#include <string>
#include <vector>

#include "mode/game/GameMode.h"
#include "mode/game/messages/MsgArgs.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "requests/guild/GuildRequests.h"

namespace {

constexpr uint32_t kNotice = 0x6E96FF;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kGuildMarkColour = 0xFFFFA6D2u;
// The lists and the emblem must stay below this length.
constexpr size_t kPacketLimit = 2048;
constexpr size_t kEmblemLimit = 2044;
// A name field holds 23 bytes and its 0 byte.
constexpr size_t kNameLimit = 24;

// The mode keeps the minimap's guild marks.
struct GuildMsgContext {
  CGameMode& mode;
  GamePlay& play;
  TextsPort* texts;
  GameSession& session;
};

// The bytes of a text cut at n (the text field of a fixed record).
std::string Cut(const std::string& text, size_t n) { return text.size() > n ? text.substr(0, n) : text; }

// a1 the image, a2 its size (up to 2044 bytes): the master's emblem.
intptr_t OnUploadGuildEmblem(const GameMsg& m, GuildMsgContext& c) {
  const int32_t size = ArgI32(m.a2);
  if (!c.play.Guild().master || size < 0 || static_cast<size_t>(size) > kEmblemLimit || (size > 0 && !m.a1)) return 0;
  const std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(m.a1), static_cast<size_t>(size));
  c.mode.SendPacket(requests::RequestUploadGuildEmblem(image));
  return 0;
}

// The master's pending position changes; the list is taken either way.
intptr_t OnSendGuildPositions(const GameMsg&, GuildMsgContext& c) {
  if (!c.play.Guild().master) return 0;
  const std::vector<GuildPositionChange> list = c.play.TakePendingPositions();
  if (12 * list.size() >= kPacketLimit) return 0;
  std::vector<requests::GuildPositionRow> rows;
  for (const GuildPositionChange& change : list) rows.push_back({change.accountId, change.charId, change.positionId});
  c.mode.SendPacket(requests::RequestGuildPositions(rows));
  return 0;
}

// The master's pending title changes; the list is taken either way.
intptr_t OnSendGuildTitles(const GameMsg&, GuildMsgContext& c) {
  if (!c.play.Guild().master) return 0;
  const std::vector<GuildTitleChange> list = c.play.TakePendingTitles();
  if (40 * list.size() >= kPacketLimit) return 0;
  std::vector<requests::GuildTitleRow> rows;
  for (const GuildTitleChange& change : list) {
    const uint32_t rights =
        (change.firstRight ? 0x01u : 0) + (change.secondRight ? 0x10u : 0) + (change.thirdFlag ? 0x100u : 0);
    rows.push_back({change.positionId, rights, change.ranking, change.payment, change.title});
  }
  c.mode.SendPacket(requests::RequestGuildTitles(rows));
  return 0;
}

intptr_t OnRequestGuildMenuMask(const GameMsg&, GuildMsgContext& c) {
  c.mode.SendPacket(requests::RequestGuildMenuMask());
  return 0;
}

// a1 the guild's name as the master typed it: a wrong name is refused (366).
intptr_t OnBreakGuild(const GameMsg& m, GuildMsgContext& c) {
  const GuildFacts guild = c.play.Guild();
  if (!guild.master) return 0;
  const std::string name = ArgText(m.a1);
  if (name != guild.name) {
    c.mode.MessageBox(c.mode.MsgText(366));
    return 0;
  }
  c.mode.SendPacket(requests::RequestBreakGuild(name));
  return 0;
}

intptr_t OnGuildPage(const GameMsg& m, GuildMsgContext& c) {
  c.mode.SendPacket(requests::RequestGuildPage(ArgU32(m.a1)));
  return 0;
}

intptr_t OnGuildRequest0157(const GameMsg& m, GuildMsgContext& c) {
  c.mode.SendPacket(requests::RequestGuild0157(ArgU32(m.a1)));
  return 0;
}

// a1 the reason.
intptr_t OnLeaveGuild(const GameMsg& m, GuildMsgContext& c) {
  c.mode.SendPacket(requests::RequestLeaveGuild(static_cast<uint32_t>(c.play.Guild().guildId), c.session.AccountId(),
                                                c.session.CharId(), ArgText(m.a1)));
  return 0;
}

// a1 the member's record, a2 the reason; the master or a member with the
// right to expel.
intptr_t OnExpelFromGuild(const GameMsg& m, GuildMsgContext& c) {
  const auto* member = reinterpret_cast<const GuildExpelRecord*>(m.a1);
  const GuildFacts guild = c.play.Guild();
  if (!member || !(guild.master || guild.expelRight)) return 0;
  c.mode.SendPacket(
      requests::RequestExpelFromGuild(member->guildId, member->accountId, member->charId, ArgText(m.a2)));
  return 0;
}

// A guild name starting or ending with a full-width space (A1 A1) or holding
// a blank.
bool HasBlank(const std::string& name) {
  const auto fullWidthSpace = [&](size_t at) {
    return static_cast<uint8_t>(name[at]) == 0xA1 && static_cast<uint8_t>(name[at + 1]) == 0xA1;
  };
  return (name.size() >= 2 && (fullWidthSpace(0) || fullWidthSpace(name.size() - 2))) ||
         name.find(' ') != std::string::npos;
}

// a1 the guild's name, refused for blanks, forbidden words, '#' on service
// type 12, 24 bytes or more, and while the player is in a clan.
intptr_t OnMakeGuild(const GameMsg& m, GuildMsgContext& c) {
  CGameMode& mode = c.mode;
  const std::string name = ArgText(m.a1);
  if (HasBlank(name)) {
    const std::string text = mode.MsgText(2427);
    mode.ChatLine(text == "NO MSG" || text.empty() ? "Can NOT use space in Guild Name !!" : text, kNotice);
    return 0;
  }
  std::string filtered = name;
  if (c.texts && c.texts->FilterBadWords(filtered)) {
    mode.ChatLine(Cut(mode.MsgText(3335), 255), kNotice);
    return 0;
  }
  if (c.play.ServiceType() == 12 && name.find('#') != std::string::npos) {
    mode.MessageBox(mode.MsgText(1124));
    return 0;
  }
  if (name.size() >= kNameLimit) {
    mode.MessageBox(mode.MsgText(531));
    return 0;
  }
  if (c.play.PlayerClanFlag() == 1) {
    mode.ChatLine(mode.MsgText(2605), kNotice);
    return 0;
  }
  mode.SendPacket(requests::RequestMakeGuild(c.session.CharId(), name));
  return 0;
}

// a1 guild id, a2 answer.
intptr_t OnAnswerGuildInvite(const GameMsg& m, GuildMsgContext& c) {
  c.mode.SendPacket(requests::RequestAnswerGuildInvite(ArgU32(m.a1), ArgU32(m.a2)));
  return 0;
}

// a1 the actor; not one in a clan.
intptr_t OnInviteToGuild(const GameMsg& m, GuildMsgContext& c) {
  const uint32_t target = ArgU32(m.a1);
  const PlayActorFacts actor = c.play.Actor(target);
  if (!actor.exists || actor.clanFlag != 0) return 0;
  c.mode.SendPacket(requests::RequestGuildInvite(target, c.session.AccountId(), c.session.CharId()));
  return 0;
}

// a1 guild id, a2 subject, a3 body, each after the charset tag when there is one.
intptr_t OnSendGuildNotice(const GameMsg& m, GuildMsgContext& c) {
  const std::string tag = c.play.CharsetTag();
  const std::string subject = tag + Cut(ArgText(m.a2), tag.empty() ? 59 : 56);
  const std::string body = tag + Cut(ArgText(m.a3), tag.empty() ? 119 : 116);
  c.mode.SendPacket(requests::RequestGuildNotice(ArgU32(m.a1), subject, body));
  return 0;
}

intptr_t OnRequestAlliance(const GameMsg& m, GuildMsgContext& c) {
  c.mode.SendPacket(requests::RequestAlliance(ArgU32(m.a1), c.session.AccountId(), c.session.CharId()));
  return 0;
}

intptr_t OnAnswerAlliance(const GameMsg& m, GuildMsgContext& c) {
  c.mode.SendPacket(requests::RequestAnswerAlliance(ArgU32(m.a1), ArgU32(m.a2)));
  return 0;
}

intptr_t OnRequestHostility(const GameMsg& m, GuildMsgContext& c) {
  c.mode.SendPacket(requests::RequestHostility(ArgU32(m.a1)));
  return 0;
}

// a1 the member's name, a2 1 logged on (text 485) or off (486); only while
// the notices are on.
intptr_t OnGuildMemberNotice(const GameMsg& m, GuildMsgContext& c) {
  if (!c.play.GuildLogonNoticeOn()) return 0;
  const std::string name = ArgText(m.a1);
  c.mode.ChatLine(FormatMessage(c.mode.MsgText(ArgI32(m.a2) == 1 ? 485 : 486), {std::string_view(name)}), kYellow, 4);
  return 0;
}

// a1 the player's name: with a guild and the right to invite.
intptr_t OnInviteToGuildByName(const GameMsg& m, GuildMsgContext& c) {
  CGameMode& mode = c.mode;
  const GuildFacts guild = c.play.Guild();
  if (!guild.guildId || !guild.inviteRight) return 0;
  const std::string name = ArgText(m.a1);
  if (name.size() >= kNameLimit) {
    mode.MessageBox(mode.MsgText(531));
    return 0;
  }
  mode.SendPacket(requests::RequestGuildInviteByName(name));
  mode.ChatLine(FormatMessage(mode.MsgText(382), {std::string_view(name)}), kYellow);
  return 0;
}

// a1 account, a2 x, a3 y.
intptr_t OnSetGuildMark(const GameMsg& m, GuildMsgContext& c) {
  c.mode.ops.guildMarks[ArgU32(m.a1)] = {ArgI32(m.a2), ArgI32(m.a3), kGuildMarkColour};
  return 0;
}

intptr_t OnRemoveGuildMark(const GameMsg& m, GuildMsgContext& c) {
  c.mode.ops.guildMarks.erase(ArgU32(m.a1));
  return 0;
}

intptr_t OnClearGuildMarks(const GameMsg&, GuildMsgContext& c) {
  c.mode.ops.guildMarks.clear();
  return 0;
}

}  // namespace

void RegisterGuildMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(GuildMsgContext{kit.mode, kit.mode.Play(), kit.game.texts, kit.game.session});
  kit.router.Group("guild", c)
      .On<&OnUploadGuildEmblem>(GameModeMsg::UploadGuildEmblem)
      .On<&OnSendGuildPositions>(GameModeMsg::SendGuildPositions)
      .On<&OnSendGuildTitles>(GameModeMsg::SendGuildTitles)
      .On<&OnRequestGuildMenuMask>(GameModeMsg::RequestGuildMenuMask)
      .On<&OnBreakGuild>(GameModeMsg::BreakGuild)
      .On<&OnGuildPage>(GameModeMsg::GuildPage)
      .On<&OnGuildRequest0157>(GameModeMsg::GuildRequest0157)
      .On<&OnLeaveGuild>(GameModeMsg::LeaveGuild)
      .On<&OnExpelFromGuild>(GameModeMsg::ExpelFromGuild)
      .On<&OnMakeGuild>(GameModeMsg::MakeGuild)
      .On<&OnAnswerGuildInvite>(GameModeMsg::AnswerGuildInvite)
      .On<&OnInviteToGuild>(GameModeMsg::InviteToGuild)
      .On<&OnSendGuildNotice>(GameModeMsg::SendGuildNotice)
      .On<&OnRequestAlliance>(GameModeMsg::RequestAlliance)
      .On<&OnAnswerAlliance>(GameModeMsg::AnswerAlliance)
      .On<&OnRequestHostility>(GameModeMsg::RequestHostility)
      .On<&OnGuildMemberNotice>(GameModeMsg::GuildMemberNotice)
      .On<&OnInviteToGuildByName>(GameModeMsg::InviteToGuildByName)
      .On<&OnSetGuildMark>(GameModeMsg::SetGuildMark)
      .On<&OnRemoveGuildMark>(GameModeMsg::RemoveGuildMark)
      .On<&OnClearGuildMarks>(GameModeMsg::ClearGuildMarks);
}
