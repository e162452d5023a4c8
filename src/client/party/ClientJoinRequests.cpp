#include "client/party/ClientJoinRequests.h"

#include "client/map/ClientMap.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/party/UIRequestJoinPartyWnd.h"

void ClientJoinRequests::OnJoinRequest(const state::JoinRequest& request) {
  party::OnJoinRequest(a_.windows, a_.state.Party().joinRequests, request);
}

void RegisterJoinRequests(ClientMapHandlers& map) { map.Add<ClientJoinRequests, JoinRequestPort>(); }
