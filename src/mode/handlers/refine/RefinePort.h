#pragma once
// The refining and grade-enchant windows as the map-server handlers reach
// them: the materials of an item put in, and the result of an attempt.
#include <cstdint>
#include <string_view>
#include <vector>

#include "mode/router/PortCalls.h"
#include "state/refine/RefineMaterials.h"

class RefinePort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // The refining window's answer for the item of an inventory index (-1: it
  // cannot be refined): the blessings a protected attempt needs and the
  // materials.
  virtual void SetRefineInfo(int index, int blessingsNeeded, const std::vector<state::RefineMaterial>& materials) {
    Record("refine info", journal::Field("index", index), journal::Field("blessings", blessingsNeeded),
           journal::Field("materials", materials.size()));
    for (const state::RefineMaterial& m : materials)
      Record("refine material", journal::Field("item", m.itemId), journal::Field("chance", m.chance),
             journal::Field("cost", m.cost));
  }
  // The refining window starts the animation of an attempt whose result
  // state is 3 success, 4 destroyed, 5 lowered or 6 failed.
  virtual void StartRefineAttempt(int resultState) { Record("refine attempt", journal::Field("state", resultState)); }

  // The synthesis box (290), just made, opens for a box item.
  virtual void OpenSynthesisBox(uint32_t boxItemId) { Record("synthesis box", journal::Field("box", boxItemId)); }
  // The synthesis box's busy flag (the make button follows it).
  virtual void SetSynthesisBusy(bool busy) { Record("synthesis busy", journal::Field("busy", busy)); }
  // A notice of the synthesis box, shown for three seconds.
  virtual void ShowSynthesisNotice(std::string_view text) { Record("synthesis notice", text); }

  // The upgrade box (302), just made, opens for a box item.
  virtual void OpenUpgradeBox(uint32_t boxItemId) { Record("upgrade box", journal::Field("box", boxItemId)); }
  // The upgrade box's busy flag (the make button follows it).
  virtual void SetUpgradeBusy(bool busy) { Record("upgrade busy", journal::Field("busy", busy)); }

  // The grade-enchant window's answer for an item put in.
  virtual void SetGradeInfo(const state::GradeOffer& offer) {
    Record("grade info", journal::Field("index", offer.index), journal::Field("chance", offer.baseChance),
           journal::Field("booster", offer.booster.itemId), journal::Field("per step", offer.booster.countPerStep),
           journal::Field("steps", offer.booster.maxSteps), journal::Field("step chance", offer.booster.chancePerStep),
           journal::Field("materials", offer.materials.size()));
  }
};
