#include "client/guild/ClientGuild.h"

#include "client/guild/ClientGuildPages.h"
#include "client/map/ClientMap.h"

#include "mode/game/GameMode.h"
#include "shell/Mode.h"
#include "ui/core/UIWindow.h"
#include "script/PlayerNameDictionary.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/skills/ShortcutSlots.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

bool ClientGuild::IsGuildMemberName(std::string_view name) { return a_.state.IsGuildMemberOrMasterName(name); }

bool ClientGuild::ResemblesGuildMemberName(std::string_view name) {
  return a_.state.IsSimilarToGuildMemberName(name);
}

state::GuildRecord& ClientGuild::Record() { return a_.state.Guild(); }

void ClientGuild::Refresh() { a_.windows.RefreshGuildWnds(); }

void ClientGuild::GameMsg(int message, intptr_t a, intptr_t b) {
  if (CMode* game = a_.modes.GetGameMode()) game->SendMsg(message, a, b, 0, 0);
}

void ClientGuild::SetPlayerGuild(int32_t guildId, int32_t emblemVersion) {
  if (CGameActor* player = a_.Actor(a_.state.Character().accountId)) player->SetGuildInfo(guildId, emblemVersion);
}

void ClientGuild::SetGuildMemberName(uint32_t charId, std::string_view name, std::string_view placeholder) {
  Record().FillUnknownName(charId, name, placeholder);
  for (int id = WindowId::GuildInfoManage; id <= WindowId::GuildInfoManage + 6; ++id)
    if (UIWindow* w = a_.windows.GetWindow(id)) w->Invalidate();
}

uint32_t ClientGuild::PlayerCharId() { return a_.state.Character().charId; }

std::string ClientGuild::KnownName(uint32_t charId) {
  CPlayerNameDictionary* names = a_.nameDictionary ? a_.nameDictionary() : nullptr;
  if (!names) return std::string();
  if (names->HasName(charId)) return names->GetName(charId);
  // An id the dictionary does not hold yet is asked for and has no name now
  // (the dictionary's own answer would be the unknown-name text).
  names->GetName(charId);
  return std::string();
}

bool ClientGuild::InfoReceived() { return Record().infoReceived; }

void ClientGuild::SetGuildInfo(const GuildInfoEntry& g) {
  state::GuildRecord& r = Record();
  r.guildId = g.guildId;
  const int32_t memberCount = r.numbers.memberCount;
  r.numbers = g.numbers;
  if (!g.setsMemberCount) r.numbers.memberCount = memberCount;
  if (g.onlineCount) r.onlineCount = *g.onlineCount;
  r.name = g.name;
  r.masterName = g.masterName;
  r.manageLand = g.manageLand;
  if (g.masterCharId) r.masterCharId = *g.masterCharId;
  if (g.isMaster) r.isMaster = *g.isMaster;
  r.infoReceived = true;
  SetEmblemVersion(g.guildId, g.emblemVersion);
  Refresh();
}

void ClientGuild::SetBasics(const GuildBasicsEntry& b) {
  state::GuildRecord& r = Record();
  r.guildId = b.guildId;
  r.canInvite = (b.mode & 0x01) != 0;
  r.canExpel = (b.mode & 0x10) != 0;
  r.isMaster = b.master;
  if (b.masterCharId) r.masterCharId = *b.masterCharId;
  SetPlayerGuild(b.guildId, b.emblemVersion);
  // The guild's skills (page 3) and members (page 1), each unless it was asked
  // for since the record was last cleared.
  for (int page : {3, 1}) {
    if (r.pageRequested[page]) continue;
    r.pageRequested[page] = true;
    GameMsg(static_cast<int>(GameModeMsg::GuildPage), page);
  }
}

void ClientGuild::SetGuildSkills(int32_t points, const std::vector<state::SkillEntry>& skills) {
  state::SkillListRecord& lists = a_.state.Skills().lists;
  lists.ClearGuild();
  for (state::SkillEntry e : skills) {
    // The id name is the skill table's, as for the player's own skills.
    if (!script_.Call(a_.state.m_luaBridge.get(), "GetSkillIdName", "d>s", e.skillId, &e.idName)) e.idName.clear();
    lists.PutGuild(e);
    a_.state.SetGuildSkillLevel(e.skillId, e.level);
  }
  Record().skillPoints = points;
  a_.state.RefreshWindows();
  for (int id : {int(WindowId::GuildSkill), int(WindowId::Shortcut)})
    if (UIWindow* window = a_.windows.GetWindow(id)) window->SendMsg(nullptr, WindowMsg::Rebuild);
}

void ClientGuild::SetTabMask(int32_t mask) { Record().tabMask = mask; }

void ClientGuild::SetMemberPositions(const std::vector<GuildMemberPosition>& list) {
  state::GuildRecord& r = Record();
  for (const GuildMemberPosition& p : list) {
    r.SetMemberPosition(p.accountId, p.charId, p.positionId);
    if (p.positionId == 0) r.SetMasterId(p.charId, PlayerCharId());
  }
  if (UIWindow* members = a_.windows.GetWindow(WindowId::GuildMemberManage))
    members->SendMsg(nullptr, WindowMsg::MembersChanged);
  Refresh();
}

void ClientGuild::SetMemberOnline(uint32_t accountId, uint32_t charId, int32_t online,
                                  const std::optional<std::array<int32_t, 3>>& look) {
  if (look)
    Record().SetMemberStatus(charId, online, (*look)[0], (*look)[1], (*look)[2]);
  else
    Record().SetMemberOnline(accountId, online);
  Refresh();
}

void ClientGuild::MemberOnlineNotice(uint32_t accountId, uint32_t charId, std::string_view name, int32_t online) {
  const std::string text(name);
  if (!text.empty())
    GameMsg(static_cast<int>(GameModeMsg::GuildMemberNotice), reinterpret_cast<intptr_t>(text.c_str()), online);
  else if (charId != 0)
    Record().pendingOnline[charId] = online;  // the name was asked for; the notice waits for it
  if (online == 0) GameMsg(static_cast<int>(GameModeMsg::RemoveGuildMark), static_cast<intptr_t>(accountId));
}

void ClientGuild::ShowPendingOnlineNotice(uint32_t charId, std::string_view name) {
  // The name the server gave, even an empty one, ends the wait.
  auto it = Record().pendingOnline.find(charId);
  if (it == Record().pendingOnline.end()) return;
  const int32_t online = it->second;
  Record().pendingOnline.erase(it);
  const std::string text(name);
  GameMsg(static_cast<int>(GameModeMsg::GuildMemberNotice), reinterpret_cast<intptr_t>(text.c_str()), online);
}

void ClientGuild::SetMemberMark(uint32_t accountId, int x, int y) {
  if (CMode* game = a_.modes.GetGameMode())
    game->SendMsg(GameModeMsg::SetGuildMark, static_cast<intptr_t>(accountId), x, y);
}

void ClientGuild::RemoveMemberMark(uint32_t accountId) {
  GameMsg(static_cast<int>(GameModeMsg::RemoveGuildMark), static_cast<intptr_t>(accountId));
}

void ClientGuild::SetMemberActorGuild(uint32_t charId, int32_t guildId) {
  CWorld* world = a_.World();
  if (CGameActor* actor = world ? world->GetPcByCharId(charId) : nullptr) actor->SetGuildId(guildId);
}

void ClientGuild::SetMembers(const std::vector<state::GuildMember>& list) {
  state::GuildRecord& r = Record();
  r.numbers.memberCount = static_cast<int32_t>(list.size());
  r.members.clear();
  for (const state::GuildMember& m : list) {
    r.AddMember(m);
    SetMemberActorGuild(m.charId, r.guildId);
  }
  r.UpdateMemberShares();
  Refresh();
}

void ClientGuild::AddMember(const state::GuildMember& m) {
  Record().AddMember(m);
  SetMemberActorGuild(m.charId, Record().guildId);
  Record().UpdateMemberShares();
  Refresh();
}

void ClientGuild::RemoveMember(uint32_t charId) {
  if (!Record().FindMember(charId)) return;
  SetMemberActorGuild(charId, 0);
  Record().RemoveMemberByCharId(charId);
  Refresh();
}

// A removal by name counts only while the member page is held.
void ClientGuild::RemoveMemberNamed(std::string_view name) {
  if (Record().pageRequested[1] && Record().RemoveMemberByName(name)) Refresh();
}

void ClientGuild::ClearGuildSkillShortcuts() {
  for (const state::ChangedSlot& slot : state::ClearGuildSkillSlots(a_.state.Skills()))
    GameMsg(static_cast<int>(GameModeMsg::UpdateShortcutSlot), slot.index, slot.bar);
}

void ClientGuild::LeaveGuild(bool refreshSkills, bool clearMarks) {
  // The guild's skills leave the shortcut bars first.
  if (refreshSkills) ClearGuildSkillShortcuts();
  Record().Reset();
  // The player's actor is told it has no guild (a guild info of 0 would keep the old one).
  if (CGameActor* player = a_.Actor(a_.state.Character().accountId)) player->SetGuildId(0);
  a_.windows.DeleteWindow(WindowId::Guild);
  if (clearMarks) GameMsg(static_cast<int>(GameModeMsg::ClearGuildMarks));
  Refresh();
}

// Only the guild id goes: the roster, positions and pages the record holds
// stay until the next membership or leaving replaces them.
void ClientGuild::ExpelPlayer(bool byId) {
  if (byId) ClearGuildSkillShortcuts();
  Record().guildId = 0;
  a_.windows.DeleteWindow(WindowId::Guild);
  GameMsg(static_cast<int>(GameModeMsg::ClearGuildMarks));
  if (!byId) return;
  if (CGameActor* player = a_.Actor(a_.state.Character().accountId)) player->SetGuildId(0);
  Record().castles.clear();
}

void ClientGuild::SetExpelled(const std::vector<state::ExpelledMember>& list) {
  Record().expelledMembers.assign(list.begin(), list.end());
  Refresh();
}

void ClientGuild::AddExpelled(const state::ExpelledMember& e) {
  Record().expelledMembers.push_back(e);
  Refresh();
}

void ClientGuild::SetRelations(const std::vector<state::RelatedGuild>& list) {
  Record().relatedGuilds.assign(list.begin(), list.end());
  Refresh();
}

// Relation changes count only while the guild window holds the relations
// (its information page was asked for).
void ClientGuild::AddRelation(const state::RelatedGuild& g) {
  if (!Record().pageRequested[0]) return;
  Record().relatedGuilds.push_back(g);
  Refresh();
}

void ClientGuild::RemoveRelation(int32_t guildId, int32_t relation) {
  if (Record().pageRequested[0] && Record().RemoveRelation(guildId, relation)) Refresh();
}

void ClientGuild::SetPositionTitles(const std::vector<std::pair<int32_t, std::string>>& titles) {
  for (const auto& [id, title] : titles) Record().SetPositionTitle(id, title);
  Record().UpdateMemberShares();
  Refresh();
}

void ClientGuild::SetPositions(const std::vector<state::GuildPosition>& list) {
  state::GuildRecord& r = Record();
  std::vector<state::GuildPosition> positions = list;
  for (state::GuildPosition& p : positions) p.title = r.TitleOf(p.positionId);
  r.SetPositions(std::move(positions));
  Refresh();
}

// Position changes count only while the position page is held. They rename
// the titles and the position records; the members keep the titles they show
// until their roster or their positions come again.
void ClientGuild::UpdatePositions(const std::vector<state::GuildPosition>& list) {
  state::GuildRecord& r = Record();
  if (!r.pageRequested[2]) return;
  for (const state::GuildPosition& p : list) {
    r.positionTitles[p.positionId] = p.title;
    r.UpdatePosition(p);
  }
  Refresh();
}

void ClientGuild::SetNotice(std::string_view subject, std::string_view body) {
  Record().noticeSubject = subject;
  Record().noticeBody = body;
  Refresh();
}

void ClientGuild::SetCastles(const std::vector<uint8_t>& ids) {
  // An open information tab shows the new list from its next refresh on.
  Record().SetCastles(ids);
}

int32_t ClientGuild::GuildId() { return Record().guildId; }

std::string ClientGuild::CastleName(int32_t castle) {
  return ScriptCastleName(script_, a_.state.m_luaBridge.get(), castle);
}

void ClientGuild::SetCastleOwned(int32_t castle, bool owned) {
  if (owned)
    Record().AddCastle(castle);
  else
    Record().RemoveCastle(castle);
}

void ClientGuild::ShowCastleNotice(std::string_view text) {
  a_.windows.ShowMessageBox(std::string(text), 0, true, true, 0, "메시지", 250, 130, 0);
}

void ClientGuild::SetEmblemVersion(int32_t guildId, int32_t version) {
  a_.state.Emblems().SetEmblemVersion(guildId, version);
}

void ClientGuild::StoreEmblem(int32_t guildId, int32_t version, std::span<const uint8_t> data) {
  StoreEmblemBytes(guildId, version, data, state::EmblemBytes::kAsReceived);
}

void ClientGuild::StoreEmblemBytes(int32_t guildId, int32_t version, std::span<const uint8_t> data,
                                   state::EmblemBytes bytes) {
  a_.state.StoreGuildEmblem(data.data(), data.size(), guildId, version, bytes);
  // The emblems over the guild's actors draw the new picture; a window the
  // manager deleted meanwhile (with the map's windows, say) leaves the list
  // first (compared by address only, never reached).
  if (CGameMode* game = a_.Game()) {
    std::erase_if(game->ops.emblemWindows, [this](UIWindow* window) { return !a_.windows.IsTopLevel(window); });
    game->BroadcastToEmblemWindows(guildId);
  }
  if (guildId == 0 || guildId != Record().guildId) return;
  SetPlayerGuild(guildId, version);
  if (UIWindow* info = a_.windows.GetWindow(WindowId::GuildInfoManage)) info->SendMsg(nullptr, WindowMsg::Refresh);
}

void ClientGuild::EmblemPiece(int kind, int32_t guildId, int32_t version, std::span<const uint8_t> data) {
  state::GuildEmblemCache& emblems = a_.state.Emblems();
  if (!emblems.ReceivePiece(kind, guildId, version, data.data(), data.size())) return;
  const std::vector<uint8_t> whole = emblems.Received();
  StoreEmblemBytes(guildId, version, whole, state::EmblemBytes::kPicture);
}

void RegisterGuild(ClientMapHandlers& map) {
  map.Add<ClientGuild, GuildPort>();
}
