#pragma once
// The quests group of the map-server handlers: the quest list at map entry,
// quests added, removed and (de)activated, the kill counts of their hunting
// objectives, and the minimap's NPC quest marks.
#include "mode/handlers/common/MapGroupKit.h"

class QuestPort;
class TextsPort;
class WindowsPort;

struct QuestsContext {
  HandlerLog& log;
  QuestPort& quests;
  TextsPort& texts;
  WindowsPort& windows;
};

void RegisterQuests(MapGroupKit& kit);
