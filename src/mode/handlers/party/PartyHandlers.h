#pragma once
// The party group of the map-server handlers: the member list and single
// members, leaving, the leader, invitations and their answers, the members'
// positions and hit points, the experience setting, the party options and the
// items members obtain.
#include <cstdint>

#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class CompanionsPort;
class ItemsPort;
class PartyPort;
class SessionPort;
class TextsPort;
class WindowsPort;

struct PartyContext {
  WindowsPort& windows;
  TextsPort& texts;
  ActorsPort& actors;
  PartyPort& party;
  CompanionsPort& companions;
  SessionPort& session;
  ItemsPort& items;
};

void RegisterParty(MapGroupKit& kit);
