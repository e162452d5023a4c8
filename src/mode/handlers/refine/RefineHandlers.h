#pragma once
// The refining group of the map-server handlers: the refining window opened
// (0x0AA0), the materials of an item put in (0x0AA2), the result of a refine
// attempt (0x0188), the grade-enchant window's answer (0x0B5A), and the
// synthesis box opened (0x0A4E) and answered (0x0A50), and the upgrade box
// opened (0x0AB4) and answered (0x0AB7).
#include "mode/handlers/common/MapGroupKit.h"

class EffectsPort;
class ItemsPort;
class RefinePort;
class SessionPort;
class TextsPort;
class WindowsPort;

struct RefineContext {
  RefinePort& refine;
  ItemsPort& items;
  EffectsPort& effects;
  SessionPort& session;
  WindowsPort& windows;
  TextsPort& texts;
};

void RegisterRefine(MapGroupKit& kit);
