#pragma once
// The skill lists in the client: the client state's records of the player,
// the homunculus and the mercenary, its level tables, the skill windows'
// refresh, and the running game mode for the item skill and the pending
// skill update.
#include "client/map/ClientMapAccess.h"
#include "client/skills/SkillScript.h"
#include "mode/handlers/skills/SkillListPort.h"

// Window message 23 (rebuild) to each open window that shows the owner's
// skills: for the player the skill tree (a level plan in progress is dropped),
// the shortcut bar and window 159; for a companion its skill list and the
// shortcut bar. A change of the player's skill points refreshes them too.
void RefreshSkillWindowsOf(ClientMapAccess& access, state::SkillOwner owner);

class ClientSkillLists : public SkillListPort {
 public:
  explicit ClientSkillLists(ClientMapAccess& access) : a_(access) {}
  void ClearCompanionSkills(state::SkillOwner owner) override;
  void PutSkill(state::SkillOwner owner, const state::SkillEntry& entry, bool refresh, bool replaceType) override;
  void RefreshSkillWindows(state::SkillOwner owner) override;
  void NoteLevelRaise(const state::SkillEntry& entry) override;
  int32_t SettledListLevel(const state::SkillEntry& entry) override;
  void SetPartnerSkillGained() override;
  state::SkillEntry CurrentSkill(int32_t skillId) override;
  std::string SkillIdName(int32_t skillId) override;
  int32_t LevelApAmount(int32_t skillId, int32_t level) override;
  void ClearSkillUpdatePending() override;
  void DropPlayerSkill(int32_t skillId) override;
  void PutItemSkill(const state::SkillEntry& entry) override;
  void UseItemSkill(const state::SkillEntry& entry) override;
  void WindowText(int window, WindowMsg message, std::string_view text) override;

 private:
  void FollowUseLevel(const state::SkillEntry& entry);
  SkillScript script_;  // the skill scripts, missing functions reported once
  state::SkillListRecord& Lists();
  ClientMapAccess& a_;
};
