#pragma once
// The client state's lists that one map (and its server) fills: the storage,
// the NPC shop lists, the buying-store items, the own shop's items and the
// stat bonuses. A map entry and a map-server change empty them.
class CClientState;

namespace state {

void ResetMapLists(CClientState& state);

}  // namespace state
