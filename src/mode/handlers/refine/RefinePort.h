#pragma once
// The refining and grade-enchant windows as the map-server handlers reach
// them: the materials of an item put in, and the result of an attempt.
#include <cstdint>
#include <string_view>
#include <vector>

#include "state/refine/RefineMaterials.h"

class RefinePort {
 public:
  virtual ~RefinePort() = default;

  // The refining window's answer for the item of an inventory index (-1: it
  // cannot be refined): the blessings a protected attempt needs and the
  // materials.
  virtual void SetRefineInfo(int index, int blessingsNeeded, const std::vector<state::RefineMaterial>& materials) = 0;
  // The refining window starts the animation of an attempt whose result
  // state is 3 success, 4 destroyed, 5 lowered or 6 failed.
  virtual void StartRefineAttempt(int resultState) = 0;

  // The synthesis box (290), just made, opens for a box item.
  virtual void OpenSynthesisBox(uint32_t boxItemId) = 0;
  // The synthesis box's busy flag (the make button follows it).
  virtual void SetSynthesisBusy(bool busy) = 0;
  // A notice of the synthesis box, shown for three seconds.
  virtual void ShowSynthesisNotice(std::string_view text) = 0;

  // The upgrade box (302), just made, opens for a box item.
  virtual void OpenUpgradeBox(uint32_t boxItemId) = 0;
  // The upgrade box's busy flag (the make button follows it).
  virtual void SetUpgradeBusy(bool busy) = 0;

  // The grade-enchant window's answer for an item put in.
  virtual void SetGradeInfo(const state::GradeOffer& offer) = 0;
};
