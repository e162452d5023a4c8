/*
 * Keeps the roulette's prizes and result and animates the highlight box over the current stage.
 * StartSpin puts the box at the right end, and Step, called with the current time, moves it left
 * cell by cell, lap after lap and ever slower, until it stops on the won column. The stage must be
 * set before SetResult and StartSpin, since both work from it.
 */
#include "state/roulette/RouletteBoard.h"

#include <bit>
#include <string>

namespace state {

namespace {

constexpr uint32_t kBoxColour = 0x44FFFFFF;
// Just in front of everything, and a w of almost 1.
constexpr uint32_t kBoxZBits = 0x358637BD, kBoxRhwBits = 0x3F7FFFEF;
constexpr int kCell = 36;

}  // namespace

// Each stage is shifted right by one cell and up by 40 pixels: stage 2, column 1 lies at x = 3 *
// 36 + 159 = 267, y = 344 - 80 = 264.
RouletteCell RouletteCellPos(int stage, int column) { return {(stage + column) * kCell + 159, 344 - 40 * stage}; }

void RouletteBoard::AddPrize(int stage, int column, uint32_t itemId, int count) {
  RoulettePrize prize;
  prize.stage = static_cast<int16_t>(stage);
  prize.column = static_cast<int16_t>(column);
  prize.itemId = itemId;
  prize.item.itemIdText = std::to_string(itemId);
  prize.item.count = static_cast<int16_t>(count);
  prize.item.identified = 1;
  prizes_.push_back(prize);
}

const RoulettePrize* RouletteBoard::PrizeAt(int stage, int column) const {
  for (const RoulettePrize& p : prizes_)
    if (p.stage == stage && p.column == column) return &p;
  return nullptr;
}

// Looks only among the prizes already added, so the prizes must come first; without a match the
// previous bonus record stays.
void RouletteBoard::SetBonusItem(int64_t itemId) {
  if (itemId == -1) {
    bonus_ = ITEM_INSTANCE();
    return;
  }
  bonusId_ = itemId;
  for (const RoulettePrize& p : prizes_)
    if (p.itemId == static_cast<uint32_t>(itemId)) {
      bonus_ = p.item;
      return;
    }
}

void RouletteBoard::SetResult(int column, bool shown, bool blank) {
  wonColumn_ = column;
  resultShown_ = shown;
  blank_ = blank;
  if (const RoulettePrize* p = PrizeAt(stage_, column)) won_ = p->item;
}

void RouletteBoard::PlaceBox(int x, int y, int offsetX, int offsetY, bool screen800x600) {
  // The offset is saved before the 800 x 600 correction, so placing the box again on the stop does
  // not add the correction twice.
  offsetX_ = offsetX, offsetY_ = offsetY, screen800x600_ = screen800x600;
  if (screen800x600) y += 3, offsetY += 3;
  const float x0 = static_cast<float>(x - 18 + offsetX), x1 = static_cast<float>(x + 18 + offsetX);
  const float y0 = static_cast<float>(y - 18 + offsetY + 17), y1 = static_cast<float>(y + 18 + offsetY + 17);
  // Two triangles sharing a diagonal form a 36-pixel square.
  const float corners[6][2] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y1}, {x1, y0}, {x0, y0}};
  for (int i = 0; i < 6; ++i) {
    RouletteVertex& v = box_[i];
    v = RouletteVertex{};
    v.x = corners[i][0], v.y = corners[i][1];
    v.z = std::bit_cast<float>(kBoxZBits);
    v.rhw = std::bit_cast<float>(kBoxRhwBits);
    v.colour = kBoxColour;
  }
}

void RouletteBoard::StartSpin(int x, int y, int offsetX, int offsetY, bool screen800x600, uint32_t now) {
  PlaceBox(x, y, offsetX, offsetY, screen800x600);
  start_ = box_;
  target_ = box_;
  // The left end of the stage: on stage 2 that is 6 cells, or 216 pixels, to the left.
  for (RouletteVertex& v : target_) v.x -= static_cast<float>((8 - stage_) * kCell);
  lastStep_ = now;
  interval_ = kFirstInterval;
  steps_ = laps_ = 0;
  spinning_ = true;
  resultShown_ = false;
}

RouletteBoard::Advance RouletteBoard::Step(uint32_t now) {
  if (!spinning_) return Advance::kNothing;
  // Unsigned subtraction keeps the elapsed time right when the clock wraps past zero.
  const bool due = now - lastStep_ >= interval_;
  if (laps_ >= kLaps) {
    // The last lap stops on the won column.
    if (steps_ >= 8 - stage_ - wonColumn_) {
      resultShown_ = true;
      const int place = stage_;
      // Steps were counted from column 8 - stage, so on stage 2 a won column 4 is reached after 2
      // steps. The box is then placed afresh from the column, not from its swept position.
      PlaceBox((place + wonColumn_) * kCell + 173, 341 - 40 * place, offsetX_, offsetY_, screen800x600_);
      spinning_ = false;
      return Advance::kStopped;
    }
  } else if (due && steps_ >= 8 - stage_) {
    // A lap is complete: back to the right end, a third slower. The last
    // step's time stays, so the next step waits the new interval from it.
    box_ = start_;
    // The fraction is cut off: 35 becomes 46, then 61.
    interval_ = static_cast<uint32_t>(static_cast<float>(interval_) + static_cast<float>(interval_) * 0.34f);
    ++laps_;
    steps_ = 0;
    return Advance::kLapDone;
  }
  if (!due) return Advance::kNothing;
  for (int i = 0; i < 6; ++i)
    if (box_[i].x > target_[i].x) box_[i].x -= kCell;
  lastStep_ = now;
  ++steps_;
  return Advance::kStep;
}

void RouletteBoard::Reset() {
  box_ = start_ = target_ = {};
  steps_ = laps_ = 0;
  stage_ = 0;
  lastStep_ = interval_ = 0;
  // A spin under way ends silently, as Step then returns kNothing and never kStopped.
  spinning_ = false;
}

}  // namespace state
