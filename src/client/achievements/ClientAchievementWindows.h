#pragma once
// The achievement windows (270, 271) the window manager opens and what they
// read of the running client: the achievement table and the progress beside
// the client state, tracking through the client state's rules, title texts.
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/achievements/AchievementWindowPorts.h"

class CAchievementMgr;
class CClientState;
class ClientContents;
class UIWindowMgr;
class WindowRegistry;
struct ServicesRecord;
struct WindowsRecord;

class ClientAchievementWindows : public AchievementWindowData, public ClientWindowFamilyFacts {
 public:
  ClientAchievementWindows(CClientState& state, UIWindowMgr& windows) : state_(state), windows_(windows) {}
  bool TabAchievements(std::map<int32_t, ACHIEVEMENT_INFO>& out, int32_t tab, int32_t subTab) override;
  int32_t CountAchievements(int32_t tab, int32_t subTab) override;
  int32_t CountCompleted(int32_t tab, int32_t subTab) override;
  bool FindTab(int32_t id, int32_t& tab, int32_t& subTab) override;
  bool HasReward(int32_t id) override;
  bool AchievementInfo(int32_t id, ACHIEVEMENT_INFO& out) override;
  state::AchievementsRecord* Progress() override;
  bool ToggleTracked(int32_t id) override;
  std::string TitleText(int32_t title) override;
  std::string BuffText(int32_t buff) override;

 private:
  CAchievementMgr* Table() const;
  CClientState& state_;
  UIWindowMgr& windows_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterAchievementWindowFamily(ServicesRecord& services,
                                                                         WindowsRecord& windows,
                                                                         WindowRegistry& registry);
