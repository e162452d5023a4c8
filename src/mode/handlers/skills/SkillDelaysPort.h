#pragma once
// The running skill delays as the map-server handlers report them; the root
// keeps them in the client state with overlays on the slots that show the
// skill.
#include <array>
#include <cstdint>
#include <string>

#include "state/skills/SkillsRecord.h"

// The server's shortcut list: a bar's 36 slots and the two quick slots.
using ShortcutList = std::array<ShortcutSlot, kShortcutSlotCount + kQuickSlotCount>;

class SkillDelaysPort {
 public:
  virtual ~SkillDelaysPort() = default;
  // The skill was used: it cannot be used again for delay ms.
  virtual void SkillDelayStarted(int32_t skillId, uint32_t delay) = 0;
  // A delay already running: remaining of total ms (kept when the skill has one).
  virtual void SkillDelayRunning(int32_t skillId, uint32_t remaining, uint32_t total) = 0;
  // The list of running delays begins again: the entries listed next replace it.
  virtual void SkillDelaysCleared() = 0;
  // A listed delay (remaining of total ms), appended with its overlays.
  virtual void SkillDelayListed(int32_t skillId, uint32_t remaining, uint32_t total) = 0;
  // A delay without its total and without overlays, appended to the list.
  virtual void SkillDelayAppended(int32_t skillId, uint32_t remaining) = 0;
  // The server's list replaces a bar (0 or 1; bar 0 brings the quick slots
  // too) and turns it by 'rotation' rows.
  virtual void ShortcutListReceived(int32_t bar, int32_t rotation, const ShortcutList& slots) = 0;
};
