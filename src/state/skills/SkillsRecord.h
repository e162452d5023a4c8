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

constexpr size_t kShortcutSlotCount = 36;  // 4 pages of 9

// One slot of a shortcut bar.
struct ShortcutSlot {
  uint8_t kind = 0;
  int32_t id = 0;
  uint16_t value = 0;
};

// Page offsets and flags of the two shortcut bars.
struct ShortcutBarState {
  int32_t pageOffset = 0;
  uint8_t flags[14] = {};
  int32_t value = 0;
};

// A timing record of the shortcut and quick-slot windows.
struct ShortcutTimer {
  int32_t values[4] = {};
};

// A skill's running delay: the skill is usable again at endTime (ms clock).
struct SkillDelay {
  int32_t skillId = 0;
  uint32_t endTime = 0;
};

namespace state {

struct SkillsRecord {
  // Shortcut bars.
  std::list<ShortcutTimer> shortcutTimers;
  std::list<ShortcutTimer> quickSlotTimers;
  uint8_t shortcutPage = 0;
  std::array<std::string, kShortcutSlotCount> shortcutSlotNames;
  std::array<int32_t, kShortcutSlotCount> shortcutSlotKeys{};
  std::array<ShortcutSlot, kShortcutSlotCount> shortcutBar{};
  std::array<ShortcutSlot, kShortcutSlotCount> shortcutBar2{};
  ShortcutBarState shortcutBarState;
  int32_t shortcutListValue = 0;

  // Skill tables and levels.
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
};

}  // namespace state
