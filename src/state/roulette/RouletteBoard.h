#pragma once
// The roulette: a triangle of 42 prize cells in 7 stages, the highlight box
// that sweeps along the current stage and stops on the cell the server chose,
// the three point balances, the won prize and the bonus item. The map-server
// handlers write it, the roulette window draws from it, and the box advances
// on the frames that render the window.
#include <array>
#include <cstdint>
#include <vector>

#include "script/ItemInstance.h"

namespace state {

// A transformed vertex of the box (x, y, z, rhw, colour, specular, u, v).
struct RouletteVertex {
  float x = 0, y = 0, z = 0, rhw = 0;
  uint32_t colour = 0, specular = 0;
  float u = 0, v = 0;
};

struct RoulettePrize {
  int16_t stage = 0;
  int16_t column = 0;
  uint32_t itemId = 0;
  ITEM_INSTANCE item;
};

// Where a cell's icon sits in the window (stage 0 at the bottom).
struct RouletteCell {
  int x = 0, y = 0;
};
RouletteCell RouletteCellPos(int stage, int column);

class RouletteBoard {
 public:
  static constexpr int kStages = 7, kLaps = 7;
  static constexpr uint32_t kFirstInterval = 35;

  // What a frame's advance did.
  enum class Advance { kNothing, kStep, kLapDone, kStopped };

  void AddPrize(int stage, int column, uint32_t itemId, int count);
  // -1 clears the bonus item; another id takes the record of the first prize
  // of that item.
  void SetBonusItem(int64_t itemId);
  // The won column and the two flags; the prize at (stage, column) becomes
  // the won prize.
  void SetResult(int column, bool shown, bool blank);
  // The box on a cell centre (x, y) with the window's screen offset; a
  // screen of exactly 800 x 600 moves it 6 pixels lower.
  void PlaceBox(int x, int y, int offsetX, int offsetY, bool screen800x600);
  // Starts the sweep from the rightmost cell of the stage at now.
  void StartSpin(int x, int y, int offsetX, int offsetY, bool screen800x600, uint32_t now);
  // Advances the sweep at now (a frame that renders the window). On
  // kStopped the box has been placed on the won cell with the same offset.
  Advance Step(uint32_t now);
  // Clears the box, the sweep and the stage; the points, the prizes, the
  // won column and the result flags stay.
  void Reset();

  const std::array<RouletteVertex, 6>& Box() const { return box_; }
  bool Spinning() const { return spinning_; }
  int Stage() const { return stage_; }
  void SetStage(int stage) { stage_ = stage; }
  uint32_t Interval() const { return interval_; }
  int WonColumn() const { return wonColumn_; }
  bool ResultShown() const { return resultShown_; }
  bool Blank() const { return blank_; }
  int64_t BonusItemId() const { return bonusId_; }
  const ITEM_INSTANCE& BonusItem() const { return bonus_; }
  const ITEM_INSTANCE& WonPrize() const { return won_; }
  const std::vector<RoulettePrize>& Prizes() const { return prizes_; }
  const RoulettePrize* PrizeAt(int stage, int column) const;
  std::array<uint32_t, 3> points{};

 private:
  int steps_ = 0, laps_ = 0;
  bool spinning_ = false;
  int stage_ = 0;
  std::array<RouletteVertex, 6> box_{}, start_{}, target_{};
  uint32_t lastStep_ = 0, interval_ = 0;
  int wonColumn_ = 0;
  int64_t bonusId_ = 0;
  bool resultShown_ = false, blank_ = false;
  std::vector<RoulettePrize> prizes_;
  ITEM_INSTANCE won_, bonus_;
  // The offset of the last placement (the final lap's stop uses it again).
  int offsetX_ = 0, offsetY_ = 0;
  bool screen800x600_ = false;
};

}  // namespace state
