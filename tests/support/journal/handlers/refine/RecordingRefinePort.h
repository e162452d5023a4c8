/*
 * Writes refine, synthesis, upgrade and grade calls as a key with labelled fields. It asks no
 * questions and holds no state, so each call stands alone. Material lists are handled in two ways:
 * written out for refining, only counted for grading.
 */
#pragma once
// RefinePort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/refine/RefinePort.h"

class RecordingRefinePort : public RefinePort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The first record gives the number of materials and the loop then adds one record for each, in
  // vector order. Two materials make three records; an empty vector makes just the first, with a
  // count of 0.
  void SetRefineInfo(int index, int blessingsNeeded, const std::vector<state::RefineMaterial>& materials) override {
    Record("refine info", journal::Field("index", index), journal::Field("blessings", blessingsNeeded),
           journal::Field("materials", materials.size()));
    for (const state::RefineMaterial& m : materials)
      Record("refine material", journal::Field("item", m.itemId), journal::Field("chance", m.chance),
             journal::Field("cost", m.cost));
  }
  void StartRefineAttempt(int resultState) override { Record("refine attempt", journal::Field("state", resultState)); }
  void OpenSynthesisBox(uint32_t boxItemId) override { Record("synthesis box", journal::Field("box", boxItemId)); }
  void SetSynthesisBusy(bool busy) override { Record("synthesis busy", journal::Field("busy", busy)); }
  // The text is passed without a label, unlike the numbers around it.
  void ShowSynthesisNotice(std::string_view text) override { Record("synthesis notice", text); }
  void OpenUpgradeBox(uint32_t boxItemId) override { Record("upgrade box", journal::Field("box", boxItemId)); }
  void SetUpgradeBusy(bool busy) override { Record("upgrade busy", journal::Field("busy", busy)); }
  // The booster's fields are laid out beside those of the offer. Only the size of the material
  // list is written, so two offers with different materials but equal counts read the same.
  void SetGradeInfo(const state::GradeOffer& offer) override {
    Record("grade info", journal::Field("index", offer.index), journal::Field("chance", offer.baseChance),
           journal::Field("booster", offer.booster.itemId), journal::Field("per step", offer.booster.countPerStep),
           journal::Field("steps", offer.booster.maxSteps), journal::Field("step chance", offer.booster.chancePerStep),
           journal::Field("materials", offer.materials.size()));
  }
};
