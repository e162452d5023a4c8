#pragma once
// The looks group of the map-server handlers: sprite changes of actors in
// sight and of the player's own look (and of the player's copies), class
// changes and the manner value.
#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class GroundPort;
class LooksPort;
class SessionPort;
struct PlayerClones;

struct LooksContext {
  SessionPort& session;
  ActorsPort& actors;
  LooksPort& looks;
  GroundPort& ground;
  const PlayerClones& clones;
};

void RegisterLooks(MapGroupKit& kit);
