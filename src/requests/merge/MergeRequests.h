#pragma once
// The requests of the item merge window: merging the ticked stacks, or
// declining.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x096E: merges the stacks at the inventory indexes into one.
Packet RequestMergeItems(std::span<const int16_t> indexes);
// 0x0974: declines the merge (the window closed without one).
Packet RequestMergeCancel();

std::span<const RequestEntry> MergeRequestList();

}  // namespace requests
