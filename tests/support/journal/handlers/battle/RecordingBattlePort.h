/*
 * Journals rank and team score changes of a battle and answers whether the map is a battle map and
 * which rank the player has.
 */
#pragma once
// BattlePort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/battle/BattlePort.h"

class RecordingBattlePort : public BattlePort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  bool OnBattleMap() override { return Ask<bool>("battle map"); }
  // An empty answer means no rank at all, which is not the same as rank 0.
  std::optional<int32_t> PlayerRank() override { return Ask<std::optional<int32_t>>("player rank"); }
  void SetFirstRankTime(bool now) override {
    // Only the choice between now and 0 is written, never a clock reading, so the line is the same
    // on each run.
    RecordLine("first rank time", now ? "first rank time now" : "first rank time 0");
  }
  void ShowRankEffect(uint32_t id, int effect, int32_t rank) override {
    RecordLine("rank effect", "effect " + std::to_string(effect) + " on actor " + std::to_string(id) + " shows rank " +
                                  std::to_string(rank));
  }
  void SetTeamScores(int32_t teamA, int32_t teamB) override { Record("team scores", teamA, teamB); }
};
