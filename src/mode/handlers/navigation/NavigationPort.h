#pragma once
// The navigation service as the map-server handlers reach it: a request the
// server starts (0x08E2) and the airship state (0x096B).
#include <cstdint>
#include <string>

#include "mode/router/PortCalls.h"

// A navigation request as the server sends it.
struct NavigationRequest {
  std::string name;
  int kind = 0;
  uint8_t options = 0;  // bit 0: transport services, bit 1: scrolls, bit 2: airships
  uint8_t quiet = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t id = 0;
};

class NavigationPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  virtual void StartNavigation(const NavigationRequest& r) {
    Record("navigation request", r.name, journal::Field("kind", r.kind), journal::Field("options", r.options),
           journal::Field("quiet", r.quiet), journal::Field("x", r.x), journal::Field("y", r.y),
           journal::Field("id", r.id));
  }
  // The airship mode goes back to 0 (the state byte was neither 1 nor 2).
  virtual void ClearAirshipMode() { Record("navigation airship mode cleared"); }
  // Before each poll's packets: the guidance follows the player's map and
  // cell (a new map starts the next leg, a walk may arrive). Not journalled.
  virtual void FollowPlayer() {}
};
