#pragma once
// The skill lists as the map-server handlers reach them: the records of the
// player, the homunculus and the mercenary, the player's level bookkeeping,
// the item skill used at once, and the refresh of the skill windows.
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/WindowMsg.h"
#include "state/skills/SkillListRecord.h"

class SkillListPort {
 public:
  virtual ~SkillListPort() = default;

  // Empties the homunculus or mercenary list (a list packet replaces it whole).
  virtual void ClearCompanionSkills(state::SkillOwner owner) = 0;
  // Into the owner's list: the player's tree or extra entry (replaceType: an
  // existing entry also takes the target type), or the companion's list.
  virtual void PutSkill(state::SkillOwner owner, const state::SkillEntry& entry, bool refresh, bool replaceType) = 0;
  // Message 23 to the owner's skill windows that are open.
  virtual void RefreshSkillWindows(state::SkillOwner owner) = 0;
  // A tree skill rising from a lower level remembers the old level.
  virtual void NoteLevelRaise(const state::SkillEntry& entry) = 0;
  // A player's skill of a list whose raise is remembered: the level to store
  // (the listed one unless the raise settles it).
  virtual int32_t SettledListLevel(const state::SkillEntry& entry) = 0;
  // The player gained skill 336 (its flag stays set).
  virtual void SetPartnerSkillGained() = 0;
  // A copy of the skill's record from the list its id belongs to (an empty
  // record when there is none).
  virtual state::SkillEntry CurrentSkill(int32_t skillId) = 0;
  // The script's identifier name of a skill and its AP cost at a level.
  virtual std::string SkillIdName(int32_t skillId) = 0;
  virtual int32_t LevelApAmount(int32_t skillId, int32_t level) = 0;
  // The game mode's pending skill-update flag is cleared.
  virtual void ClearSkillUpdatePending() = 0;
  // The player loses a skill: a tree skill goes back before its last raise,
  // an extra skill leaves the lists; the windows refresh when it changed.
  virtual void DropPlayerSkill(int32_t skillId) = 0;
  // A skill an item lends: kept in the item-skill list and used at once.
  virtual void PutItemSkill(const state::SkillEntry& entry) = 0;
  virtual void UseItemSkill(const state::SkillEntry& entry) = 0;
  // A window message carrying a text (the warp destinations), to an open window.
  virtual void WindowText(int window, WindowMsg message, std::string_view text) = 0;
};
