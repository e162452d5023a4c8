#pragma once
// The player's skills: the skill tables and lists, the skill levels, the
// running delays, and the shortcut bars that hold skills and items.
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "state/jobs/SkillLists.h"
#include "state/skills/SkillListRecord.h"
#include "state/skills/Cooltimer.h"

constexpr size_t kShortcutSlotCount = 36;  // 4 pages of 9

constexpr size_t kQuickSlotCount = 2;

// One slot of a shortcut bar: kind 0 an item (by item id), any other a skill
// (by skill id, with the level it is used at); id 0 is an empty slot.
struct ShortcutSlot {
  uint8_t kind = 0;
  int32_t id = 0;
  uint16_t value = 0;
  bool operator==(const ShortcutSlot&) const = default;
};

// Page offsets and flags of the two shortcut bars.
struct ShortcutBarState {
  int32_t pageOffset = 0;
  uint8_t flags[14] = {};
};

// Where a window drew a skill icon in its last drawing: the skill, the slot's
// display position and the icon's place in the window.
struct ShortcutIconPos {
  int32_t skillId = 0;
  int32_t position = 0;
  int32_t x = 0;
  int32_t y = 0;
};

// A skill's running delay: the skill is usable again at endTime (ms clock).
// Ids 577 and 9999 stand for every skill but the homunculus's, and for the
// homunculus's and the mercenary's. The overlays are the clock wipes drawn
// over the shortcut-bar and quick slots that show the skill.
struct SkillDelay {
  int32_t skillId = 0;
  uint32_t endTime = 0;
  int32_t totalDelay = 0;  // 0 when the server did not send it
  uint32_t startTime = 0;
  std::vector<CCooltimer> shortcutOverlays;
  std::vector<CCooltimer> quickSlotOverlays;
};

namespace state {

struct SkillsRecord {
  // Shortcut bars.
  // The skill icons the bar and the quick slots drew last (the slots a delay
  // packet gives overlays to).
  std::vector<ShortcutIconPos> shortcutIconPositions;
  std::vector<ShortcutIconPos> quickSlotIconPositions;
  uint8_t shortcutPage = 0;
  std::array<std::string, kShortcutSlotCount> shortcutSlotNames;
  std::array<int32_t, kShortcutSlotCount> shortcutSlotKeys{};
  std::array<ShortcutSlot, kShortcutSlotCount> shortcutBar{};
  std::array<ShortcutSlot, kShortcutSlotCount> shortcutBar2{};
  ShortcutBarState shortcutBarState;
  // The two quick slots (stored after the second bar) and each bar's
  // rotation in rows (0-3).
  std::array<ShortcutSlot, kQuickSlotCount> quickSlots{};
  std::array<int32_t, 2> barRotation{};
  int32_t shortcutListValue = 0;

  // Skill tables and levels: the effect an actor's skill damage shows by
  // skill id, on the attacker (A) and on the one hit (B); filled by
  // InitSkillEffectTables.
  std::map<int32_t, int32_t> skillIdMapA;
  std::map<int32_t, int32_t> skillIdMapB;
  // The skills the skill-tree script declares.
  SkillLists skillLists;
  std::vector<int32_t> playerSkillLevels;  // the skill bundle's level table, skills 0-6500
  int32_t skillPoints = 0;
  // The skills of the player, the homunculus and the mercenary.
  SkillListRecord lists;

  // The running delays (IsSkillDelayOver).
  std::list<SkillDelay> skillDelays;
  // The actor the player last used skill 93 on: the monster information
  // window names it (0: none).
  uint32_t reportTarget = 0;
};

}  // namespace state
