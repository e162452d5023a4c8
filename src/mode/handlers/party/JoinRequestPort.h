#pragma once
// Requests of other players to join the party, as the map-server handlers
// reach them: the request window and its queue.
#include <string_view>

#include "state/party/JoinRequests.h"

class JoinRequestPort {
 public:
  virtual ~JoinRequestPort() = default;
  virtual void OnJoinRequest(const state::JoinRequest& request) = 0;
};
