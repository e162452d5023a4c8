#pragma once
// Join requests in the running client: the requests waiting for an answer
// and the requesters ignored for the run (the client state's party record
// keeps them), shown one at a time in the request window.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/party/JoinRequestPort.h"

class ClientMapHandlers;

class ClientJoinRequests : public JoinRequestPort {
 public:
  explicit ClientJoinRequests(ClientMapAccess& access) : a_(access) {}
  void OnJoinRequest(const state::JoinRequest& request) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterJoinRequests(ClientMapHandlers& map);
