#pragma once
// The options the server keeps for the player, as the option handlers store
// them in the client state, and the map-loaded acknowledgement.
#include <cstdint>

#include "mode/router/PortCalls.h"

class OptionsPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // Configuration kind 0 (shown by the equipment window) or 1.
  virtual void SetConfigOption(int kind, int32_t value) { Record("config option", kind, value); }
  virtual void SetPetAutoFeed(bool on) { Record("pet auto feed option", on); }
  virtual void SetHomunCheck(bool on) { Record("homunculus option", on); }
  virtual void SetGraphicOption(bool on) { Record("graphic option", on); }
  // The server has the map-loaded notice: client variable 5 goes back to 0
  // and the held-back sends are let go (their bytes are sent, never dropped).
  virtual void MapLoadedAck() { Record("map loaded acknowledged"); }
};
