#pragma once
// Quests and achievements: the player's quest book and the progress of each
// achievement as the map server reports it.
#include <cstdint>
#include <map>

#include "state/quests/QuestBook.h"

// The progress of one achievement as the map server reports it.
struct ACHIEVEMENT_PROGRESS {
  uint8_t present = 0;     // 1 for every stored record
  uint8_t completed = 0;
  int32_t values[10] = {};
  int32_t completionTime = 0;  // seconds since 1970
  uint8_t rewardReceived = 0;
  uint16_t year = 0;
  uint16_t month = 0;
  uint16_t day = 0;
};

namespace state {

struct QuestsRecord {
  QuestBook book;
  std::map<int32_t, ACHIEVEMENT_PROGRESS> achievements;
  std::map<int32_t, ACHIEVEMENT_PROGRESS> listEntries;  // records of a list control, by key
};

}  // namespace state
