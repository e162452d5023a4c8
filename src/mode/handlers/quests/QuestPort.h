#pragma once
// Quests as the map-server handlers reach them: the player's quest book, the
// quest scripts that complete a new record, the quest windows and tracker,
// the quest balloon and the minimap's NPC quest marks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mode/router/PortCalls.h"
#include "state/quests/QuestBook.h"

// One NPC quest mark as the minimap shows it: the two icon numbers (mark kind
// and colour) and the cell.
struct NpcQuestMarkIcon {
  int kind = 0, colour = 0, x = 0, y = 0;
};

// The journal's text of a quest record: "quest 7 active=1 end=2020-05-01 10:30 targets=[...]".
std::string QuestJournalText(uint32_t quest, const state::QuestInfo& info);

class QuestPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The player's quests (the port's own book when nothing else keeps it).
  virtual state::QuestBook& Book() {
    if (state::QuestBook* kept = Ask<state::QuestBook*>("quest book")) return *kept;
    return book_;
  }
  // Completes a record the handlers built from the quest scripts and stores
  // it in the book (replacing an earlier one).
  virtual void LoadQuest(uint32_t quest, const state::QuestInfo& info) {
    RecordLine("quest loaded", "quest loaded " + QuestJournalText(quest, info));
    Book().Store(quest, info);
  }
  // The tracker redraws and the quest window rebuilds its ongoing lists.
  virtual void RefreshQuestWindows() { RecordLine("quest windows", "quest windows refreshed"); }
  // New kill counts: the tracker redraws and the quest window hears of them.
  virtual void RedrawQuestProgress() { RecordLine("quest progress", "quest progress redrawn"); }
  // The quest announcement balloon with the changed objectives.
  virtual void ShowQuestBalloon(const std::vector<std::string>& lines) {
    std::string line = "quest balloon";
    for (const std::string& l : lines) line += " " + journal::Quoted(l);
    RecordLine("quest balloon", line);
  }
  // The display name of a map file ("prontera.rsw").
  virtual std::string MapDisplayName(std::string_view rswName) {
    return AskOr<std::string>(std::string(rswName), "map display name", rswName);
  }
  // The minimap's NPC quest marks, the whole list again after every change
  // (each one message 480 to the minimap).
  virtual void ShowQuestMarks(const std::vector<NpcQuestMarkIcon>& marks) {
    for (const NpcQuestMarkIcon& m : marks)
      RecordLine("quest mark", "quest mark " + std::to_string(m.kind) + " colour " + std::to_string(m.colour) +
                                   " at (" + std::to_string(m.x) + "," + std::to_string(m.y) + ")");
  }

 private:
  state::QuestBook book_;
};
