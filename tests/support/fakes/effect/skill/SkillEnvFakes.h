#pragma once
// The neutral answers of the ports of effect/skill/SkillEnv.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "effect/skill/SkillEnv.h"

class FakeSkillStatusIcons : public SkillStatusIcons {
 public:
  std::vector<StatusIconEnd> StatusEnds(int32_t statusId) const override {
    StatusIconEnd end;
    if (!FindStatusEnd(statusId, end.endMs, end.endless)) return {};
    return {end};
  }
  std::optional<uint32_t> ReplayClockMs() const override { return std::nullopt; }
  CCooltimer* StatusCountdown(int32_t statusId) const override {
    (void)statusId;
    return nullptr;
  }
  std::vector<int32_t> ActiveStatuses() const override { return {}; }
  std::string IconImage(int32_t statusId, int kind) const override {
    (void)statusId, (void)kind;
    return {};
  }
  int IconLayout() const override { return 0; }
  void SetShownIcons(const std::vector<int32_t>& statuses) const override { (void)statuses; }
};
