#pragma once
// The neutral answers of the ports of ui/macro/MacroReporterPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/macro/MacroReporterPorts.h"

class FakeMacroReporterData : public MacroReporterData {
 public:
  std::optional<Actor> FindActor(uint32_t id) override {
    (void)id;
    return std::nullopt;
  }
  std::string JobName(int32_t job) override { return std::to_string(job); }
  MacroReporterLayout& Saved() override { return saved_; }
  MacroReporterLayout saved_;
};
