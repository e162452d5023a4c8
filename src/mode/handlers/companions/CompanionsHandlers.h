#pragma once
// The companions group of the map-server handlers: the companion's four
// gauge values and the summoned units' two.
#include <cstdint>
#include <optional>

#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class CompanionsPort;

struct CompanionsContext {
  ActorsPort& actors;
  CompanionsPort& companions;
};

void RegisterCompanions(MapGroupKit& kit);
