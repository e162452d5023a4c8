#pragma once
// Skills as the map-server handlers reach them: the failure-notice switch,
// the emotion request, the partner of skill 336 and the skills' areas.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "mode/router/PortCalls.h"

class SkillsPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The skill-failure notice switch of the chat command.
  virtual bool SkillFailureNotices() { return Ask<bool>("skill failure notices"); }
  virtual void ClearEmotionPending() { RecordLine("clear emotion pending", "emotion request no longer pending"); }
  // The game mode's next click on an actor uses a skill on it (click mode 2,
  // extra value 0).
  virtual void StartTargetMode(int skillId, int level) {
    RecordLine("target mode", "target mode for skill " + std::to_string(skillId) + " level " + std::to_string(level));
  }
  // The name of the partner that skill 336 uses.
  virtual void SetPartnerName(std::string_view name) {
    RecordLine("partner name", "partner name " + JournalQuote(name));
  }
  // The width and height in cells of a skill's area (script "GetSkillScale");
  // nothing when the script has no entry.
  virtual std::optional<std::pair<int, int>> SkillScale(int skillId, int level) {
    return Ask<std::optional<std::pair<int, int>>>("skill scale", skillId, level);
  }
};
