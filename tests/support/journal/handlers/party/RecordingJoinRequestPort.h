#pragma once
// JoinRequestPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/party/JoinRequestPort.h"

class RecordingJoinRequestPort : public JoinRequestPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void OnJoinRequest(const state::JoinRequest& request) override {
    Record("join request", request.requesterA, request.requesterB, std::string_view(request.name), request.level,
           request.job);
  }
};
