#pragma once
// The guild group of the map-server handlers: the guild and emblem of actors
// in sight, the guilds' emblem versions, and the player's guild record: its
// information, rights, members, positions, relations, expelled members,
// notice and castles, and the results of guild requests.
#include <cstdint>

#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class GuildPort;
class NamesPort;
class SessionPort;
class TextsPort;
class WindowsPort;

struct GuildContext {
  ActorsPort& actors;
  GuildPort& guild;
  WindowsPort& windows;
  TextsPort& texts;
  SessionPort& session;
  NamesPort& names;
};

void RegisterGuild(MapGroupKit& kit);
