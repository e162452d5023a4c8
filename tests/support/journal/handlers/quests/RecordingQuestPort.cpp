/*
 * Puts a quest's number, state, end time and hunting targets on one line, leaving out the parts
 * that are not set.
 */
#include "journal/handlers/quests/RecordingQuestPort.h"

#include <string>

std::string QuestJournalText(uint32_t quest, const state::QuestInfo& info) {
  // Only the low byte of the state is shown, so 0x0101 gives "active=1".
  std::string text = std::to_string(quest) + " active=" + std::to_string(info.state & 0xFF);
  // Midnight in a year up to 1970 counts as no end time. Numbers are not padded: five past nine is
  // written "9:5".
  if (info.endHour || info.endMinute || info.endYear > 1970)
    text += " end=" + std::to_string(info.endYear) + "-" + std::to_string(info.endMonth) + "-" +
            std::to_string(info.endDay) + " " + std::to_string(info.endHour) + ":" + std::to_string(info.endMinute);
  // huntCount must not exceed the number of slots in targets; zero writes no target.
  for (int i = 0; i < info.huntCount; ++i) {
    const state::QuestTarget& t = info.targets[static_cast<size_t>(i)];
    text += " target(key=" + std::to_string(t.key) + " mob=" + std::to_string(t.mobId) + " " + journal::Quoted(t.name) +
            " " + std::to_string(t.current) + "/" + std::to_string(t.goal) + ")";
  }
  return text;
}
