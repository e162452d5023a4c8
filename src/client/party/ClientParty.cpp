#include "client/party/ClientParty.h"

#include "client/map/ClientMap.h"

#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

void ClientParty::RefreshPartyWindow() { a_.state.RefreshPartyWindow(); }

void ClientParty::SetPartyExpSetting(uint32_t setting) { a_.state.Party().expSetting = setting; }

void ClientParty::ShowMemberPoints(uint32_t id, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) {
  if (UIWindow* group = a_.windows.GetWindow(WindowId::MessengerGroup)) {
    group->SendMsg(nullptr, 6, 34, static_cast<intptr_t>(id), hp, maxHp);
    group->SendMsg(nullptr, 6, 158, static_cast<intptr_t>(id), sp, maxSp);
  }
  a_.windows.UpdateMiniPartyWnd(id, hp, maxHp, sp, maxSp);
}

std::optional<std::string> ClientParty::OnlinePartyMember(uint32_t accountId) {
  const MemberInfo member = a_.state.FindPartyMember(accountId);
  if (!member.present || member.state != 0) return std::nullopt;
  return member.charName;
}

void RegisterParty(ClientMapHandlers& map) {
  map.Add<ClientParty, PartyPort>();
}
