#pragma once
// Skills as the map-server handlers reach them: the failure-notice switch,
// the emotion request, the partner of skill 336 and the skills' areas.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class SkillsPort {
 public:
  virtual ~SkillsPort() = default;
  // The skill-failure notice switch of the chat command.
  virtual bool SkillFailureNotices() = 0;
  virtual void ClearEmotionPending() = 0;
  // The game mode's next click on an actor uses a skill on it (click mode 2,
  // extra value 0).
  virtual void StartTargetMode(int skillId, int level) = 0;
  // The name of the partner that skill 336 uses.
  virtual void SetPartnerName(std::string_view name) = 0;
  // The width and height in cells of a skill's area (script "GetSkillScale");
  // nothing when the script has no entry.
  virtual std::optional<std::pair<int, int>> SkillScale(int skillId, int level) = 0;
};
