#pragma once
// The achievements in the running client: the achievement packets fill the
// progress record beside the client state, rewards grant titles, a new
// completion shows its notice, effect and menu badge, and the achievement and
// tracking windows follow.
#include <cstdint>
#include <string>

#include "client/map/ClientMapAccess.h"
#include "mode/handlers/achievements/AchievementPort.h"

class ClientContents;
class ClientMapHandlers;
class CClientState;
class UIWindowMgr;

class ClientAchievements : public AchievementPort {
 public:
  explicit ClientAchievements(ClientMapAccess& access) : a_(access) {}
  void SetAchievementSummary(int32_t points, int16_t level, int32_t gaugeValue, int32_t gaugeMax) override;
  bool IsAchievementCompleted(int32_t id) override;
  void StoreAchievement(const state::AchievementEntry& entry) override;
  int32_t AddAchievementTitle(int32_t id) override;
  void MarkNewTitle(int32_t title) override;
  void ShowAchievementCompleted(int32_t id) override;
  void RefreshAchievementWindow(int32_t id) override;
  void FollowTrackedAchievement(int32_t id) override;
  void SetCurrentTitle(int32_t title) override;

 private:
  ClientContents* Contents() const;
  ClientMapAccess& a_;
  // The serial of the completion notice (the window manager owns it once
  // added and may delete it; 0 before the first).
  uint32_t noticeSerial_ = 0;
};

// The text of a title (the scripts' GetTitleString; empty when unknown).
std::string TitleString(CClientState& state, int32_t title);

// Starts or stops tracking an achievement from the windows: the tracking
// window opens with the first entry and closes with the last; a fourth is
// refused with a chat line. True while anything is tracked.
bool ToggleTrackedAchievement(CClientState& state, UIWindowMgr& windows, int32_t id);

// Registers the feature in the client (its row in ClientFeatures).
void RegisterAchievements(ClientMapHandlers& map);
