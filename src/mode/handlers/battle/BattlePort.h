#pragma once
// What the battle handlers reach besides the actors, sounds and texts: the
// battle map, the player's PvP rank as its actor keeps it, the first-rank
// time, the rank number over an actor and the battleground's team scores.
#include <cstdint>
#include <optional>
#include <string>

class BattlePort {
 public:
  virtual ~BattlePort() = default;
  // The player is on a battle map: map flag 3 or the world's PvP flag is set.
  virtual bool OnBattleMap() = 0;
  // The rank the player's actor keeps (actor message 114); nothing when the
  // world has no player actor.
  virtual std::optional<int32_t> PlayerRank() = 0;
  // The first-rank time: now (the player has just taken the first rank) or 0.
  virtual void SetFirstRankTime(bool now) = 0;
  // The rank number over an actor: the rank effect launched on it and told
  // the rank.
  virtual void ShowRankEffect(uint32_t id, int effect, int32_t rank) = 0;
  // The battleground's scores of team A and team B (below 0: not shown).
  virtual void SetTeamScores(int32_t teamA, int32_t teamB) = 0;
};
