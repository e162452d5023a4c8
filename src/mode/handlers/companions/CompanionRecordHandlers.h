/*
 * Offers one registration function and the bundle of ports its handlers work through. The bundle
 * holds references only, so the ports must outlive it.
 */
#pragma once
// The pet's, homunculus's and mercenary's packets of the companions group.
#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class CompanionsPort;
class GamePort;
class ItemsPort;
class SessionPort;
class StatusPort;
class TextsPort;
class WindowsPort;

struct CompanionRecordsContext {
  ActorsPort& actors;
  CompanionsPort& companions;
  WindowsPort& windows;
  TextsPort& texts;
  GamePort& game;
  ItemsPort& items;
  SessionPort& session;
  StatusPort& status;
};

void AddCompanionRecordHandlers(MapGroupKit& kit, CompanionRecordsContext& c);
