#pragma once
// The companions group of the map-server handlers: the companion's four
// gauge values and the summoned units' two.
#include <cstdint>
#include <optional>

#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class CompanionsPort;

struct CompanionsState {
  // The companion of the gauge packets and its four gauge values.
  std::optional<uint32_t> companionId;
  int32_t gauge[4] = {};
};

struct CompanionsContext {
  ActorsPort& actors;
  CompanionsPort& companions;
  CompanionsState state;
};

void RegisterCompanions(MapGroupKit& kit);
