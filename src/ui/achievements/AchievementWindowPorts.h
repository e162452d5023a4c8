#pragma once
// What the achievement windows read of the client: the achievement table
// (tabs, rows, counts), the player's progress and tracked list, and the
// title texts.
#include <cstdint>
#include <map>
#include <string>

#include "state/achievements/AchievementInfo.h"
#include "state/achievements/AchievementsRecord.h"
#include "ui/core/WindowContext.h"

class AchievementWindowData : public ui::WindowPort {
 public:
  // The rows of a tab selection (false when it lists an id twice).
  virtual bool TabAchievements(std::map<int32_t, ACHIEVEMENT_INFO>& out, int32_t tab, int32_t subTab) = 0;
  virtual int32_t CountAchievements(int32_t tab, int32_t subTab) = 0;
  virtual int32_t CountCompleted(int32_t tab, int32_t subTab) = 0;
  virtual bool FindTab(int32_t id, int32_t& tab, int32_t& subTab) = 0;
  virtual bool HasReward(int32_t id) = 0;
  virtual bool AchievementInfo(int32_t id, ACHIEVEMENT_INFO& out) = 0;
  // The player's progress (null without one).
  virtual state::AchievementsRecord* Progress() = 0;
  // Starts or stops tracking; true while anything is tracked.
  virtual bool ToggleTracked(int32_t id) = 0;
  virtual std::string TitleText(int32_t title) = 0;
  // The description of a buff (the first line of the state-icon script's
  // "GetStateIconDescript"); empty when the scripts have none.
  virtual std::string BuffText(int32_t buff) = 0;
};
