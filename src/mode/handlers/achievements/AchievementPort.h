#pragma once
// The achievements as the map-server handlers reach them: the summary values,
// the progress records, the titles that rewards grant, the completion notice
// and the windows that show them.
#include <cstdint>

#include "mode/router/PortCalls.h"
#include "state/achievements/AchievementsRecord.h"

class AchievementPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  virtual void SetAchievementSummary(int32_t points, int16_t level, int32_t gaugeValue, int32_t gaugeMax) {
    Record("achievement summary", journal::Field("points", points), journal::Field("level", level),
           journal::Field("gauge", gaugeValue), journal::Field("max", gaugeMax));
  }
  // Whether the kept record of an achievement is completed.
  virtual bool IsAchievementCompleted(int32_t id) { return Ask<bool>("achievement completed", id); }
  virtual void StoreAchievement(const state::AchievementEntry& entry) {
    Record("achievement", journal::Field("id", entry.id), journal::Field("completed", entry.completed),
           journal::Field("time", entry.completedTime), journal::Field("reward", entry.rewardReceived));
    Effect("achievement kept", entry.id, entry.completed == 1);
  }
  // Owns the title an achievement grants: the title id, or -1 when it grants
  // none or the title is owned already.
  virtual int32_t AddAchievementTitle(int32_t id) { return AskOr<int32_t>(-1, "achievement title", id); }
  virtual void MarkNewTitle(int32_t title) { Record("new title", title); }
  // A new completion: the notice balloon with the achievement's name, the
  // effect over the player and the menu's badge.
  virtual void ShowAchievementCompleted(int32_t id) { Record("achievement completed notice", id); }
  // The achievement window (270) refreshes when it is open.
  // Message 60 to the achievement window (with the id of an updated
  // achievement, 0 for the whole list).
  virtual void RefreshAchievementWindow(int32_t id = 0) {
    if (id == 0) return Record("achievement window refreshed");
    Record("achievement window refreshed", journal::Field("id", id));
  }
  // The tracked lines of an achievement follow its record; the tracking
  // window shows while anything is tracked.
  virtual void FollowTrackedAchievement(int32_t id) { Record("achievement tracking", id); }
  // The title shown under the player's name.
  virtual void SetCurrentTitle(int32_t title) { Record("current title", title); }
};
