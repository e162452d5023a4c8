#pragma once
// The guild group of the map-server handlers: the guild and emblem of actors
// in sight, and the guilds' emblem versions.
#include <cstdint>

#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class GuildPort;

struct GuildContext {
  ActorsPort& actors;
  GuildPort& guild;
};

void RegisterGuild(MapGroupKit& kit);
