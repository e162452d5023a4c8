#pragma once
// The roulette as the map-server handlers reach it: the board's prizes, the
// stage, the three point balances, the won column and the bonus item, the
// highlight box placed or set spinning, and the window's start button.
#include <array>
#include <cstdint>
#include <vector>

// One prize cell of the board as the prize list gives it.
struct RoulettePrizeCell {
  int stage = 0;
  int column = 0;
  uint32_t itemId = 0;
  int count = 0;
};

// What an open or spin answer sets.
struct RouletteRound {
  int stage = 0;
  int column = 0;  // 255 in an open answer: no cell chosen
  int64_t bonusItemId = 0;
  std::array<uint32_t, 3> points{};
};

class RoulettePort {
 public:
  virtual ~RoulettePort() = default;

  virtual bool RoulettePrizesHeld() = 0;
  // The open answer: stage, bonus, points, and the won cell (the box placed
  // on it) unless the column is 255.
  virtual void OpenRoulette(const RouletteRound& round) = 0;
  // The prize list; the stored bonus and shown result are applied again.
  virtual void AddRoulettePrizes(const std::vector<RoulettePrizeCell>& cells) = 0;
  // A spin: the box sweeps the stage and stops on the column (blank: the
  // result leads to no next stage).
  virtual void SpinRoulette(const RouletteRound& round, bool blank) = 0;
  // A refused spin: the window's start button works again.
  virtual void AllowRouletteStart() = 0;
  // The round is over: the box and the stage are cleared.
  virtual void ResetRoulette() = 0;
  // The prize was collected: the bonus item, no shown result, the round reset.
  virtual void CollectRoulettePrize(int64_t bonusItemId) = 0;
  // One of the three point balances (0 to 2).
  virtual void SetRoulettePoints(int which, uint32_t value) = 0;
};
