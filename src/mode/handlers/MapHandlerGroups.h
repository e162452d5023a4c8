#pragma once
// The handler groups of the map server, one row each: a feature added later
// adds its row here (its group registers its own ids on the router).
#include <span>

struct MapGroupKit;

struct MapHandlerGroup {
  void (*registerGroup)(MapGroupKit& kit);
};

std::span<const MapHandlerGroup> MapHandlerGroups();
