#pragma once
// Quests as the map-server handlers reach them: the player's quest book, the
// quest scripts that complete a new record, the quest windows and tracker,
// the quest balloon and the minimap's NPC quest marks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/quests/QuestBook.h"

// One NPC's quest mark: the mark kind (9999: none), its colour (the
// minimap's icon number, 0: no icon) and the cell.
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
  // The game mode's quest marks of the map the player is on (emptied at
  // every map entry), which the NPCs show over their heads and the corner
  // minimap draws: the NPC's entry made or replaced; false when the map
  // holds no more NPCs and the mark is dropped.
  virtual bool SetQuestMark(const NpcQuestMarkIcon& mark) = 0;
  // Those marks, in NPC id order.
  virtual std::vector<NpcQuestMarkIcon> QuestMarks() = 0;
  // The minimap window's quest buttons, when the window exists: the marks
  // given (each one message 480) in place of the ones it had.
  virtual void ShowQuestMarks(const std::vector<NpcQuestMarkIcon>& marks) = 0;
};
