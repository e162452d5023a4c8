#pragma once
// The barter markets as the map-server handlers reach them: a list packet
// empties the market's lists and fills its goods.
#include <string>
#include <vector>

#include "state/barter/BarterMarkets.h"

class BarterPort {
 public:
  virtual ~BarterPort() = default;

  // The barter market's goods (paid in currency items), in packet order; the
  // purchase list starts empty.
  virtual void FillBarterMarket(const std::vector<state::BarterItem>& goods) = 0;
  // The expanded market's goods (money and materials).
  virtual void FillExpandedBarterMarket(const std::vector<state::ExpandedBarterItem>& goods) = 0;
};
