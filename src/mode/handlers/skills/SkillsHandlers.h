#pragma once
// The skills group of the map-server handlers: skill failures, the target
// mode of server-granted actions, the target list, the partner of skill 336,
// the results of the skill windows and the monster information window.
#include <cstdint>
#include <string>
#include <utility>

#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class SessionPort;
class SkillsPort;
class TextsPort;
class WindowsPort;

struct SkillsContext {
  WindowsPort& windows;
  TextsPort& texts;
  SessionPort& session;
  ActorsPort& actors;
  SkillsPort& skills;
};

void RegisterSkills(MapGroupKit& kit);
