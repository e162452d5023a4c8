#pragma once
// The running skill delays as the map-server handlers report them; the root
// keeps them in the client state with overlays on the slots that show the
// skill.
#include <cstdint>

#include "mode/router/PortCalls.h"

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
};
