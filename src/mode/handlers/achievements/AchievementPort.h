#pragma once
// The achievements as the map-server handlers reach them: the summary values,
// the progress records, the titles that rewards grant, the completion notice
// and the windows that show them.
#include <cstdint>

#include "state/achievements/AchievementsRecord.h"

class AchievementPort {
 public:
  virtual ~AchievementPort() = default;

  virtual void SetAchievementSummary(int32_t points, int16_t level, int32_t gaugeValue, int32_t gaugeMax) = 0;
  // Whether the kept record of an achievement is completed.
  virtual bool IsAchievementCompleted(int32_t id) = 0;
  virtual void StoreAchievement(const state::AchievementEntry& entry) = 0;
  // Owns the title an achievement grants (once, when it is not owned yet):
  // the title id, or -1 when the achievement grants none.
  virtual int32_t AddAchievementTitle(int32_t id) = 0;
  virtual void MarkNewTitle(int32_t title) = 0;
  // A new completion: the notice balloon with the achievement's name, the
  // effect over the player and the menu's badge.
  virtual void ShowAchievementCompleted(int32_t id) = 0;
  // The achievement window (270) refreshes when it is open.
  // Message 60 to the achievement window (with the id of an updated
  // achievement, 0 for the whole list).
  virtual void RefreshAchievementWindow(int32_t id = 0) = 0;
  // The tracked lines of an achievement follow its record; the tracking
  // window shows while anything is tracked.
  virtual void FollowTrackedAchievement(int32_t id) = 0;
  // The title shown under the player's name.
  virtual void SetCurrentTitle(int32_t title) = 0;
};
