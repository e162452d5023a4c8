#pragma once
// The neutral answers of the ports of ui/achievements/AchievementWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/achievements/AchievementWindowPorts.h"

class FakeAchievementWindowData : public AchievementWindowData {
 public:
  bool TabAchievements(std::map<int32_t, ACHIEVEMENT_INFO>& out, int32_t tab, int32_t subTab) override {
    (void)tab, (void)subTab;
    out.clear();
    return true;
  }
  int32_t CountAchievements(int32_t tab, int32_t subTab) override { (void)tab, (void)subTab; return 0; }
  int32_t CountCompleted(int32_t tab, int32_t subTab) override { (void)tab, (void)subTab; return 0; }
  bool FindTab(int32_t id, int32_t& tab, int32_t& subTab) override { (void)id, (void)tab, (void)subTab; return false; }
  bool HasReward(int32_t id) override { (void)id; return false; }
  bool AchievementInfo(int32_t id, ACHIEVEMENT_INFO& out) override { (void)id, (void)out; return false; }
  state::AchievementsRecord* Progress() override { return nullptr; }
  bool ToggleTracked(int32_t id) override { (void)id; return false; }
  std::string TitleText(int32_t title) override { (void)title; return {}; }
  std::string BuffText(int32_t buff) override { (void)buff; return {}; }
};
