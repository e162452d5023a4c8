#pragma once
// What the battle handlers reach besides the actors, sounds and texts: the
// battle map, the player's PvP rank as its actor keeps it, the first-rank
// time, the rank number over an actor and the battleground's team scores.
#include <cstdint>
#include <optional>
#include <string>

#include "mode/router/PortCalls.h"

class BattlePort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The player is on a battle map: map flag 3 or the world's PvP flag is set.
  virtual bool OnBattleMap() { return Ask<bool>("battle map"); }
  // The rank the player's actor keeps (actor message 114); nothing when the
  // world has no player actor.
  virtual std::optional<int32_t> PlayerRank() { return Ask<std::optional<int32_t>>("player rank"); }
  // The first-rank time: now (the player has just taken the first rank) or 0.
  virtual void SetFirstRankTime(bool now) { RecordLine("first rank time", now ? "first rank time now" : "first rank time 0"); }
  // The rank number over an actor: the rank effect launched on it and told
  // the rank.
  virtual void ShowRankEffect(uint32_t id, int effect, int32_t rank) {
    RecordLine("rank effect", "effect " + std::to_string(effect) + " on actor " + std::to_string(id) + " shows rank " +
                                  std::to_string(rank));
  }
  // The battleground's scores of team A and team B (below 0: not shown).
  virtual void SetTeamScores(int32_t teamA, int32_t teamB) { Record("team scores", teamA, teamB); }
};
