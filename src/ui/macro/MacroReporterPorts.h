#pragma once
// What the macro reporter windows read of the client: a world actor's name
// and display job by its id, a job's name, and the reporter's saved state,
// which lives as long as the run (the list and the place come back when the
// window opens again).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/WindowContext.h"

struct MacroReportUser {
  std::string name;
  uint32_t accountId = 0;
  int16_t job = 0;
};

struct MacroReporterLayout {
  int32_t width = 0, height = 0, x = 0, y = 0;
  uint8_t active = 0;
  std::vector<MacroReportUser> users;
};

class MacroReporterData : public ui::WindowPort {
 public:
  struct Actor {
    std::string name;
    int32_t displayJob = 0;
  };
  // The actor of the id in the world; nullopt when there is none.
  virtual std::optional<Actor> FindActor(uint32_t id) = 0;
  virtual std::string JobName(int32_t job) = 0;
  virtual MacroReporterLayout& Saved() = 0;

 private:
};
