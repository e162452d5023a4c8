#pragma once
// The navigation service as the map-server handlers reach it: a request the
// server starts (0x08E2) and the airship state (0x096B).
#include <cstdint>
#include <string>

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

class NavigationPort {
 public:
  virtual ~NavigationPort() = default;

  virtual void StartNavigation(const NavigationRequest& r) = 0;
  // The airship mode goes back to 0 (the state byte was neither 1 nor 2).
  virtual void ClearAirshipMode() = 0;
  // Before each poll's packets: the guidance follows the player's map and
  // cell (a new map starts the next leg, a walk may arrive).
  virtual void FollowPlayer() = 0;
};
