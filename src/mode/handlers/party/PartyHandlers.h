#pragma once
// The party group of the map-server handlers: the party's experience
// setting and the hit and spell points of characters and party members.
#include <cstdint>

#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class CompanionsPort;
class PartyPort;
class TextsPort;
class WindowsPort;

struct PartyContext {
  WindowsPort& windows;
  TextsPort& texts;
  ActorsPort& actors;
  PartyPort& party;
  CompanionsPort& companions;
};

void RegisterParty(MapGroupKit& kit);
