/*
 * Spells out skill entries and skill owners as the text that the skill list lines carry.
 */
#include "journal/handlers/skills/RecordingSkillListPort.h"

#include <string>

std::string SkillJournalText(const state::SkillEntry& e) {
  std::string s = "#" + std::to_string(e.skillId) + " lv=" + std::to_string(e.level) +
                  " base=" + std::to_string(e.baseLevel) + " sp=" + std::to_string(e.spCost) +
                  " range=" + std::to_string(e.range) + " type=" + std::to_string(e.targetType) +
                  " up=" + std::to_string(e.upgradable);
  if (!e.idName.empty()) s += " name=" + journal::Quoted(e.idName);
  if (e.apCost) s += " ap=" + std::to_string(e.apCost);
  return s;
}

// Appends to the line rather than replacing it. Any owner that is neither homunculus nor mercenary
// reads "player", so a new SkillOwner value would also read "player" until it gets its own branch.
void state::AppendJournal(std::string& line, state::SkillOwner owner) {
  line += owner == state::SkillOwner::Homunculus  ? "homunculus"
          : owner == state::SkillOwner::Mercenary ? "mercenary"
                                                  : "player";
}
