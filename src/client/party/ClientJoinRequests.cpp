#include "client/party/ClientJoinRequests.h"

#include "client/map/ClientMap.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/party/UIRequestJoinPartyWnd.h"

void ClientJoinRequests::OnJoinRequest(const state::JoinRequest& request) {
  party::OnJoinRequest(a_.windows, queue_, request);
}

void RegisterJoinRequests(ClientMapHandlers& map) { map.Add<ClientJoinRequests, JoinRequestPort>(); }
