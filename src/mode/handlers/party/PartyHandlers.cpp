/*
 * Turns the map server's party packets into changes of the party state, chat lines, minimap marks
 * and window refreshes. Each handler reads its fixed fields first and returns on a failed read
 * before it calls a port, so a short packet changes nothing. Several handlers serve more than one
 * packet id and ask in.Id() where the forms differ. The party name, the leader flag and the member
 * list are shared through PartyPort: the full list clears and refills the members, and the
 * single-member packets then add, change or remove entries. In these packets role 0 marks the
 * leader.
 */
#include "mode/handlers/party/PartyHandlers.h"

#include <vector>

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/companions/CompanionsPort.h"
#include "mode/handlers/items/ItemsPort.h"
#include "mode/handlers/party/PartyPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = PartyContext;

// 0x0BAA and 0x0BAB share one layout: u32 id, then hp, max hp, sp and max sp as i32. Both move the
// gauge over the actor; only 0x0BAB also passes the numbers to the party display.
void OnCharacterHpSp(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  // Each initialiser of a declaration ends before the next begins, so the reads follow the packet.
  // As arguments of one function call they would have no fixed order.
  const int32_t hp = in.I32(), maxHp = in.I32(), sp = in.I32(), maxSp = in.I32();
  // The player's own companions and ids without an actor are dropped here, so neither the gauge
  // nor the party display hears of them.
  if (!in.Ok() || c.companions.IsMyCompanion(id) || !c.actors.FactsOf(id).exists) return;
  c.actors.ActorValueMsg(id, ActorMsg::HpGauge, hp, maxHp, sp, maxSp);
  if (in.Id() == 0x0BAB && id != 0xFFFFFFFFu) c.party.ShowMemberPoints(id, hp, maxHp, sp, maxSp);
}

// 0x0101: u32 experience setting. The value is stored and the open setting windows refresh
// whatever it is; only 0, 1 and 2 go on to a chat line.
void OnPartyExpSetting(PacketReader& in, Ctx& c) {
  const uint32_t setting = in.U32();
  if (!in.Ok()) return;
  c.party.SetPartyExpSetting(setting);
  for (int w : {WindowId::PartySetting, WindowId::PartySetting2})
    if (c.windows.HasWindow(w)) c.windows.SendWindowMsg(w, WindowMsg::Refresh);
  c.windows.RaiseChat();
  std::string text;
  // Setting 1, for example, gives message 291, " - ", message 292, " : " and message 288; setting
  // 0 ends with 287 instead.
  if (setting == 0 || setting == 1) {
    text = c.texts.Msg(291) + " - " + c.texts.Msg(292) + " : " + c.texts.Msg(setting == 0 ? 287 : 288);
  } else if (setting == 2) {
    text = FormatMessage(c.texts.Msg(373), {c.texts.Msg(292), c.texts.Msg(288)});
    if (text.size() > 127) text.resize(127);
  } else {
    return;
  }
  ChatLine(c.windows, text, 0x00FFFF, 11);
}

// 0x07D8: the party's three sharing rules (experience, item pick-up, item
// distribution); each known rule gives one chat line.
void OnPartyShareOptions(PacketReader& in, Ctx& c) {
  const uint32_t exp = in.U32();
  const uint8_t pickup = in.U8();
  const uint8_t share = in.U8();
  if (!in.Ok()) return;
  // The rules are stored before the refresh, so windows that redraw from the party state find the
  // new values.
  c.party.SetPartyExpSetting(exp);
  c.party.SetOptions(pickup != 0, share != 0);
  for (int w : {WindowId::PartySetting, WindowId::PartySetting2})
    if (c.windows.HasWindow(w)) c.windows.SendWindowMsg(w, WindowMsg::Refresh);
  c.windows.RaiseChat();
  const std::string head = c.texts.Msg(291) + " - ";
  std::vector<std::string> lines;
  // Value 2 takes the same text as 0 and adds message 1535 in brackets: 291 - 292 : 287(1535). A
  // value above 2 gives no line.
  if (exp <= 2) {
    std::string line = head + c.texts.Msg(292) + " : " + c.texts.Msg(exp == 1 ? 288 : 287);
    if (exp == 2) line += "(" + c.texts.Msg(1535) + ")";
    lines.push_back(std::move(line));
  }
  // The stored options count every nonzero byte as on, while a line needs exactly 0 or 1: a
  // pick-up byte of 2 is stored as on and adds no line.
  if (pickup <= 1) lines.push_back(head + c.texts.Msg(293) + " : " + c.texts.Msg(pickup == 1 ? 290 : 287));
  if (share <= 1) lines.push_back(head + c.texts.Msg(738) + " : " + c.texts.Msg(share == 1 ? 288 : 287));
  for (const std::string& line : lines) ChatLine(c.windows, line, 0x00FFFF, 11);
}

// 0x02C9: u8 refuse flag; the server confirms whether every party invitation
// is refused.
void OnPartyInviteRefusal(PacketReader& in, Ctx& c) {
  const uint8_t refuse = in.U8();
  if (!in.Ok()) return;
  c.party.SetRefuseInvitations(refuse != 0);
  ChatLine(c.windows, c.texts.Msg(refuse != 0 ? 1325 : 1326), 0x64FFFF);
}

// Map names compare without their extension (the last three characters of a
// name longer than four), so "x.gat" and "x.rsw" are one map.
std::string_view MapStem(std::string_view name) { return name.size() > 4 ? name.substr(0, name.size() - 3) : name; }
// Both stems keep the dot: "x.gat" and "x.rsw" become "x.". A name of four characters or fewer is
// compared whole.
bool SameMap(std::string_view a, std::string_view b) { return MapStem(a) == MapStem(b); }

// The filter edits the string in place, so it has to run before the name is stored.
void StorePartyName(Ctx& c, std::string name) {
  c.texts.FilterBadWords(name);
  c.party.SetPartyName(name);
}

// Marks an actor as in the player's group (1) or not (0). An id without an actor is skipped and
// nothing is kept for later.
void SetGroupFlag(Ctx& c, uint32_t id, int32_t flag) {
  if (c.actors.HasActor(id)) c.actors.SetActorValue(id, ActorsPort::ActorValue::Group, flag);
}

// A member of another player off the player's map, or offline, loses its
// minimap mark; the player's own entry as leader sets the leader flag. The
// map the game stands on is the session's map name (kept without its
// extension) as a world file, "<name>.rsw".
void NoteMember(Ctx& c, const PartyMemberEntry& m) {
  // This branch only sets the leader flag. Clearing it is left to the handlers for a leader change
  // and for the player leaving.
  if (m.accountId == c.session.AccountId()) {
    if (m.role == 0) c.party.SetLeader(true);
  } else if (m.state == 1 || !SameMap(m.mapName, c.session.MapName() + ".rsw")) {
    c.party.RemoveMemberMark(m.accountId);
  }
}

// 0x0104: account id, role, four skipped bytes, state, party name, member name and map. It has no
// job, level or character id, so those fields keep the entry's defaults.
void OnPartyMemberInfo(PacketReader& in, Ctx& c) {
  PartyMemberEntry m;
  m.accountId = in.U32();
  m.role = in.U32();
  in.Skip(4);
  m.state = in.U8();
  std::string partyName = in.FixedString(24);
  m.name = in.FixedString(24);
  m.mapName = in.FixedString(16);
  if (!in.Ok()) return;
  StorePartyName(c, std::move(partyName));
  NoteMember(c, m);
  c.party.AddMember(m);
  c.party.RefreshPartyWindow();
}

// 0x0105: u32 account id, 24-byte name, u8 reason. Reasons 2 and 3 are only notices: they give a
// line and leave the member list as it is.
void OnPartyMemberLeft(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const std::string name = in.FixedString(24);
  const uint8_t reason = in.U8();
  if (!in.Ok()) return;
  if (reason == 2 || reason == 3) {
    c.windows.RaiseChat();
    ChatLine(c.windows, c.texts.Msg(reason == 2 ? 1872 : 1873), 0x0000FF);
    return;
  }
  if (reason <= 1) {
    // The account is found by the member's name, so the mark has to go before the member does.
    c.party.RemoveMemberMark(c.party.MemberAccount(name));
    c.party.RemoveMember(name);
  }
  // The player is recognised by character name, not by the id. Leaving drops everything tied to
  // the party: leader flag, members, name, marks, mini list and the two windows.
  if (name == c.session.CharName()) {
    c.party.SetLeader(false);
    c.party.ClearParty();
    c.party.SetPartyName("");
    c.windows.RaiseChat();
    ChatLine(c.windows, c.texts.Msg(84), 0xFFFF00);
    c.windows.DeleteWindow(WindowId::PartySetting);
    c.party.ClearMemberMarks();
    if (c.windows.HasWindow(WindowId::MemorialDungeon)) c.windows.DeleteWindow(WindowId::MemorialDungeon);
    c.party.ClearMiniPartyList();
  }
  c.party.RefreshPartyWindow();
  SetGroupFlag(c, id, 0);
}

// 0x07FC: u32 old leader, u32 new leader.
void OnPartyLeaderChanged(PacketReader& in, Ctx& c) {
  const uint32_t oldLeader = in.U32(), newLeader = in.U32();
  if (!in.Ok()) return;
  // The new leader must be a listed member, since the chat line needs the name. Otherwise the
  // handler stops before any role changes.
  const std::optional<std::string> name = c.party.MemberName(newLeader);
  if (!name) return;
  c.party.SetMemberRole(oldLeader, 1);
  c.party.SetMemberRole(newLeader, 0);
  // The flag is set or cleared by comparison, so the same packet serves the player who gains the
  // lead and the one who loses it.
  c.party.SetLeader(newLeader == c.session.AccountId());
  ChatLine(c.windows, FormatMessage(c.texts.Msg(1552), {*name}), 0x00FFFF, 11);
  c.party.RefreshPartyWindow();
  if (c.windows.HasWindow(WindowId::MemorialDungeon))
    c.windows.SendWindowMsg(WindowId::MemorialDungeon, WindowMsg::Refresh);
}

void OnPartyInviteResult(PacketReader& in, Ctx& c) {
  const std::string name = in.FixedString(24);
  // The result is a u32 in 0x02C5 and a u8 in 0x00FD.
  const uint32_t result = in.Id() == 0x02C5 ? in.U32() : in.U8();
  if (!in.Ok()) return;
  c.windows.RaiseChat();
  struct Line {
    uint32_t result;
    int message;
  };
  // Results whose message stands alone. Results 1, 2 and 8 carry the player's name and are handled
  // below; a number found in neither place, such as 6, gives no line.
  static constexpr Line kLines[] = {{0, 80},    {3, 83},    {4, 608},   {5, 1324},  {7, 71},
                                    {9, 1871},  {10, 3027}, {11, 3226}, {18, 3634}};
  if (result == 1 || result == 2) {
    ChatLine(c.windows, name + c.texts.Msg(result == 1 ? 2060 : 2061), result == 1 ? 0x0000FF : 0xFFFF00);
  } else if (result == 8) {
    ChatLine(c.windows, FormatMessage(c.texts.Msg(1388), {name}), 0x0000FF);
  } else {
    for (const Line& l : kLines)
      if (l.result == result) ChatLine(c.windows, c.texts.Msg(l.message), 0x0000FF);
  }
}

void OnPartyCreateResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  c.windows.RaiseChat();
  // Success also opens the group window. Results 1, 2 and 3 give messages 78, 79 and 1387, and
  // higher ones no line.
  if (result == 0) {
    ChatLine(c.windows, c.texts.Msg(77), 0xFFFF00);
    c.windows.MakeWindow(WindowId::MessengerGroup);
  } else if (result <= 3) {
    ChatLine(c.windows, c.texts.Msg(result == 1 ? 78 : result == 2 ? 79 : 1387), 0x0000FF);
  }
}

void OnPartyInvitation(PacketReader& in, Ctx& c) {
  const uint32_t inviter = in.U32();
  std::string name = in.FixedString(24);
  if (!in.Ok()) return;
  c.texts.FilterBadWords(name);
  c.party.SetPartyName(name);
  c.party.ShowInvitation(inviter, name);
}

// 0x0106 carries both values as i16, 0x080E as i32.
void OnMemberHealthBar(PacketReader& in, Ctx& c) {
  const bool wide = in.Id() == 0x080E;
  const uint32_t id = in.U32();
  const int32_t hp = wide ? in.I32() : in.I16(), maxHp = wide ? in.I32() : in.I16();
  if (!in.Ok()) return;
  // The wide form leaves out the player's companions, the narrow one the player's mercenary.
  if (wide ? c.companions.IsMyCompanion(id) : c.party.IsMyMercenary(id)) return;
  // The gauge needs an actor, but the party display is updated even when the member is out of
  // sight.
  if (c.actors.HasActor(id)) c.actors.ActorValueMsg(id, ActorMsg::HpGauge, hp, maxHp);
  c.party.ShowMemberHp(id, hp, maxHp);
}

void OnPartyMemberPosition(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  // Offsets count the two-byte packet id: 2 + 4 for the account id + 26 skipped = 32.
  if (in.Id() == 0x02DF) in.Skip(26);  // x sits at 32
  const int x = in.I16(), y = in.I16();
  if (!in.Ok()) return;
  if (in.Id() == 0x02DF && id == c.session.AccountId()) return;
  c.party.SetMemberMark(id, x, y);
}

// One member added or updated (0x0AE4; its form without the character id,
// 0x0A43, reads the same less those four bytes).
void OnPartyMember(PacketReader& in, Ctx& c) {
  PartyMemberEntry m;
  m.accountId = in.U32();
  if (in.Id() == 0x0AE4) m.charId = in.U32();
  m.role = in.U32();
  m.job = in.U16();
  m.level = in.U16();
  in.Skip(4);
  m.state = in.U8();
  std::string partyName = in.FixedString(24);
  m.name = in.FixedString(24);
  m.mapName = in.FixedString(16);
  const uint8_t first = in.U8(), second = in.U8();
  if (!in.Ok()) return;
  StorePartyName(c, std::move(partyName));
  NoteMember(c, m);
  c.party.SetOptions(first != 0, second != 0);
  c.party.AddMember(m);
  c.party.UpdateMemberWindows(m.accountId);
  SetGroupFlag(c, m.accountId, 1);
}

// The whole party list: 0x00FB (46-byte members), 0x0A44 (50 bytes, with job
// and level), 0x0AE5 (54 bytes, with the character id). Members are read while
// whole ones remain; a trailing part is ignored.
void OnPartyList(PacketReader& in, Ctx& c) {
  const uint16_t id = in.Id();
  std::string partyName = in.FixedString(24);
  if (!in.Ok()) return;
  // Four bytes of id, 24 of name, 16 of map, role and state make 46. Job and level add 4 for 50,
  // and the character id 4 more for 54. The sizes must match the reads in the loop, or every later
  // member would be read from the wrong place.
  const size_t size = id == 0x00FB ? 46 : id == 0x0A44 ? 50 : 54;
  c.party.ClearParty();
  if (id == 0x00FB) c.party.SetPartyName(partyName);
  else StorePartyName(c, std::move(partyName));
  const uint32_t self = c.session.AccountId();
  // A whole member is known to remain before each pass, so the reads inside need no check of their
  // own.
  while (in.Remaining() >= size) {
    PartyMemberEntry m;
    m.accountId = in.U32();
    if (id == 0x0AE5) m.charId = in.U32();
    m.name = in.FixedString(24);
    m.mapName = in.FixedString(16);
    m.role = in.U8();
    m.state = in.U8();
    if (id != 0x00FB) {
      m.job = in.U16();
      m.level = in.U16();
    }
    if (m.accountId == self && m.role == 0) c.party.SetLeader(true);
    c.party.AddMember(m);
  }
  if (id != 0x00FB) c.party.ReloadMiniParty();
  c.party.RefreshPartyWindow();
}

void OnPartyMemberValue(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const uint8_t value = in.U8();
  // The name lookup serves as the membership test: a value for an id outside the party is ignored.
  if (!in.Ok() || !c.party.MemberName(id)) return;
  c.party.SetMemberValue(id, value);
  c.party.RefreshPartyWindow();
}

void OnPartyMemberPair(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const uint16_t first = in.U16(), second = in.U16();
  if (!in.Ok()) return;
  c.party.SetMemberPair(id, first, second);
  c.party.RefreshPartyWindow();
}

// 0x02B8: u32 account id, u32 item id, u8 identified, u8 damaged, u8 refine,
// four u32 cards, u16 location, u8 item type: a chat line naming the member
// and the item, for another member of the party only.
void OnPartyMemberItem(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  ITEM_INSTANCE item;
  item.SetItemId(static_cast<int32_t>(in.U32()));
  item.identified = in.U8();
  item.damaged = in.U8();
  item.refine = in.U8();
  for (int32_t& card : item.cards) card = static_cast<int32_t>(in.U32());
  item.location = in.U16();
  item.type = in.U8();
  // The packet has no count, so the item is named as a single one.
  item.count = 1;
  if (!in.Ok() || id == c.session.AccountId()) return;
  const std::optional<std::string> member = c.party.MemberName(id);
  if (!member) return;
  ChatLine(c.windows, FormatMessage(c.texts.Msg(1276), {*member, c.items.DisplayName(item)}), 0xFFFF00, 8);
}

}  // namespace

// The ports are listed in the order of PartyContext's fields. Before adding an id to a shared
// handler, check its tests of in.Id(): OnPartyList, for one, reads any id other than 0x00FB and
// 0x0A44 as 54-byte members.
void RegisterParty(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(PartyContext{p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<ActorsPort>(), p.Get<PartyPort>(), p.Get<CompanionsPort>(),
                                         p.Get<SessionPort>(), p.Get<ItemsPort>()});
  kit.router.Group("party", c)
      .On<&OnPartyExpSetting>(0x0101)
      .On<&OnPartyShareOptions>(0x07D8)
      .On<&OnPartyInviteRefusal>(0x02C9)
      .On<&OnCharacterHpSp>(0x0BAA, 0x0BAB)
      .On<&OnPartyMemberInfo>(0x0104)
      .On<&OnPartyMemberLeft>(0x0105)
      .On<&OnPartyLeaderChanged>(0x07FC)
      .On<&OnPartyInviteResult>(0x00FD, 0x02C5)
      .On<&OnPartyCreateResult>(0x00FA)
      .On<&OnPartyInvitation>(0x00FE, 0x02C6)
      .On<&OnMemberHealthBar>(0x0106, 0x080E)
      .On<&OnPartyMemberPosition>(0x0107, 0x02DF)
      .On<&OnPartyMember>(0x0A43, 0x0AE4)
      .On<&OnPartyList>(0x00FB, 0x0A44, 0x0AE5)
      .On<&OnPartyMemberValue>(0x0AB2)
      .On<&OnPartyMemberPair>(0x0ABD)
      .On<&OnPartyMemberItem>(0x02B8);
}
