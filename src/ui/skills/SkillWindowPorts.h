#pragma once
// What the skill windows read and ask outside the window system: the
// player's skill-tree pages and extra skills, the skill points, the chosen
// use levels, the skill tree's two switches (list layout, descriptions), the
// job's tab names from the script, and the game mode for drags and use. The
// composition root hands one to the window classes; tests hand in their own.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "script/ItemInstance.h"
#include "state/skills/SkillListRecord.h"
#include "ui/core/WindowContext.h"

namespace ui {

// The player's figure in the skill tree's picture: the body's and the head's
// act and spr names (a layer with an empty name is left out), their palettes
// (empty: the sprite's own colours) and the offset of a Doram job's figure.
struct SkillTreeFigure {
  std::string bodyAct, bodySpr, headAct, headSpr;
  std::string bodyPalette, headPalette;
  int32_t offsetX = 0, offsetY = 0;
};

class SkillTreeData : public WindowPort {
 public:
  // The tree pages (0-3) and the skills outside them.
  virtual std::vector<state::SkillEntry> TreePage(int page) = 0;
  virtual std::vector<state::SkillEntry> Extra() = 0;
  // A companion's skills (the homunculus or the mercenary).
  virtual std::vector<state::SkillEntry> CompanionSkills(state::SkillOwner owner) = 0;
  virtual int32_t SkillPoints() = 0;
  virtual int32_t CompanionSkillPoints(state::SkillOwner owner) = 0;
  // The level a companion's skill is used at (0 none; ids outside the
  // companion's range have none and take none).
  virtual int32_t CompanionUseLevel(state::SkillOwner owner, int32_t skillId) = 0;
  virtual void SetCompanionUseLevel(state::SkillOwner owner, int32_t skillId, int32_t level) = 0;
  // The level a skill is used at (0: none chosen).
  virtual int32_t SelectedLevel(int32_t skillId) = 0;
  virtual void SetSelectedLevel(int32_t skillId, int32_t level) = 0;
  // The skill tree's switches; they outlast the window.
  virtual bool ListLayout() = 0;
  virtual void SetListLayout(bool on) = 0;
  virtual bool DescriptionOn() = 0;
  virtual void SetDescriptionOn(bool on) = 0;
  // Changes to the extra list and how many of them its tab has shown.
  virtual std::pair<int32_t, int32_t> ExtraCounters() = 0;
  virtual void MarkExtraSeen() = 0;
  // The player's displayed job mapped to its base job.
  virtual int32_t BaseJob() = 0;
  // The four tab names of a job tab key; empty when the script has none.
  // The texts are copies, taken when the script answers.
  virtual std::vector<std::string> TabNames(int32_t key) = 0;
  virtual std::string SkillName(int32_t skillId) = 0;
  // A skill's description for the player's job (the flag asks for the short
  // form of the skill tree's hover); none when the script has none. A copy,
  // taken when the script answers.
  virtual std::optional<std::string> SkillDescription(int32_t skillId, bool hover) = 0;
  // The script's identifier name of a skill (its icon's name).
  virtual std::string SkillIdName(int32_t skillId) = 0;
  virtual bool IsLevelUseSkill(int32_t skillId) = 0;
  virtual bool IsPercentSpSkill(int32_t skillId) = 0;
  // The SP a skill costs at a level (the record's own cost by default).
  virtual int32_t LevelSpAmount(const state::SkillEntry& skill, int32_t level) = 0;
  // The AP a skill costs at a level (0 when the script has no answer).
  virtual int32_t LevelApAmount(const state::SkillEntry& skill, int32_t level) = 0;
  virtual bool ReplayPlaying() = 0;
  // The player's figure as the tree layout pictures it.
  virtual SkillTreeFigure PlayerFigure() = 0;
  // The game mode takes the skill onto the pointer (for the shortcut bar).
  virtual void BeginDrag(const state::SkillEntry& skill, int32_t level) = 0;
  // The game mode uses the skill at a level.
  virtual void UseSkill(const state::SkillEntry& skill, int32_t level) = 0;
  // The client variables of the tutorial logic (4 and 5 read, 7 set by the arrows).
  virtual int32_t InstantVar(int index) = 0;
  virtual void SetInstantVar(int index, int32_t value) = 0;
  virtual void SendPendingRequest() = 0;
  // For the list-pick windows: an inventory item by its index (an empty
  // record when the inventory has none) and the player's base level.
  virtual ITEM_INSTANCE InventoryItem(int32_t index) = 0;
  virtual int32_t BaseLevel() = 0;
  // The card whose use asked for the card-insertion list (its inventory index).
  virtual int32_t CardInsertSource() = 0;

  // The new-skill highlight both companion lists share: on for a second
  // after the number of listed skills changed.
  struct Highlight {
    bool on = false;
    bool everSet = false;
    uint32_t since = 0;
    size_t listedLast = 0;
    int32_t raisedLast = 0;
  } highlight;
};

}  // namespace ui
