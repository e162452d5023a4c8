#pragma once
// The skill lists as the map-server handlers reach them: the records of the
// player, the homunculus and the mercenary, the player's level bookkeeping,
// the item skill used at once, and the refresh of the skill windows. A skill
// record is written into the journal as "#id lv=.. base=.. sp=.. range=..
// type=.. up=.." with its identifier name and AP cost when set.
#include <cstdint>
#include <string>
#include <string_view>

#include "mode/router/PortCalls.h"
#include "shell/WindowMsg.h"
#include "state/skills/SkillListRecord.h"

std::string SkillJournalText(const state::SkillEntry& entry);

namespace state {
// The journal's texts of a skill record and of an owner (found by the
// journal's lines through the argument's namespace).
inline void AppendJournal(std::string& line, const SkillEntry& entry) { line += SkillJournalText(entry); }
void AppendJournal(std::string& line, SkillOwner owner);
}  // namespace state

class SkillListPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // Empties the homunculus or mercenary list (a list packet replaces it whole).
  virtual void ClearCompanionSkills(state::SkillOwner owner) { Record("skills clear", owner); }
  // The player's skill set notes the skill's level (any owner's id).
  virtual void NoteSkillLevel(const state::SkillEntry& entry) { Record("skill level", entry); }
  // Into the owner's list: the player's tree or extra entry (replaceType: an
  // existing entry also takes the target type), or the companion's list.
  virtual void PutSkill(state::SkillOwner owner, const state::SkillEntry& entry, bool refresh, bool replaceType) {
    Record("skill put", owner, entry, journal::Field{"refresh", refresh}, journal::Field{"retype", replaceType});
  }
  // Message 23 to the owner's skill windows that are open.
  virtual void RefreshSkillWindows(state::SkillOwner owner) { Record("skill windows refreshed", owner); }
  // A tree skill rising from a lower level remembers the old level.
  virtual void NoteLevelRaise(const state::SkillEntry& entry) { Record("skill raise", entry); }
  // A player's skill of a list whose raise is remembered: the level to store
  // (the listed one unless the raise settles it).
  virtual int32_t SettledListLevel(const state::SkillEntry& entry) {
    return AskOr<int32_t>(entry.level, "skill settled level", entry);
  }
  // The player gained skill 336 (its flag stays set).
  virtual void SetPartnerSkillGained() { RecordLine("skill 336", "skill 336 flag set"); }
  // A copy of the skill's record from the list its id belongs to (an empty
  // record when there is none).
  virtual state::SkillEntry CurrentSkill(int32_t skillId) { return Ask<state::SkillEntry>("skill", skillId); }
  // The script's identifier name of a skill and its AP cost at a level.
  virtual std::string SkillIdName(int32_t skillId) { return Ask<std::string>("skill id name", skillId); }
  virtual int32_t LevelApAmount(int32_t skillId, int32_t level) { return Ask<int32_t>("skill ap", skillId, level); }
  // The game mode's pending skill-update flag is cleared.
  virtual void ClearSkillUpdatePending() { RecordLine("skill update pending", "skill update no longer pending"); }
  // The player loses a skill: a tree skill goes back before its last raise,
  // an extra skill leaves the lists; the windows refresh when it changed.
  virtual void DropPlayerSkill(int32_t skillId) { Record("skill drop", skillId); }
  // A skill an item lends: kept in the item-skill list and used at once.
  virtual void PutItemSkill(const state::SkillEntry& entry) { Record("item skill", entry); }
  virtual void UseItemSkill(const state::SkillEntry& entry) { Record("use item skill", entry); }
  // A window message carrying a text (the warp destinations), to an open window.
  virtual void WindowText(int window, WindowMsg message, std::string_view text) {
    Record("window text", window, MsgNumber(message), text);
  }
};
