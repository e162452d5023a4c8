#pragma once
// The item-offer group of the map-server handlers: the lists of items to
// repair (0x01FC, 0x0B65) and to refine with the weapon-refine skill (0x0221),
// and the results of repairing (0x01FE), weapon refining (0x0223) and
// producing (0x018F). The make list (0x018D) stays with the skills group.
#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class EffectsPort;
class OffersPort;
class SessionPort;
class TextsPort;
class WindowsPort;

struct OfferContext {
  OffersPort& offers;
  WindowsPort& windows;
  TextsPort& texts;
  EffectsPort& effects;
  ActorsPort& actors;
  SessionPort& session;
};

void RegisterOffers(MapGroupKit& kit);
