#pragma once
// The effects group of the map-server handlers: effects by id and kind on
// actors, counters, auras, recoveries shown over the player, effect notices
// with coloured numbers, effects removed, orb, coin and shield counts, the
// warning areas of skills, cancelled casts, devotion links and motion delays.
#include <cstdint>

#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class EffectsPort;
class SessionPort;
class SkillsPort;
class StatusPort;

struct EffectsContext {
  HandlerLog& log;
  SessionPort& session;
  ActorsPort& actors;
  EffectsPort& effects;
  StatusPort& status;
  SkillsPort& skills;
};

void RegisterEffects(MapGroupKit& kit);
// An effect on an actor, with a coloured number for some ids.
void ShowEffectNotice(EffectsContext& c, uint32_t id, uint32_t effect, int64_t amount);
