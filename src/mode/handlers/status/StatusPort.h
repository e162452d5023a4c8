#pragma once
// The player's status as the map-server handlers reach it: the status icons
// and their countdowns, the status aura, the stat raise costs and the hit and
// spell points.
#include <cstdint>
#include <optional>
#include <string>

#include "mode/game/overlay/StatusIcons.h"
#include "mode/router/PortCalls.h"

class StatusPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The player's status icons and their countdowns (the port's own list
  // when nothing else keeps them).
  virtual StatusIconList& StatusIcons() {
    if (StatusIconList* kept = Ask<StatusIconList*>("status icons")) return *kept;
    return icons_;
  }
  // Removes the first status icon whose id is one of the three.
  virtual void RemoveFirstStatusIcon(int a, int b, int c) {
    RecordLine("remove first status icon", "first status icon of " + std::to_string(a) + "/" + std::to_string(b) +
                                               "/" + std::to_string(c) + " removed");
  }
  // Tells the player's status aura to refresh.
  virtual void RefreshPlayerAura() { RecordLine("refresh player aura", "player aura refreshed"); }
  // Stat raise costs: 0..5 the basic stats, 6..11 the extended ones.
  virtual void SetRaiseCost(int index, int cost) {
    RecordLine("raise cost", "raise cost " + std::to_string(index) + " = " + std::to_string(cost));
  }
  // Raises the player's hit points (sp false) or spell points; true when the
  // value changed (the status windows are refreshed then).
  virtual bool RaisePlayerPoints(bool sp, int32_t amount) {
    const std::optional<int32_t> raised = Ask<std::optional<int32_t>>("raise points", sp, amount);
    if (!raised) return false;
    RecordLine("raise points",
               std::string(sp ? "sp" : "hp") + " raised to " + std::to_string(*raised) + ", status refreshed");
    return true;
  }

 private:
  StatusIconList icons_;
};
