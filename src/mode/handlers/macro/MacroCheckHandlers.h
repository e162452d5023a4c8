#pragma once
// The macro-check group of the map-server handlers: the check's picture in
// pieces (0x0A58, 0x0A59), its rounds (0x0A5B) and result (0x0A5D); the
// captcha preview (0x0A6A, 0x0A6B); the registration's answers (0x0A53,
// 0x0A55); and the reporter's candidates (0x0A6D).
#include "mode/handlers/common/MapGroupKit.h"

class GamePort;
class MacroCheckPort;
class TextsPort;
class WindowsPort;

struct MacroCheckContext {
  MacroCheckPort& macro;
  WindowsPort& windows;
  TextsPort& texts;
  GamePort& game;
  MapServerLink& link;
};

void RegisterMacroChecks(MapGroupKit& kit);
