#pragma once
// Quests as the map-server handlers reach them: the player's quest book, the
// quest scripts that complete a new record, the quest windows and tracker,
// the quest balloon and the minimap's NPC quest marks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/quests/QuestBook.h"

// One NPC quest mark as the minimap shows it: the two icon numbers (mark kind
// and colour) and the cell.
struct NpcQuestMarkIcon {
  int kind = 0, colour = 0, x = 0, y = 0;
  uint32_t npcId = 0;  // the NPC that shows the mark over its head
};

class QuestPort {
 public:
  virtual ~QuestPort() = default;
  // The player's quests.
  virtual state::QuestBook& Book() = 0;
  // Completes a record the handlers built from the quest scripts and stores
  // it in the book (replacing an earlier one).
  virtual void LoadQuest(uint32_t quest, const state::QuestInfo& info) = 0;
  // The tracker redraws and the quest window rebuilds its ongoing lists.
  virtual void RefreshQuestWindows() = 0;
  // New kill counts: the tracker redraws and the quest window hears of them.
  virtual void RedrawQuestProgress() = 0;
  // The quest announcement balloon with the changed objectives.
  virtual void ShowQuestBalloon(const std::vector<std::string>& lines) = 0;
  // The display name of a map file ("prontera.rsw").
  virtual std::string MapDisplayName(std::string_view rswName) = 0;
  // The name of a job as a quest target names it: the neutral name, never
  // the one of the player's sex.
  virtual std::string TargetJobName(int job) = 0;
  // The minimap's NPC quest marks, the whole list again after every change
  // (each one message 480 to the minimap).
  virtual void ShowQuestMarks(const std::vector<NpcQuestMarkIcon>& marks) = 0;
};
