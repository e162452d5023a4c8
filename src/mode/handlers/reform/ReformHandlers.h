#pragma once
// The item-reform group of the map-server handlers: the reform window opened
// for a reform item (0x0B8F) and the answer to a reform (0x0B92).
#include "mode/handlers/common/MapGroupKit.h"

class EffectsPort;
class ReformPort;
class SessionPort;
class TextsPort;
class WindowsPort;

struct ReformContext {
  ReformPort& reform;
  EffectsPort& effects;
  SessionPort& session;
  WindowsPort& windows;
  TextsPort& texts;
};

void RegisterReform(MapGroupKit& kit);
