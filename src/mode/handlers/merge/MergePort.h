#pragma once
// The item merge as the map-server handlers reach it: the stacks offered for
// joining, and the count of the stack a merge made.
#include <cstdint>
#include <string>
#include <vector>

#include "mode/router/PortCalls.h"

class MergePort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // The inventory indexes of the candidate stacks (the merge window is open):
  // the window's check boxes are made anew for them.
  virtual void OfferMerge(const std::vector<int16_t>& indexes) {
    std::string line = "merge offered";
    for (int16_t index : indexes) line += " " + std::to_string(index);
    RecordLine("merge offered", line);
  }
  // A merge succeeded: the stack at the index holds the new count.
  virtual void ApplyMerge(int index, int count) {
    Record("merge applied", journal::Field("index", index), journal::Field("count", count));
  }
};
