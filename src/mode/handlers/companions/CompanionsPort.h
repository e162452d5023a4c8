#pragma once
// Companions as the map-server handlers reach them: summoned units' gauges,
// the player's homunculus and mercenary, the pet.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "mode/router/PortCalls.h"

class CompanionsPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The summoned units' first gauge value (-1: not a known summoned unit)
  // and their update; which 0 the first value, 1 the second.
  virtual int64_t SummonValues(uint32_t id) { return AskOr<int64_t>(-1, "summon values", id); }
  virtual void SetSummonValue(uint32_t id, int which, int64_t value) {
    Effect("set summon value", id, which, value);
    RecordLine("set summon value", "summoned unit " + std::to_string(id) + " value " + std::to_string(which + 1) +
                                       " = " + std::to_string(value));
  }
  virtual bool IsMyCompanion(uint32_t id) { return Ask<bool>("my companion", id); }
  // The pet reaction to the player's death (talk entry, reaction); nothing
  // without a pet in sight.
  virtual std::optional<std::pair<int, int>> PetDeathReaction() {
    return Ask<std::optional<std::pair<int, int>>>("pet death reaction");
  }
};
