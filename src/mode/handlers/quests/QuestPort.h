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
  // One of the minimap's NPC quest marks (message 480 with a colour).
  virtual void ShowQuestMark(int kind, int colour, int x, int y) {
    RecordLine("quest mark", "quest mark " + std::to_string(kind) + " colour " + std::to_string(colour) + " at (" +
                                 std::to_string(x) + "," + std::to_string(y) + ")");
  }

 private:
  state::QuestBook book_;
};
