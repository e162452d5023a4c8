#pragma once
// NavigationPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/navigation/NavigationPort.h"

class RecordingNavigationPort : public NavigationPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void StartNavigation(const NavigationRequest& r) override {
    Record("navigation request", r.name, journal::Field("kind", r.kind), journal::Field("options", r.options),
           journal::Field("quiet", r.quiet), journal::Field("x", r.x), journal::Field("y", r.y),
           journal::Field("id", r.id));
  }
  void ClearAirshipMode() override { Record("navigation airship mode cleared"); }
  // Not journalled: it comes before every poll.
  void FollowPlayer() override {}
};
