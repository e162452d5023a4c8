#pragma once
// The navigation group of the map-server handlers: a navigation request of
// the server (0x08E2) and the airship state (0x096B).
#include "mode/handlers/common/MapGroupKit.h"

class NavigationPort;

struct NavigationContext {
  NavigationPort& navigation;
};

void RegisterNavigation(MapGroupKit& kit);
