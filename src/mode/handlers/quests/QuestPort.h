#pragma once
// Quests as the map-server handlers reach them: the quest list and the
// minimap's NPC quest marks.
#include <cstdint>
#include <string>

#include "mode/router/PortCalls.h"

class QuestPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  virtual void SetQuestActive(uint32_t quest, int active) {
    RecordLine("quest active", "quest " + std::to_string(quest) + " active " + std::to_string(active));
  }
  // One of the minimap's NPC quest marks (message 480 with a colour).
  virtual void ShowQuestMark(int kind, int colour, int x, int y) {
    RecordLine("quest mark", "quest mark " + std::to_string(kind) + " colour " + std::to_string(colour) + " at (" +
                                 std::to_string(x) + "," + std::to_string(y) + ")");
  }
};
