#pragma once
// The shortcut slots as the bar and the quick slots change them: which stored
// slot a displayed position shows, and the slot writers. A writer answers the
// slots it changed, each of which goes to the server.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "state/skills/SkillsRecord.h"

namespace state {

// One changed slot: bar 0 or 1 and its storage index 0-35, or bar 0 and 36-37
// for the quick slots.
struct ChangedSlot {
  int32_t bar = 0;
  int32_t index = 0;
  bool operator==(const ChangedSlot&) const = default;
};

// Whether the player chooses a skill's use level (the level then tells two
// slots of the same skill apart).
using LevelChosen = std::function<bool(int32_t skillId)>;

// The stored slot that display position d (0-35) of a bar shows: the bar's
// rows turned by its rotation. -1 for a position outside the bar.
int ShortcutStorageIndex(int display, int rotation);
// The slots of a bar (0 or 1); null for any other bar.
std::array<ShortcutSlot, kShortcutSlotCount>* ShortcutBar(SkillsRecord& skills, int bar);

// Stores a thing at display position d of a bar: every other slot of the same
// row holding the same thing is cleared first (so a move within a row moves,
// a drop into another row copies); an empty thing (id 0) empties the slot.
// Nothing for a position or bar outside.
std::vector<ChangedSlot> SetShortcutSlot(SkillsRecord& skills, uint8_t kind, int32_t id, uint16_t level,
                                         int display, int bar, const LevelChosen& levelChosen);
// The same for quick slot 0 or 1: the other quick slot holding the same thing
// is cleared first. An empty thing (id 0) is stored with kind and level 0.
std::vector<ChangedSlot> SetQuickSlot(SkillsRecord& skills, uint8_t kind, int32_t id, uint16_t level, int slot,
                                      const LevelChosen& levelChosen);
// Empties every slot of both bars that holds a guild skill (ids 10000-10019),
// bar 0 first: the guild's skills go with the guild.
std::vector<ChangedSlot> ClearGuildSkillSlots(SkillsRecord& skills);

// The text and key shown at a position 0-35: within the current page, every
// other position with the same text and key goes back to "nothing" and key 0;
// an empty text stores "nothing" and key 0. Nothing for a position outside.
void SetShortcutText(SkillsRecord& skills, std::string_view text, int32_t key, int position);
// Only the key of a position 0-35.
void SetShortcutKey(SkillsRecord& skills, int32_t key, int position);

// The stored record of a changed slot (empty when outside the tables).
ShortcutSlot StoredSlot(const SkillsRecord& skills, int bar, int index);

}  // namespace state
