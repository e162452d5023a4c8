#pragma once
// The player's status icons as the status-icon row effect (164) draws them:
// the statuses of the map handlers' icon list in arrival order, their images
// from the client state (script first, then the built-in table) and the
// layout of the interface style. The row draws the icons; the game mode's
// overlay only shows their tips.
#include <functional>
#include <map>
#include <string>

#include "client/Later.h"
#include "effect/skill/SkillEnv.h"

class CClientState;
class StatusIconList;
class UIWindowMgr;

class ClientStatusIcons : public SkillStatusIcons {
 public:
  // The client state (its status-icon list) and the window manager are made
  // later (null until then).
  ClientStatusIcons(const Later<CClientState>& state, const Later<UIWindowMgr>& windows)
      : state_(state), windows_(windows) {}

  bool FindStatusEnd(int32_t statusId, uint32_t& endMs, bool& endless) const override;
  std::vector<StatusIconEnd> StatusEnds(int32_t statusId) const override;
  std::optional<uint32_t> ReplayClockMs() const override;
  CCooltimer* StatusCountdown(int32_t statusId) const override;
  std::vector<int32_t> ActiveStatuses() const override;
  std::string IconImage(int32_t statusId, int kind) const override;
  int IconLayout() const override;
  void SetShownIcons(const std::vector<int32_t>& statuses) const override { shown_ = statuses; }
  // The icon order table: the statuses of the row's icons in drawing order.
  const std::vector<int32_t>& ShownIcons() const { return shown_; }

 private:
  const StatusIconList* Icons() const;
  const Later<CClientState>& state_;
  const Later<UIWindowMgr>& windows_;
  // Whether the data hold an image (asked once per name).
  mutable std::map<std::string, bool> present_;
  mutable std::vector<int32_t> shown_;
};
