#include "mode/handlers/guild/GuildHandlers.h"

#include <utility>

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/NamesPort.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/guild/GuildPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = GuildContext;

constexpr uint32_t kYellow = 0xFFFF00, kCyan = 0x00FFFF, kRed = 0x0000FF;
constexpr int kGuildLine = 4;

void OnActorGuildEmblemVersion(PacketReader& in, Ctx& c) {
  const int32_t guild = in.I32(), version = in.I32();
  const uint32_t id = in.U32();
  if (!in.Ok()) return;
  // The guild id alone: 0 when the actor has left its guild.
  if (c.actors.FactsOf(id).exists) c.actors.SetActorValue(id, ActorsPort::ActorValue::GuildId, guild);
  if (guild != 0) c.guild.SetEmblemVersion(guild, version);
}

void OnActorGuildEmblem(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32(), guild = in.U32();
  const int16_t emblem = in.I16();
  if (in.Ok() && c.actors.FactsOf(id).exists) c.actors.SetActorGuild(id, static_cast<int32_t>(guild), emblem);
}

std::string Filtered(Ctx& c, std::string text) {
  c.texts.FilterBadWords(text);
  return text;
}

// A member's name: the packet's own, spread to every place that waits for it
// (the name dictionary, a log-in notice, a requested name, a friend) when the
// dictionary does not know the id yet; without one, the player's own name or the
// dictionary's; an unknown name becomes the nameless text.
std::string MemberName(Ctx& c, uint32_t charId, std::string_view carried = {}) {
  std::string name;
  if (charId == c.guild.PlayerCharId()) {
    name = c.session.CharName();
  } else {
    name = c.guild.KnownName(charId);
    if (name.empty() && !carried.empty()) {
      UpdateCharacterName(c.names, c.guild, c.texts, charId, carried);
      name = carried;
    }
  }
  return name.empty() ? c.texts.Msg(581) + "<NAMELESS>" : name;
}

// Entry reads: only whole entries are read, so a count never reaches past the
// packet's end, and a packet too short for one entry gives none.
template <class Read>
void ForEachEntry(PacketReader& in, size_t size, Read read) {
  while (in.Ok() && in.Remaining() >= size) {
    const size_t start = in.Position();
    read();
    in.Seek(start + size);
  }
}

// One member in the form of its packet version: 104-byte (memo and name),
// 80-byte (memo, name looked up), 58/34-byte (last log-in; name in the 58).
enum class MemberForm { Full, Memo, Seen, Compact };

state::GuildMember ReadMember(PacketReader& in, Ctx& c, MemberForm form) {
  state::GuildMember m;
  m.accountId = in.U32();
  m.charId = in.U32();
  m.headStyle = in.I16();
  m.headPalette = in.I16();
  m.sex = in.I16();
  m.job = in.I16();
  m.level = in.I16();
  m.contribution = in.I32();
  m.online = in.I32();
  m.positionId = in.I32();
  std::string carried;
  if (form == MemberForm::Full || form == MemberForm::Memo) m.memo = in.FixedString(50);
  if (form == MemberForm::Seen || form == MemberForm::Compact) m.lastSeen = in.I32();
  if (form == MemberForm::Full || form == MemberForm::Seen) carried = in.FixedString(24);
  if (!in.Ok()) return m;
  if (form == MemberForm::Full) {
    m.name = carried;
  } else if (form == MemberForm::Compact) {
    m.name = m.charId == c.guild.PlayerCharId() ? c.session.CharName() : std::string();
  } else {
    m.name = MemberName(c, m.charId, carried);
  }
  return m;
}

MemberForm FormOf(uint16_t id) {
  switch (id) {
    case 0x0154: case 0x0182: return MemberForm::Full;
    case 0x0A86: case 0x0A85: return MemberForm::Memo;
    case 0x0B7D: case 0x0B7E: return MemberForm::Seen;
    default: return MemberForm::Compact;
  }
}

size_t EntrySize(MemberForm form) {
  switch (form) {
    case MemberForm::Full: return 104;
    case MemberForm::Memo: return 80;
    case MemberForm::Seen: return 58;
    default: return 34;
  }
}

void OnRoster(PacketReader& in, Ctx& c) {
  const MemberForm form = FormOf(in.Id());
  std::vector<state::GuildMember> list;
  ForEachEntry(in, EntrySize(form), [&] { list.push_back(ReadMember(in, c, form)); });
  c.guild.SetMembers(list);
}

void OnMemberAdded(PacketReader& in, Ctx& c) {
  const MemberForm form = FormOf(in.Id());
  if (!c.guild.InfoReceived()) return;
  state::GuildMember m = ReadMember(in, c, form);
  if (!in.Ok()) return;
  if (form == MemberForm::Compact && m.name.empty()) m.name = MemberName(c, m.charId);
  if (form == MemberForm::Full && !m.name.empty() && c.guild.KnownName(m.charId).empty())
    UpdateCharacterName(c.names, c.guild, c.texts, m.charId, m.name);
  c.guild.AddMember(m);
}

GuildInfoEntry ReadInfoHead(PacketReader& in) {
  GuildInfoEntry g;
  g.guildId = in.I32();
  state::GuildNumbers& n = g.numbers;
  for (int32_t* v : {&n.level, &n.memberCount, &n.maxMembers, &n.averageLevel, &n.exp, &n.nextExp, &n.taxPoints,
                     &n.honor, &n.virtue})
    *v = in.I32();
  g.emblemVersion = in.I32();
  return g;
}

// 0x0150 and 0x01B6: the guild's information with its master's name; the
// managed land's text takes 16 bytes in the first and the 20 that remain of
// the second's 114 (a 24-byte text there would end past the packet). The
// first filters the guild's name and decides the master flag either way; the
// second keeps the name as sent and only ever makes the player the master.
void OnGuildInfoWithMasterName(PacketReader& in, Ctx& c) {
  const bool longer = in.Id() == 0x01B6;
  GuildInfoEntry g = ReadInfoHead(in);
  g.name = in.FixedString(24);
  g.masterName = in.FixedString(24);
  g.manageLand = in.FixedString(longer ? 20 : 16);
  if (!in.Ok()) return;
  const bool ownName = g.masterName == c.session.CharName();
  if (longer) {
    g.onlineCount = g.numbers.memberCount;
    if (ownName) g.isMaster = true;
  } else {
    g.name = Filtered(c, std::move(g.name));
    g.isMaster = ownName;
  }
  c.guild.SetGuildInfo(g);
}

// 0x0A84 and 0x0B7B (with the master's name at its end).
void OnGuildInfoByMasterId(PacketReader& in, Ctx& c) {
  GuildInfoEntry g = ReadInfoHead(in);
  g.name = in.FixedString(24);
  g.manageLand = in.FixedString(20);
  g.masterCharId = in.U32();
  const std::string carried = in.Id() == 0x0B7B ? in.FixedString(24) : std::string();
  if (!in.Ok()) return;
  g.onlineCount = g.numbers.memberCount;
  g.setsMemberCount = false;
  g.masterName = MemberName(c, *g.masterCharId, carried);
  g.name = Filtered(c, std::move(g.name));
  if (g.masterName == c.session.CharName()) g.isMaster = true;
  c.guild.SetGuildInfo(g);
}

void OnGuildBasics(PacketReader& in, Ctx& c) {
  GuildBasicsEntry b;
  b.guildId = in.I32();
  b.emblemVersion = in.I32();
  b.mode = in.U32();
  b.master = in.U8() != 0;
  if (in.Id() == 0x02F7) {
    in.Skip(28);
    b.masterCharId = in.U32();
  }
  if (in.Ok()) c.guild.SetBasics(b);
}

void OnGuildRights(PacketReader& in, Ctx& c) {
  const int32_t mask = in.I32();
  if (in.Ok()) c.guild.SetTabMask(mask);
}

void OnPositionChanges(PacketReader& in, Ctx& c) {
  std::vector<GuildMemberPosition> list;
  ForEachEntry(in, 12, [&] {
    GuildMemberPosition p;
    p.accountId = in.U32();
    p.charId = in.U32();
    p.positionId = in.I32();
    if (in.Ok()) list.push_back(p);
  });
  c.guild.SetMemberPositions(list);
}

void OnMemberOnline(PacketReader& in, Ctx& c) {
  const uint32_t account = in.U32(), charId = in.U32();
  const int32_t online = in.I32();
  std::optional<std::array<int32_t, 3>> look;
  if (in.Id() == 0x01F2) {
    const int32_t sex = in.I16(), style = in.I16(), palette = in.I16();
    look = std::array<int32_t, 3>{sex, style, palette};
  }
  if (!in.Ok()) return;
  c.guild.SetMemberOnline(account, charId, online, look);
  c.guild.MemberOnlineNotice(account, charId, c.guild.KnownName(charId), online);
}

// The player has left the guild: the record is cleared and the guild window
// closed, with the chat line of the message. The packet that names the player
// by character id also refreshes the guild-skill shortcuts; the one that names
// the player by name leaves them.
void DropGuild(Ctx& c, int message, bool refreshSkills) {
  c.guild.LeaveGuild(refreshSkills, true);
  ChatLine(c.windows, c.texts.Msg(message), kRed, kGuildLine);
}

// The chat lines of another member leaving or being expelled: the name, then
// the filtered reason.
void MemberGoneLines(Ctx& c, int nameMessage, std::string_view name, std::string_view reason) {
  ChatLine(c.windows, FormatMessage(c.texts.Msg(nameMessage), {name}), kCyan, kGuildLine);
  std::string line = FormatMessage(c.texts.Msg(nameMessage + 1), {reason});
  if (line.size() > 1023) line.resize(1023);
  ChatLine(c.windows, Filtered(c, std::move(line)), kCyan, kGuildLine);
}

void OnMemberLeft(PacketReader& in, Ctx& c) {
  const bool byId = in.Id() == 0x0A83;
  const uint32_t charId = byId ? in.U32() : 0;
  std::string name = byId ? std::string() : in.FixedString(24);
  const std::string reason = in.FixedString(40);
  if (!in.Ok()) return;
  if (byId) name = MemberName(c, charId);
  const bool self = byId ? charId == c.guild.PlayerCharId() : name == c.session.CharName();
  if (self) {
    DropGuild(c, 489, byId);
  } else if (!c.guild.InfoReceived()) {
    // Until the guild's information has come the roster is not the guild's.
  } else if (byId) {
    c.guild.RemoveMember(charId);
  } else {
    c.guild.RemoveMemberNamed(name);
  }
  MemberGoneLines(c, 364, name, reason);
}

void OnMemberExpelled(PacketReader& in, Ctx& c) {
  const bool byId = in.Id() == 0x0A82;
  state::ExpelledMember e;
  if (!byId) e.name = in.FixedString(24);
  e.reason = in.FixedString(40);
  if (byId) e.charId = in.U32();
  if (!in.Ok()) return;
  const bool self = byId ? e.charId == c.guild.PlayerCharId() : e.name == c.session.CharName();
  if (self) {
    // Expelled, the player keeps what the record holds of the guild; only the
    // packet by character id also clears the actor's guild and the castles.
    c.guild.ExpelPlayer(byId);
    ChatLine(c.windows, c.texts.Msg(490), kRed, kGuildLine);
    return;
  }
  if (byId) {
    e.name = c.guild.KnownName(e.charId);
    if (e.name.empty()) e.name = c.texts.Msg(581);
  }
  if (!c.guild.InfoReceived()) {
    // Until the guild's information has come the roster is not the guild's.
  } else if (byId) {
    c.guild.RemoveMember(e.charId);
  } else {
    c.guild.RemoveMemberNamed(e.name);
  }
  MemberGoneLines(c, 370, e.name, e.reason);
  c.guild.AddExpelled(e);
}

void OnExpelledList(PacketReader& in, Ctx& c) {
  const uint16_t id = in.Id();
  const size_t size = id == 0x0163 ? 64 : id == 0x0A87 ? 44 : 68;
  std::vector<state::ExpelledMember> list;
  ForEachEntry(in, size, [&] {
    state::ExpelledMember e;
    if (id == 0x0163) e.name = in.FixedString(24);
    else e.charId = in.U32();
    e.reason = in.FixedString(40);
    const std::string carried = id == 0x0B7C ? in.FixedString(24) : std::string();
    if (!in.Ok()) return;
    if (id != 0x0163) e.name = MemberName(c, e.charId, carried);
    list.push_back(std::move(e));
  });
  c.guild.SetExpelled(list);
}

state::RelatedGuild ReadRelation(PacketReader& in, Ctx& c) {
  state::RelatedGuild g;
  g.relation = in.I32();
  g.guildId = in.I32();
  g.name = Filtered(c, in.FixedString(24));
  return g;
}

void OnRelations(PacketReader& in, Ctx& c) {
  std::vector<state::RelatedGuild> list;
  ForEachEntry(in, 32, [&] {
    state::RelatedGuild g = ReadRelation(in, c);
    if (in.Ok()) list.push_back(std::move(g));
  });
  c.guild.SetRelations(list);
}

void OnRelationAdded(PacketReader& in, Ctx& c) {
  const state::RelatedGuild g = ReadRelation(in, c);
  if (in.Ok()) c.guild.AddRelation(g);
}

void OnRelationRemoved(PacketReader& in, Ctx& c) {
  const int32_t guild = in.I32(), relation = in.I32();
  if (in.Ok()) c.guild.RemoveRelation(guild, relation);
}

void OnPositionTitles(PacketReader& in, Ctx& c) {
  std::vector<std::pair<int32_t, std::string>> titles;
  ForEachEntry(in, 28, [&] {
    const int32_t id = in.I32();
    std::string title = in.FixedString(24);
    if (in.Ok()) titles.emplace_back(id, Filtered(c, std::move(title)));
  });
  c.guild.SetPositionTitles(titles);
}

state::GuildPosition PositionOf(int32_t id, uint32_t rights, int32_t ranking, int32_t payRate) {
  state::GuildPosition p;
  p.positionId = id;
  p.canInvite = (rights & 0x01) != 0;
  p.canExpel = (rights & 0x10) != 0;
  p.extraRight = (rights & 0x100) != 0;
  p.ranking = ranking;
  p.payRate = payRate;
  return p;
}

void OnPositionRights(PacketReader& in, Ctx& c) {
  std::vector<state::GuildPosition> list;
  ForEachEntry(in, 16, [&] {
    const int32_t id = in.I32();
    const uint32_t rights = in.U32();
    const int32_t ranking = in.I32(), payRate = in.I32();
    if (in.Ok()) list.push_back(PositionOf(id, rights, ranking, payRate));
  });
  c.guild.SetPositions(list);
}

void OnPositionChanged(PacketReader& in, Ctx& c) {
  if (!c.guild.InfoReceived()) return;
  std::vector<state::GuildPosition> list;
  ForEachEntry(in, 40, [&] {
    const int32_t id = in.I32();
    const uint32_t rights = in.U32();
    const int32_t ranking = in.I32(), payRate = in.I32();
    std::string title = in.FixedString(24);
    if (!in.Ok()) return;
    list.push_back(PositionOf(id, rights, ranking, payRate));
    list.back().title = Filtered(c, std::move(title));
  });
  c.guild.UpdatePositions(list);
}

void OnNotice(PacketReader& in, Ctx& c) {
  std::string subject = in.FixedString(60), body = in.FixedString(120);
  if (!in.Ok()) return;
  if (c.guild.ShowsNotice()) {
    subject = Filtered(c, std::move(subject));
    body = Filtered(c, std::move(body));
    for (const std::string* text : {&subject, &body})
      if (!text->empty()) ChatLine(c.windows, "[ " + *text + " ]", 0x0080FFFF, 0);
  }
  c.guild.SetNotice(subject, body);
}

void OnGuildEmblem(PacketReader& in, Ctx& c) {
  const int32_t guild = in.I32(), version = in.I32();
  if (in.Ok()) c.guild.StoreEmblem(guild, version, in.Rest());
}

void OnGuildEmblemPiece(PacketReader& in, Ctx& c) {
  const uint16_t kind = in.U16();
  const int32_t guild = in.I32(), version = in.I32();
  if (in.Ok() && kind <= 2) c.guild.EmblemPiece(kind, guild, version, in.Rest());
}

void OnCastles(PacketReader& in, Ctx& c) {
  const std::span<const uint8_t> rest = in.Rest();
  c.guild.SetCastles(std::vector<uint8_t>(rest.begin(), rest.end()));
}

// 0x0B2B: u8 castle, i32 former owner's guild id, i32 new owner's. The
// player's guild loses the castle it held and gains the one it took; the
// information tab is refreshed either way.
void OnCastleChanged(PacketReader& in, Ctx& c) {
  const uint8_t castle = in.U8();
  const int32_t former = in.I32(), taker = in.I32();
  if (!in.Ok()) return;
  const int32_t mine = c.guild.GuildId();
  if (mine != 0 && former == mine && taker != mine) c.guild.SetCastleOwned(castle, false);
  if (mine != 0 && taker == mine && former != mine) c.guild.SetCastleOwned(castle, true);
  if (c.windows.HasWindow(WindowId::GuildInfoManage))
    c.windows.SendWindowMsg(WindowId::GuildInfoManage, WindowMsg::Refresh);
}

// 0x0B2D: u8 castle, u32 first value, u32 second value; shown only while the
// information tab is open.
void OnCastleNotice(PacketReader& in, Ctx& c) {
  const uint8_t castle = in.U8();
  const uint32_t first = in.U32(), second = in.U32();
  if (!in.Ok() || !c.windows.HasWindow(WindowId::GuildInfoManage)) return;
  const std::string name = c.guild.CastleName(castle);
  std::string text = FormatMessage(c.texts.Msg(3632), {name, int64_t(second), int64_t(100), int64_t(first), int64_t(100)});
  if (text.size() > 255) text.resize(255);
  c.guild.ShowCastleNotice(text);
}

// The results that only write a chat line: per packet id and result, the
// message and its colour (and whether the chat window is raised first).
struct ResultLine {
  uint16_t id;
  uint32_t result;
  int message;
  uint32_t colour;
  int kind;
};
constexpr ResultLine kResultLines[] = {
    {0x0167, 1, 375, kCyan, 4},   {0x0167, 2, 376, kCyan, 4},   {0x0167, 3, 405, kCyan, 4},
    {0x0167, 4, 2687, kCyan, 4},  {0x0169, 0, 378, kRed, 4},    {0x0169, 1, 379, kRed, 4},
    {0x0169, 2, 380, kYellow, 4}, {0x0169, 3, 381, kRed, 4},    {0x0169, 4, 2090, kRed, 4},
    {0x0173, 0, 394, kCyan, 4},   {0x0173, 1, 395, kCyan, 4},   {0x0173, 2, 396, kYellow, 4},
    {0x0173, 3, 397, kCyan, 4},   {0x0173, 4, 398, kCyan, 4},   {0x0173, 5, 1717, kCyan, 4},
    {0x0181, 0, 495, kYellow, 4}, {0x0181, 1, 496, kRed, 4},    {0x0181, 2, 497, kRed, 4},
    {0x0181, 3, 1718, kRed, 4},   {0x015E, 1, 401, kCyan, 0},   {0x015E, 2, 402, kCyan, 4},
    {0x014A, 0, 854, kYellow, 0}, {0x014A, 3, 830, kCyan, 0},   {0x014A, 4, 833, kCyan, 0},
    {0x0B2E, 1, 1090, kRed, 0},   {0x0B2E, 2, 3633, kRed, 0},
};

void OnResult(PacketReader& in, Ctx& c) {
  const uint16_t id = in.Id();
  const uint32_t result = id == 0x015E || id == 0x014A ? in.U32() : id == 0x0B2E ? uint32_t(in.I16()) : in.U8();
  if (!in.Ok()) return;
  if (id == 0x0169) c.windows.RaiseChat();
  if (id == 0x0167 && result == 0) {
    ChatLine(c.windows, c.texts.Msg(374), kYellow, kGuildLine);
    for (int w : {WindowId::GuildTip, WindowId::CreateGuild, WindowId::GuildHelper}) c.windows.DeleteWindow(w);
    return;
  }
  if (id == 0x015E && result == 0) {
    // The guild broken up: its members' marks stay until their own packets.
    c.guild.LeaveGuild(true, false);
    ChatLine(c.windows, c.texts.Msg(400), kCyan, kGuildLine);
    return;
  }
  for (const ResultLine& l : kResultLines)
    if (l.id == id && l.result == result) ChatLine(c.windows, c.texts.Msg(l.message), l.colour, l.kind);
}

void OnExpelReason(PacketReader& in, Ctx& c) {
  const std::string reason = in.FixedString(40);
  if (in.Ok()) ChatLine(c.windows, FormatMessage(c.texts.Msg(367), {reason}), kCyan, kGuildLine);
}

void OnNamedResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  const std::string name = in.FixedString(24);
  if (in.Ok() && result == 0) ChatLine(c.windows, FormatMessage(c.texts.Msg(387), {name}), kYellow, 0);
}

// The guild's skills: 37-byte entries {id, target type, level, SP cost, a
// name and two bytes not read, upgradable at 36}; ids outside the guild range
// are left out.
void OnGuildSkills(PacketReader& in, Ctx& c) {
  const int16_t points = in.I16();
  if (!in.Ok()) return;
  std::vector<state::SkillEntry> skills;
  ForEachEntry(in, 37, [&] {
    state::SkillEntry e;
    e.skillId = in.U16();
    e.targetType = in.I32();
    e.level = in.I16();
    e.spCost = in.I16();
    in.Skip(26);  // the name the entry carries: the id name comes from the skill table
    e.upgradable = in.U8();
    if (e.skillId >= 10000 && e.skillId <= 10019) skills.push_back(std::move(e));
  });
  c.guild.SetGuildSkills(points, skills);
}

// 0x01EB: u32 account id at 2, i16 x at 6, i16 y at 8. The player's own
// position puts no mark.
void OnGuildMemberPosition(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int x = in.I16(), y = in.I16();
  if (!in.Ok() || id == c.session.AccountId()) return;
  c.guild.SetMemberMark(id, x, y);
}

// 0x01EC: 4 bytes not read, u32 account id at 6, map name (16) at 10. A member
// on another map loses its mark; an actor of the id is in the group only while
// the member shares the player's map.
void OnGuildMemberMap(PacketReader& in, Ctx& c) {
  in.Skip(4);
  const uint32_t id = in.U32();
  const std::string map = in.FixedString(16);
  if (!in.Ok()) return;
  const std::string current = c.session.MapName();
  const bool here = map == std::string_view(current.c_str());  // both up to their first 0 byte
  if (!here) c.guild.RemoveMemberMark(id);
  if (c.actors.HasActor(id)) c.actors.SetActorValue(id, ActorsPort::ActorValue::Group, here ? 1 : 0);
}

}  // namespace

void RegisterGuild(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(GuildContext{p.Get<ActorsPort>(), p.Get<GuildPort>(), p.Get<WindowsPort>(),
                                        p.Get<TextsPort>(), p.Get<SessionPort>(), p.Get<NamesPort>()});
  kit.router.Group("guild", c)
      .On<&OnActorGuildEmblem>(0x01B4)
      .On<&OnActorGuildEmblemVersion>(0x0B47)
      .On<&OnGuildInfoWithMasterName>(0x0150, 0x01B6)
      .On<&OnGuildInfoByMasterId>(0x0A84, 0x0B7B)
      .On<&OnGuildBasics>(0x016C, 0x02F7)
      .On<&OnGuildRights>(0x014E)
      .On<&OnPositionChanges>(0x0156)
      .On<&OnMemberOnline>(0x016D, 0x01F2)
      .On<&OnRoster>(0x0154, 0x0A86, 0x0B7D, 0x0AA5)
      .On<&OnMemberAdded>(0x0182, 0x0A85, 0x0B7E, 0x0AA6)
      .On<&OnMemberLeft>(0x015A, 0x0A83)
      .On<&OnMemberExpelled>(0x0839, 0x0A82)
      .On<&OnExpelledList>(0x0163, 0x0A87, 0x0B7C)
      .On<&OnRelations>(0x014C)
      .On<&OnRelationAdded>(0x0185)
      .On<&OnRelationRemoved>(0x0184)
      .On<&OnPositionTitles>(0x0166)
      .On<&OnPositionRights>(0x0160)
      .On<&OnPositionChanged>(0x0174)
      .On<&OnNotice>(0x016F)
      .On<&OnCastles>(0x0B27)
      .On<&OnCastleChanged>(0x0B2B)
      .On<&OnCastleNotice>(0x0B2D)
      .On<&OnGuildEmblem>(0x0152)
      .On<&OnGuildEmblemPiece>(0x0B36)
      .On<&OnResult>(0x0167, 0x0169, 0x0173, 0x0181, 0x015E, 0x014A, 0x0B2E)
      .On<&OnExpelReason>(0x015F)
      .On<&OnNamedResult>(0x014B)
      .On<&OnGuildSkills>(0x0162)
      .On<&OnGuildMemberPosition>(0x01EB)
      .On<&OnGuildMemberMap>(0x01EC);
}
