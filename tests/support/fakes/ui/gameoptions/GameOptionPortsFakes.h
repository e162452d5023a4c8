#pragma once
// The neutral answers of the ports of ui/gameoptions/GameOptionPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/gameoptions/GameOptionPorts.h"

namespace ui {

class FakeGameOptionServices : public GameOptionServices {
 public:
  bool PlayerDead() override { return false; }
  bool HasRestartItem() override { return false; }
  bool HasActiveStatus(int32_t status) override { (void)status; return false; }
  std::string CCodeText() override { return {}; }
  void SaveCharacterLinkedData() override {}
  void StopRecruiting() override {}
  std::vector<int16_t> BookingJobs() override { return {}; }
  std::vector<bool> BookingJobTicks() override { return {}; }
  std::string JobName(int16_t job) override { return std::to_string(job); }
  void SetTickedJobs(const std::vector<bool>& ticked) override { (void)ticked; }
};

}  // namespace ui
