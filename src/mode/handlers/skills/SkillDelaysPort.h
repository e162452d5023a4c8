#pragma once
// The running skill delays as the map-server handlers report them; the root
// keeps them in the client state with overlays on the slots that show the
// skill.
#include <array>
#include <cstdint>
#include <string>

#include "mode/router/PortCalls.h"
#include "state/skills/SkillsRecord.h"

// The server's shortcut list: a bar's 36 slots and the two quick slots.
using ShortcutList = std::array<ShortcutSlot, kShortcutSlotCount + kQuickSlotCount>;

class SkillDelaysPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The skill was used: it cannot be used again for delay ms.
  virtual void SkillDelayStarted(int32_t skillId, uint32_t delay) {
    Record("skill delay", skillId, delay);
  }
  // A delay already running: remaining of total ms (kept when the skill has one).
  virtual void SkillDelayRunning(int32_t skillId, uint32_t remaining, uint32_t total) {
    Record("skill delay running", skillId, remaining, total);
  }
  // The list of running delays begins again: the entries listed next replace it.
  virtual void SkillDelaysCleared() { Record("skill delays cleared"); }
  // A listed delay (remaining of total ms), appended with its overlays.
  virtual void SkillDelayListed(int32_t skillId, uint32_t remaining, uint32_t total) {
    Record("skill delay listed", skillId, remaining, total);
  }
  // A delay without its total and without overlays, appended to the list.
  virtual void SkillDelayAppended(int32_t skillId, uint32_t remaining) {
    Record("skill delay appended", skillId, remaining);
  }
  // The server's list replaces a bar (0 or 1; bar 0 brings the quick slots
  // too) and turns it by 'rotation' rows.
  virtual void ShortcutListReceived(int32_t bar, int32_t rotation, const ShortcutList& slots) {
    std::string line = "shortcut list bar=" + std::to_string(bar) + " rotation=" + std::to_string(rotation);
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i].id != 0)
        line += " " + std::to_string(i) + ":" + std::to_string(slots[i].kind) + "/" + std::to_string(slots[i].id) +
                "/" + std::to_string(slots[i].value);
    RecordLine("shortcut list", line);
  }
};
