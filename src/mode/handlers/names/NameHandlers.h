#pragma once
// The names group of the map-server handlers: the answers to the client's name
// requests — a character number's name (0x0194, 0x0AF7) and the texts of an
// actor's name card (0x0195, 0x0ADF, 0x0A30) and its clan text (0x0AFD).
#include "mode/handlers/common/MapGroupKit.h"

class NamesPort;
class GuildPort;
class TextsPort;
class SessionPort;

struct NamesContext {
  NamesPort& names;
  GuildPort& guild;
  TextsPort& texts;
  SessionPort& session;
};

void RegisterNameAnswers(MapGroupKit& kit);
