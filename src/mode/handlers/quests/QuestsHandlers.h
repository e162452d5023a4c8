#pragma once
// The quests group of the map-server handlers: the quest list at map entry,
// quests added, removed and (de)activated, the kill counts of their hunting
// objectives, and the minimap's NPC quest marks.
#include <cstdint>
#include <cstddef>
#include <map>

#include "mode/handlers/common/MapGroupKit.h"

class QuestPort;
class TextsPort;
class WindowsPort;

struct QuestMark {
  int16_t x = 0, y = 0;
  uint16_t kind = 0, colour = 0;
};

struct QuestsState {
  static constexpr size_t kMaxMarks = 4096;
  // The NPCs' quest marks by NPC id.
  std::map<uint32_t, QuestMark> marks;
};

struct QuestsContext {
  HandlerLog& log;
  QuestPort& quests;
  TextsPort& texts;
  WindowsPort& windows;
  QuestsState state;
};

void RegisterQuests(MapGroupKit& kit);
