/*
 * Translates displayed shortcut positions into stored ones and changes the slots behind them. The
 * slot writers first remove other copies of the thing being placed, then write the target, and
 * collect each changed place as a bar and index pair that StoredSlot can turn back into its
 * record. The shown texts and keys live in separate arrays, and their setters report nothing.
 */
#include "state/skills/ShortcutSlots.h"

namespace state {

namespace {

constexpr int32_t kFirstGuildSkill = 10000, kLastGuildSkill = 10019;
constexpr const char* kNoShortcutText = "nothing";

// Id 0 matches nothing, so emptying a slot does not touch or report other empty slots. Kinds are
// compared only as zero or nonzero, and for kind 0 the stored value is ignored.
bool SameThing(const ShortcutSlot& a, uint8_t kind, int32_t id, uint16_t level, const LevelChosen& levelChosen) {
  if (id == 0 || a.id != id || (a.kind != 0) != (kind != 0)) return false;
  if (kind == 0) return true;
  // Two levels of a skill whose level the player does not choose are one thing.
  const bool chosen = levelChosen && levelChosen(id);
  return !chosen || a.value == level;
}

}  // namespace

int ShortcutStorageIndex(int display, int rotation) {
  if (display < 0 || display >= int(kShortcutSlotCount)) return -1;
  // Each rotation step moves by one row of nine, and the double remainder brings negative
  // rotations into 0-3 (-1 becomes 3). Display 30 at rotation 1 gives 39, which wraps to 3. The
  // sum is at most 35 + 27 = 62, so one subtraction is enough.
  const int turned = display + 9 * (((rotation % 4) + 4) % 4);
  return turned >= int(kShortcutSlotCount) ? turned - int(kShortcutSlotCount) : turned;
}

std::array<ShortcutSlot, kShortcutSlotCount>* ShortcutBar(SkillsRecord& skills, int bar) {
  if (bar == 0) return &skills.shortcutBar;
  if (bar == 1) return &skills.shortcutBar2;
  return nullptr;
}

std::vector<ChangedSlot> SetShortcutSlot(SkillsRecord& skills, uint8_t kind, int32_t id, uint16_t level,
                                         int display, int bar, const LevelChosen& levelChosen) {
  std::vector<ChangedSlot> changed;
  auto* slots = ShortcutBar(skills, bar);
  const int target = ShortcutStorageIndex(display, skills.barRotation[size_t(bar == 1)]);
  if (!slots || target < 0) return changed;
  // The row is taken from the storage index, after the rotation: target 22 gives 18, so slots 18
  // to 26 are searched.
  const int first = target / 9 * 9;
  for (int i = first; i < first + 9; ++i) {
    ShortcutSlot& slot = (*slots)[size_t(i)];
    // The target is left out because it is written and reported below, once and last, even when it
    // already held the same thing.
    if (i == target || !SameThing(slot, kind, id, level, levelChosen)) continue;
    slot = ShortcutSlot{};
    changed.push_back({bar, i});
  }
  (*slots)[size_t(target)] = id == 0 ? ShortcutSlot{} : ShortcutSlot{kind, id, level};
  changed.push_back({bar, target});
  return changed;
}

std::vector<ChangedSlot> ClearGuildSkillSlots(SkillsRecord& skills) {
  std::vector<ChangedSlot> changed;
  for (int bar : {0, 1}) {
    auto& slots = *ShortcutBar(skills, bar);
    for (size_t i = 0; i < slots.size(); ++i) {
      // A slot of kind 0 stays, even when its id falls in the guild skill range.
      if (slots[i].kind == 0 || slots[i].id < kFirstGuildSkill || slots[i].id > kLastGuildSkill) continue;
      slots[i] = ShortcutSlot{};
      changed.push_back({bar, int32_t(i)});
    }
  }
  return changed;
}

void SetShortcutText(SkillsRecord& skills, std::string_view text, int32_t key, int position) {
  if (position < 0 || position >= int(kShortcutSlotCount)) return;
  // Page 2 searches positions 18 to 26. The position written below need not lie in that row.
  const size_t first = size_t(skills.shortcutPage % 4) * 9;
  for (size_t i = first; i < first + 9; ++i) {
    if (skills.shortcutSlotNames[i] != text || skills.shortcutSlotKeys[i] != key) continue;
    skills.shortcutSlotNames[i] = kNoShortcutText;
    skills.shortcutSlotKeys[i] = 0;
  }
  // Written after the loop, which may just have reset this same position. The text must not view a
  // name stored in this array, since the loop could overwrite it before it is copied here.
  skills.shortcutSlotNames[size_t(position)] = text.empty() ? std::string(kNoShortcutText) : std::string(text);
  skills.shortcutSlotKeys[size_t(position)] = text.empty() ? 0 : key;
}

// Other positions that already use the key keep it.
void SetShortcutKey(SkillsRecord& skills, int32_t key, int position) {
  if (position >= 0 && position < int(kShortcutSlotCount)) skills.shortcutSlotKeys[size_t(position)] = key;
}

std::vector<ChangedSlot> SetQuickSlot(SkillsRecord& skills, uint8_t kind, int32_t id, uint16_t level, int slot,
                                      const LevelChosen& levelChosen) {
  std::vector<ChangedSlot> changed;
  if (slot < 0 || slot >= int(kQuickSlotCount)) return changed;
  for (int i = 0; i < int(kQuickSlotCount); ++i) {
    if (i == slot || !SameThing(skills.quickSlots[size_t(i)], kind, id, level, levelChosen)) continue;
    skills.quickSlots[size_t(i)] = ShortcutSlot{};
    changed.push_back({0, int32_t(kShortcutSlotCount) + i});
  }
  skills.quickSlots[size_t(slot)] = id == 0 ? ShortcutSlot{} : ShortcutSlot{kind, id, level};
  // Quick slots are reported behind the bar's 36 slots, so quick slot 1 becomes bar 0, index 37.
  changed.push_back({0, int32_t(kShortcutSlotCount) + slot});
  return changed;
}

ShortcutSlot StoredSlot(const SkillsRecord& skills, int bar, int index) {
  // Quick slots are known under bar 0 only; index 36 with bar 1 gives an empty slot.
  if (index >= int(kShortcutSlotCount) && index < int(kShortcutSlotCount + kQuickSlotCount))
    return bar == 0 ? skills.quickSlots[size_t(index) - kShortcutSlotCount] : ShortcutSlot{};
  if (index < 0 || index >= int(kShortcutSlotCount)) return {};
  if (bar == 0) return skills.shortcutBar[size_t(index)];
  if (bar == 1) return skills.shortcutBar2[size_t(index)];
  return {};
}

}  // namespace state
