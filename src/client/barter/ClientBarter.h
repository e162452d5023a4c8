#pragma once
// The barter markets in the running client: the list packets fill the two
// markets' lists, which the market and purchase windows show and change, and
// the purchase lists become the buy requests' entries.
#include <vector>

#include "client/map/ClientMapAccess.h"
#include "mode/game/GameRequestPorts.h"
#include "mode/handlers/barter/BarterPort.h"
#include "state/barter/BarterChecks.h"
#include "state/barter/BarterMarkets.h"

class ClientMapHandlers;
class CClientState;

class ClientBarter : public BarterPort {
 public:
  // The barter markets keep their goods here: nothing else of the client is reached.
  explicit ClientBarter(ClientMapAccess&) {}
  void FillBarterMarket(const std::vector<state::BarterItem>& goods) override;
  void FillExpandedBarterMarket(const std::vector<state::ExpandedBarterItem>& goods) override;

  state::BarterMarketItems& Barter() { return barter_; }
  state::ExpandedBarterMarketItems& Expanded() { return expanded_; }
  // The purchase list as the buy request carries it (0x0B0F, or 0x0B57).
  std::vector<BarterChoice> Choices(bool expanded) const;
  // What the count window weighs a good's typed count against, by its
  // purpose: giving units back, what the purchase list holds of the good;
  // taking units in, what its market still offers (-1: no end to it); 0 for
  // a good the list lacks and for the other purposes.
  int32_t CountAvailable(int purpose, int32_t index) const;

 private:
  state::BarterMarketItems barter_;
  state::ExpandedBarterMarketItems expanded_;
};

// What the checks read of the player in the client state.
state::BarterHolder BarterHolderOf(const CClientState& state);

// Registers the feature in the client (its row in ClientFeatures).
void RegisterBarter(ClientMapHandlers& map);
