#pragma once
// The navigation manager's side of a replay: its options, window values,
// results, selection, target and route taken when a recording starts and put
// back when a replay is played. Entries and route links are found again by
// their names and cells; what the graph no longer holds is left out.
#include <functional>

#include "navigation/NaviMgr.h"
#include "replay/NaviReplayBlock.h"

class ClientNavigationReplay : public replay::NavigationReplayState {
 public:
  // The manager is asked on each call (null while there is none: an empty
  // block is taken and nothing is restored).
  explicit ClientNavigationReplay(std::function<CNaviMgr*()> manager) : manager_(std::move(manager)) {}

  replay::NaviReplayBlock Capture() override;
  void Restore(const replay::NaviReplayBlock* block) override;

 private:
  std::function<CNaviMgr*()> manager_;
};
