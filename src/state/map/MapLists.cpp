/*
 * Empties the per-map lists through their owners; other client state is left alone.
 */
#include "state/map/MapLists.h"

#include "state/ClientState.h"

namespace state {

void ResetMapLists(CClientState& state) {
  state.Items().storage.Clear();
  state.Shops().ClearNpcShopLists();
  state.Shops().buyingStoreItems.Clear();
  state.Shops().myShopItems.Clear();
  state.ClearStatBonus();
}

}  // namespace state
