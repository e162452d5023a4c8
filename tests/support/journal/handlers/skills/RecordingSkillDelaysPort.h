/*
 * Turns skill delay notifications and the received shortcut list into journal lines. No delay is
 * kept or counted down in this class, so a line shows the ids and times exactly as the caller
 * passed them. The delay calls hand over plain values, while the shortcut list composes its own
 * text.
 */
#pragma once
// SkillDelaysPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/skills/SkillDelaysPort.h"

class RecordingSkillDelaysPort : public SkillDelaysPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void SkillDelayStarted(int32_t skillId, uint32_t delay) override { Record("skill delay", skillId, delay); }
  void SkillDelayRunning(int32_t skillId, uint32_t remaining, uint32_t total) override {
    Record("skill delay running", skillId, remaining, total);
  }
  void SkillDelaysCleared() override { Record("skill delays cleared"); }
  void SkillDelayListed(int32_t skillId, uint32_t remaining, uint32_t total) override {
    Record("skill delay listed", skillId, remaining, total);
  }
  void SkillDelayAppended(int32_t skillId, uint32_t remaining) override {
    Record("skill delay appended", skillId, remaining);
  }
  void ShortcutListReceived(int32_t bar, int32_t rotation, const ShortcutList& slots) override {
    std::string line = "shortcut list bar=" + std::to_string(bar) + " rotation=" + std::to_string(rotation);
    // Slots with id 0 are skipped, and each written slot carries its index so that gaps stay
    // visible. With bar 0, rotation 0 and only slot 2 used (kind 1, id 5, value 10), the line is
    // "shortcut list bar=0 rotation=0 2:1/5/10".
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i].id != 0)
        line += " " + std::to_string(i) + ":" + std::to_string(slots[i].kind) + "/" + std::to_string(slots[i].id) +
                "/" + std::to_string(slots[i].value);
    RecordLine("shortcut list", line);
  }
};
