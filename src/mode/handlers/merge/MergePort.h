#pragma once
// The item merge as the map-server handlers reach it: the stacks offered for
// joining, and the count of the stack a merge made.
#include <cstdint>
#include <string>
#include <vector>

class MergePort {
 public:
  virtual ~MergePort() = default;

  // The inventory indexes of the candidate stacks (the merge window is open):
  // the window's check boxes are made anew for them.
  virtual void OfferMerge(const std::vector<int16_t>& indexes) = 0;
  // A merge succeeded: the stack at the index holds the new count.
  virtual void ApplyMerge(int index, int count) = 0;
};
