#pragma once
// The actors group of the map-server handlers: every appear, stand and walk
// version (read into one ActorSighting and shown by one procedure), walks,
// actions, turns, places, emotions, names, body and effect states, vending
// signs, fonts, progress bars, resurrection, actors leaving sight and their
// removals, player figures, stops, talk balloons, speech, the pair lock, the
// monsters' hit-point gauges and other actors' health bars, the player's
// attack target and range, group values and the marked names.
#include "mode/handlers/common/MapGroupKit.h"
#include "mode/handlers/common/StatusChanges.h"

class ActorsPort;
class CompanionsPort;
class EffectsPort;
class GamePort;
class GroundPort;
class ItemsPort;
class NpcPort;
class NamesPort;
class PartyPort;
class SessionPort;
class ShopPort;
class TextsPort;
class WindowsPort;

struct ActorsContext {
  HandlerLog& log;
  WindowsPort& windows;
  TextsPort& texts;
  SessionPort& session;
  GamePort& game;
  ActorsPort& actors;
  GroundPort& ground;
  EffectsPort& effects;
  NamesPort& names;
  PartyPort& party;
  ShopPort& shops;
  CompanionsPort& companions;
  ItemsPort& items;
  NpcPort& npc;
  // The player's own body and health states become status changes.
  StatusChangePorts changes;
};

void RegisterActors(MapGroupKit& kit);
