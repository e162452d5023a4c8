#pragma once
// The ground group of the map-server handlers: ground items coming into sight
// and leaving the ground, ground units (skill units, graffiti, the kind-294
// copies of the player) and their removal, traps becoming visible.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class GamePort;
class GroundPort;
class SessionPort;
struct PlayerClones;

struct GroundState {
  static constexpr size_t kMaxVisibleUnits = 4096;
  // Ground units that came into view visible (the oldest first).
  std::vector<uint32_t> visibleUnits;
};

struct GroundContext {
  HandlerLog& log;
  SessionPort& session;
  GamePort& game;
  ActorsPort& actors;
  GroundPort& ground;
  PlayerClones& clones;
  GroundState state;
};

void RegisterGround(MapGroupKit& kit);
// A ground unit of kind 294: a copy of the player for the player's own, else
// an ordinary ground unit.
void PlaceUnit294(GroundContext& c, uint32_t unitId, uint32_t creator, int16_t x, int16_t y);
