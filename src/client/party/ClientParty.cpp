#include "client/party/ClientParty.h"

#include "client/map/ClientMap.h"

#include "mode/game/GameMode.h"
#include "shell/Mode.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

void ClientParty::GameMsg(int message, intptr_t a, intptr_t b, intptr_t c) {
  if (CMode* game = a_.modes.GetGameMode()) game->SendMsg(message, a, b, c, 0);
}

void ClientParty::RefreshPartyWindow() { a_.state.RefreshPartyWindow(); }

void ClientParty::SetPartyExpSetting(uint32_t setting) { a_.state.Party().expSetting = setting; }

void ClientParty::ShowMemberPoints(uint32_t id, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) {
  if (UIWindow* group = a_.windows.GetWindow(WindowId::MessengerGroup)) {
    group->SendMsg(nullptr, 6, 34, static_cast<intptr_t>(id), hp, maxHp);
    group->SendMsg(nullptr, 6, 158, static_cast<intptr_t>(id), sp, maxSp);
  }
  a_.windows.UpdateMiniPartyWnd(id, hp, maxHp, sp, maxSp);
}

void ClientParty::ShowMemberHp(uint32_t id, int32_t hp, int32_t maxHp) {
  state::PartyMemberDetails& d = a_.state.Party().details[id];
  d.hp = hp;
  d.maxHp = maxHp;
  if (UIWindow* group = a_.windows.GetWindow(WindowId::MessengerGroup))
    group->SendMsg(nullptr, 6, 34, static_cast<intptr_t>(id), hp, maxHp);
  a_.windows.UpdateMiniPartyWnd(id, hp, maxHp, 0, 0);
}

std::optional<std::string> ClientParty::OnlinePartyMember(uint32_t accountId) {
  const MemberInfo member = a_.state.FindPartyMember(accountId);
  if (!member.present || member.offline != 0) return std::nullopt;
  return member.charName;
}

std::optional<std::string> ClientParty::MemberName(uint32_t accountId) {
  const MemberInfo member = a_.state.FindPartyMember(accountId);
  if (!member.present) return std::nullopt;
  return member.charName;
}

uint32_t ClientParty::MemberAccount(std::string_view name) { return a_.state.GetPartyMemberIdByName(name); }

void ClientParty::SetPartyName(std::string_view name) { a_.state.Party().name = std::string(name); }

void ClientParty::ClearParty() {
  a_.state.ClearParty();
  a_.state.Party().details.clear();
}

void ClientParty::AddMember(const PartyMemberEntry& m) {
  MemberInfo record;
  record.accountId = m.accountId;
  record.charId = m.charId;
  record.charName = m.name;
  record.mapName = m.mapName;
  record.state = static_cast<int32_t>(m.role);
  record.offline = m.state;
  a_.state.AddPartyMember(record);
  state::PartyRecord& party = a_.state.Party();
  party.flag = 1;
  state::PartyMemberDetails& d = party.details[m.accountId];
  d.job = m.job;
  d.level = m.level;
}

void ClientParty::RemoveMember(std::string_view name) {
  const uint32_t id = a_.state.GetPartyMemberIdByName(name);
  a_.state.RemovePartyMemberByName(name);
  if (!a_.state.FindPartyMember(id).present) a_.state.Party().details.erase(id);
}

void ClientParty::SetMemberRole(uint32_t accountId, uint32_t role) {
  a_.state.SetPartyMemberState(accountId, static_cast<int32_t>(role));
}

void ClientParty::SetLeader(bool on) { a_.state.Party().leader = on; }

void ClientParty::SetOptions(bool first, bool second) { a_.state.Party().options = {first, second}; }

void ClientParty::SetMemberMark(uint32_t accountId, int x, int y) {
  state::PartyMemberDetails& d = a_.state.Party().details[accountId];
  d.placed = true;
  d.x = x;
  d.y = y;
  GameMsg(static_cast<int>(GameModeMsg::SetPartyMark), static_cast<intptr_t>(accountId), x, y);
}

void ClientParty::RemoveMemberMark(uint32_t accountId) {
  GameMsg(static_cast<int>(GameModeMsg::RemovePartyMark), static_cast<intptr_t>(accountId));
}

void ClientParty::ClearMemberMarks() { GameMsg(static_cast<int>(GameModeMsg::ClearPartyMarks)); }

void ClientParty::ClearMiniPartyList() { a_.state.ClearMiniPartyEntries(); }

void ClientParty::ReloadMiniParty() { a_.state.LoadMiniPartyInfo(); }

void ClientParty::UpdateMemberWindows(uint32_t accountId) {
  a_.windows.RefreshMiniPartyWnd(accountId, 0);
}

void ClientParty::SetMemberValue(uint32_t accountId, uint8_t value) { a_.state.SetPartyMemberValue(accountId, value); }

void ClientParty::SetMemberPair(uint32_t accountId, uint16_t first, uint16_t second) {
  a_.state.SetPartyMemberValues(accountId, first, second);
}

void ClientParty::ShowInvitation(uint32_t inviterAccountId, std::string_view partyName) {
  a_.state.Party().pendingInvitation = {inviterAccountId, std::string(partyName)};
  UIWindow* window = a_.windows.MakeWindow(WindowId::JoinPartyAccept);
  if (!window) {
    // The invitation window is not built yet: the invitation waits in the
    // party record.
    a_.calls.Called("party invitation window", "the party invitation window stands in");
    return;
  }
  const std::string name(partyName);
  window->SendMsg(nullptr, 56, static_cast<intptr_t>(inviterAccountId), reinterpret_cast<intptr_t>(name.c_str()));
}

bool ClientParty::IsMyMercenary(uint32_t id) { return a_.state.IsMyMercenaryId(static_cast<int32_t>(id)); }

void RegisterParty(ClientMapHandlers& map) {
  map.Add<ClientParty, PartyPort>();
}
