#include "client/party/ClientParty.h"

#include "client/map/ClientMap.h"

#include "shell/GameModeMsg.h"
#include "shell/Mode.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

// ---- the client state ----

std::optional<std::string> ClientPartyState::OnlinePartyMember(uint32_t accountId) {
  const MemberInfo member = state_.FindPartyMember(accountId);
  if (!member.present || member.offline != 0) return std::nullopt;
  return member.charName;
}

std::optional<std::string> ClientPartyState::MemberName(uint32_t accountId) {
  const MemberInfo member = state_.FindPartyMember(accountId);
  if (!member.present) return std::nullopt;
  return member.charName;
}

uint32_t ClientPartyState::MemberAccount(std::string_view name) { return state_.GetPartyMemberIdByName(name); }

void ClientPartyState::RefreshPartyWindow() { state_.RefreshPartyWindow(); }

void ClientPartyState::SetPartyExpSetting(uint32_t setting) { state_.Party().expSetting = setting; }

void ClientPartyState::ShowMemberHp(uint32_t id, int32_t hp, int32_t maxHp) {
  state::PartyMemberDetails& d = state_.Party().details[id];
  d.hp = hp;
  d.maxHp = maxHp;
}

void ClientPartyState::SetPartyName(std::string_view name) { state_.Party().name = std::string(name); }

void ClientPartyState::ClearParty() {
  state_.ClearParty();
  state_.Party().details.clear();
}

void ClientPartyState::AddMember(const PartyMemberEntry& m) {
  MemberInfo record;
  record.accountId = m.accountId;
  record.charId = m.charId;
  record.charName = m.name;
  record.mapName = m.mapName;
  record.state = static_cast<int32_t>(m.role);
  record.offline = m.state;
  record.job = m.job;
  record.level = m.level;
  state_.AddPartyMember(record);
  state_.Party().flag = 1;
}

void ClientPartyState::RemoveMember(std::string_view name) {
  const uint32_t id = state_.GetPartyMemberIdByName(name);
  state_.RemovePartyMemberByName(name);
  if (!state_.FindPartyMember(id).present) state_.Party().details.erase(id);
}

void ClientPartyState::SetMemberRole(uint32_t accountId, uint32_t role) {
  state_.SetPartyMemberState(accountId, static_cast<int32_t>(role));
}

void ClientPartyState::SetLeader(bool on) { state_.Party().leader = on; }

void ClientPartyState::SetRefuseInvitations(bool on) { state_.Party().refuseInvitations = on; }

void ClientPartyState::SetOptions(bool first, bool second) { state_.Party().options = {first, second}; }

void ClientPartyState::SetMemberMark(uint32_t accountId, int x, int y) {
  state::PartyMemberDetails& d = state_.Party().details[accountId];
  d.placed = true;
  d.x = x;
  d.y = y;
}

void ClientPartyState::ClearMiniPartyList() { state_.ClearMiniPartyEntries(); }

void ClientPartyState::ReloadMiniParty() { state_.LoadMiniPartyInfo(); }

void ClientPartyState::SetMemberValue(uint32_t accountId, uint8_t value) { state_.SetPartyMemberValue(accountId, value); }

void ClientPartyState::SetMemberPair(uint32_t accountId, uint16_t first, uint16_t second) {
  state_.SetPartyMemberValues(accountId, first, second);
}

void ClientPartyState::ShowInvitation(uint32_t inviterAccountId, std::string_view partyName) {
  state_.Party().pendingInvitation = {inviterAccountId, std::string(partyName)};
}

bool ClientPartyState::IsMyMercenary(uint32_t id) { return state_.IsMyMercenaryId(static_cast<int32_t>(id)); }

// ---- the windows and the game mode ----

ClientParty::ClientParty(ClientMapAccess& access) : ClientPartyState(access.state), a_(access) {}

void ClientParty::GameMsg(int message, intptr_t a, intptr_t b, intptr_t c) {
  if (CMode* game = a_.modes.GetGameMode()) game->SendMsg(message, a, b, c, 0);
}

void ClientParty::ShowMemberPoints(uint32_t id, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) {
  if (UIWindow* group = a_.windows.GetWindow(WindowId::MessengerGroup)) {
    group->SendMsg(nullptr, WindowMsg::Command, 34, static_cast<intptr_t>(id), hp, maxHp);
    group->SendMsg(nullptr, WindowMsg::Command, 158, static_cast<intptr_t>(id), sp, maxSp);
  }
  a_.windows.UpdateMiniPartyWnd(id, hp, maxHp, sp, maxSp);
}

void ClientParty::ShowMemberHp(uint32_t id, int32_t hp, int32_t maxHp) {
  ClientPartyState::ShowMemberHp(id, hp, maxHp);
  if (UIWindow* group = a_.windows.GetWindow(WindowId::MessengerGroup))
    group->SendMsg(nullptr, WindowMsg::Command, 34, static_cast<intptr_t>(id), hp, maxHp);
  a_.windows.UpdateMiniPartyWndButton(id, hp, maxHp);
}

void ClientParty::SetMemberMark(uint32_t accountId, int x, int y) {
  ClientPartyState::SetMemberMark(accountId, x, y);
  GameMsg(static_cast<int>(GameModeMsg::SetPartyMark), static_cast<intptr_t>(accountId), x, y);
}

void ClientParty::RemoveMemberMark(uint32_t accountId) {
  GameMsg(static_cast<int>(GameModeMsg::RemovePartyMark), static_cast<intptr_t>(accountId));
}

void ClientParty::ClearMemberMarks() { GameMsg(static_cast<int>(GameModeMsg::ClearPartyMarks)); }

void ClientParty::UpdateMemberWindows(uint32_t accountId) { a_.windows.RefreshMiniPartyWnd(accountId, 0); }

void ClientParty::ShowInvitation(uint32_t inviterAccountId, std::string_view partyName) {
  std::string name(partyName);
  a_.state.m_mannerFilter.FilterText(name);  // a forbidden word in the name is masked
  ClientPartyState::ShowInvitation(inviterAccountId, name);
  UIWindow* window = a_.windows.MakeWindow(WindowId::JoinPartyAccept);
  if (!window) return;  // no window manager: the invitation waits in the party record
  window->SendMsg(nullptr, WindowMsg::ShowRequest, static_cast<intptr_t>(inviterAccountId),
                  reinterpret_cast<intptr_t>(name.c_str()));
}

void RegisterParty(ClientMapHandlers& map) {
  map.Add<ClientParty, PartyPort>();
}
