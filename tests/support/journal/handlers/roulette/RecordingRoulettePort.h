/*
 * Writes the roulette's opening, spins, prizes and points as labelled fields. Rounds and prize
 * cells are not kept between calls, so the recorder neither checks the order of the calls nor
 * derives one value from another.
 */
#pragma once
// RoulettePort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/roulette/RoulettePort.h"

class RecordingRoulettePort : public RoulettePort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The answer comes from the facts; cells given to AddRoulettePrizes do not influence it through
  // this class.
  bool RoulettePrizesHeld() override { return Ask<bool>("roulette prizes held"); }
  // The labels count from 1 while the array counts from 0: points[0] is written as "points1".
  void OpenRoulette(const RouletteRound& round) override {
    Record("roulette opened", journal::Field("stage", round.stage), journal::Field("column", round.column),
           journal::Field("bonus", round.bonusItemId), journal::Field("points1", round.points[0]),
           journal::Field("points2", round.points[1]), journal::Field("points3", round.points[2]));
  }
  // Only the number of cells is written, not what they hold.
  void AddRoulettePrizes(const std::vector<RoulettePrizeCell>& cells) override {
    Record("roulette prizes", journal::Field("cells", cells.size()));
  }
  // Repeats the six fields of OpenRoulette in the same order, so both records of a round can be
  // compared, and adds the blank flag.
  void SpinRoulette(const RouletteRound& round, bool blank) override {
    Record("roulette spin", journal::Field("stage", round.stage), journal::Field("column", round.column),
           journal::Field("bonus", round.bonusItemId), journal::Field("points1", round.points[0]),
           journal::Field("points2", round.points[1]), journal::Field("points3", round.points[2]),
           journal::Field("blank", blank));
  }
  void AllowRouletteStart() override { Record("roulette start allowed"); }
  void ResetRoulette() override { Record("roulette reset"); }
  void CollectRoulettePrize(int64_t bonusItemId) override {
    Record("roulette prize collected", journal::Field("bonus", bonusItemId));
  }
  // The selector is written as it was passed, without shifting it to the labels points1 to
  // points3.
  void SetRoulettePoints(int which, uint32_t value) override {
    Record("roulette points", journal::Field("which", which), value);
  }
};
