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
  explicit ClientBarter(ClientMapAccess& access) : a_(access) {}
  void FillBarterMarket(const std::vector<state::BarterItem>& goods) override;
  void FillExpandedBarterMarket(const std::vector<state::ExpandedBarterItem>& goods) override;

  state::BarterMarketItems& Barter() { return barter_; }
  state::ExpandedBarterMarketItems& Expanded() { return expanded_; }
  // The purchase list as the buy request carries it (0x0B0F, or 0x0B57).
  std::vector<BarterChoice> Choices(bool expanded) const;

 private:
  ClientMapAccess& a_;
  state::BarterMarketItems barter_;
  state::ExpandedBarterMarketItems expanded_;
};

// What the checks read of the player in the client state.
state::BarterHolder BarterHolderOf(const CClientState& state);

// Registers the feature in the client (its row in ClientFeatures).
void RegisterBarter(ClientMapHandlers& map);
