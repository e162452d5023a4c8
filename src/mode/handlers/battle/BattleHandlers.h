#pragma once
// The battle group of the map-server handlers: the PvP rank of an actor (the
// player's own rank with its notices, sound and first-rank time; the rank
// number over ranked actors) and the battleground's team scores.
#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class BattlePort;
class ChatPort;
class CompanionsPort;
class MediaPort;
class SessionPort;
class TextsPort;
class WindowsPort;

struct BattleContext {
  WindowsPort& windows;
  TextsPort& texts;
  SessionPort& session;
  ActorsPort& actors;
  MediaPort& media;
  ChatPort& chat;
  CompanionsPort& companions;
  BattlePort& battle;
};

void RegisterBattle(MapGroupKit& kit);
