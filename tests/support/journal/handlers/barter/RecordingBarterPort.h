#pragma once
// BarterPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/barter/BarterPort.h"

namespace state {
// The journal's texts of the goods.
void AppendJournal(std::string& line, const BarterItem& good);
void AppendJournal(std::string& line, const ExpandedBarterItem& good);
}  // namespace state

class RecordingBarterPort : public BarterPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void FillBarterMarket(const std::vector<state::BarterItem>& goods) override {
    Record("barter market", journal::Field("goods", goods.size()));
    for (const state::BarterItem& good : goods) Record("barter good", good);
  }
  void FillExpandedBarterMarket(const std::vector<state::ExpandedBarterItem>& goods) override {
    Record("expanded barter market", journal::Field("goods", goods.size()));
    for (const state::ExpandedBarterItem& good : goods) Record("expanded barter good", good);
  }
};
