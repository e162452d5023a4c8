#pragma once
// The barter markets as the map-server handlers reach them: a list packet
// empties the market's lists and fills its goods.
#include <string>
#include <vector>

#include "mode/router/PortCalls.h"
#include "state/barter/BarterMarkets.h"

namespace state {
// Their journal texts.
void AppendJournal(std::string& line, const BarterItem& good);
void AppendJournal(std::string& line, const ExpandedBarterItem& good);
}  // namespace state

class BarterPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // The barter market's goods (paid in currency items), in packet order; the
  // purchase list starts empty.
  virtual void FillBarterMarket(const std::vector<state::BarterItem>& goods) {
    Record("barter market", journal::Field("goods", goods.size()));
    for (const state::BarterItem& good : goods) Record("barter good", good);
  }
  // The expanded market's goods (money and materials).
  virtual void FillExpandedBarterMarket(const std::vector<state::ExpandedBarterItem>& goods) {
    Record("expanded barter market", journal::Field("goods", goods.size()));
    for (const state::ExpandedBarterItem& good : goods) Record("expanded barter good", good);
  }
};
