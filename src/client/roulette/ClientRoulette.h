#pragma once
// The roulette in the running client: the one board the handlers fill and
// the roulette window draws and spins.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/roulette/RoulettePort.h"
#include "state/roulette/RouletteBoard.h"

class ClientMapHandlers;

class ClientRoulette : public RoulettePort {
 public:
  explicit ClientRoulette(ClientMapAccess& access) : a_(access) {}
  bool RoulettePrizesHeld() override { return !board_.Prizes().empty(); }
  void OpenRoulette(const RouletteRound& round) override;
  void AddRoulettePrizes(const std::vector<RoulettePrizeCell>& cells) override;
  void SpinRoulette(const RouletteRound& round, bool blank) override;
  void AllowRouletteStart() override;
  void ResetRoulette() override { board_.Reset(); }
  void CollectRoulettePrize(int64_t bonusItemId) override;
  void SetRoulettePoints(int which, uint32_t value) override;

  state::RouletteBoard& Board() { return board_; }

 private:
  // The window's default place: the box's screen offset.
  int OffsetX() const;
  int OffsetY() const;
  bool Screen800x600() const;
  ClientMapAccess& a_;
  state::RouletteBoard board_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterRoulette(ClientMapHandlers& map);
