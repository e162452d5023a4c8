#pragma once
// Requests of other players to join the party, as the map-server handlers
// reach them: the request window and its queue.
#include <string_view>

#include "mode/router/PortCalls.h"
#include "state/party/JoinRequests.h"

class JoinRequestPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  virtual void OnJoinRequest(const state::JoinRequest& request) {
    Record("join request", request.requesterA, request.requesterB, std::string_view(request.name), request.level,
           request.job);
  }
};
