#pragma once
// The options the server keeps for the player, as the option handlers store
// them in the client state, and the map-loaded acknowledgement.
#include <cstdint>

class OptionsPort {
 public:
  virtual ~OptionsPort() = default;
  // Configuration kind 0 (whether others may see the equipment: the
  // equipment window's show box) or 1 (the call setting: 1 refuses calls).
  virtual void SetConfigOption(int kind, int32_t value) = 0;
  virtual void SetPetAutoFeed(bool on) = 0;
  virtual void SetHomunCheck(bool on) = 0;
  // Graphic option 1: the mail reception setting (mail from every player).
  virtual void SetGraphicOption(bool on) = 0;
  // The server has the map-loaded notice: client variable 5 goes back to 0.
  virtual void MapLoadedAck() = 0;
};
