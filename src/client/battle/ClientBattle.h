#pragma once
// The battle packets in the running client: the battle map (the client
// state's map flag 3 or the world's PvP flag), the player's PvP rank as its
// actor keeps it (message 114), the first-rank time (the client state's
// battle record; the play screen's ranking overlay reads it), the rank number
// effect over an actor, and the team scores the renderer draws over the play
// screen.
#include <cstdint>
#include <optional>

#include "client/map/ClientMapAccess.h"
#include "mode/handlers/battle/BattlePort.h"

class ClientMapHandlers;

class ClientBattle : public BattlePort {
 public:
  explicit ClientBattle(ClientMapAccess& access) : a_(access) {}
  bool OnBattleMap() override;
  std::optional<int32_t> PlayerRank() override;
  void SetFirstRankTime(bool now) override;
  void ShowRankEffect(uint32_t id, int effect, int32_t rank) override;
  // Nothing without a running game mode and its renderer.
  void SetTeamScores(int32_t teamA, int32_t teamB) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterBattle(ClientMapHandlers& map);
