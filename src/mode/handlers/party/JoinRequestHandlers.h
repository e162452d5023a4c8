#pragma once
// The party join request group of the map-server handlers: another player
// asks to join the party the player leads (0x0AE7).
#include "mode/handlers/common/MapGroupKit.h"

class JoinRequestPort;

struct JoinRequestContext {
  JoinRequestPort& requests;
};

void RegisterJoinRequests(MapGroupKit& kit);
