#pragma once
// The item-change group of the map-server handlers: after a service changes
// one of the player's items (a card in or out, a refine, a reform, a grade
// enchant) the server sends its new values; the record is found in the
// inventory or the equipment, changed, stored back and shown.
#include "mode/handlers/common/MapGroupKit.h"

void RegisterItemChanges(MapGroupKit& kit);
