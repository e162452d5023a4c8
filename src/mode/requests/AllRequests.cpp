// The features' request lists, one row each, for the start-up check.
#include "mode/requests/RequestChecks.h"
#include "mode/requests/items/ItemRequests.h"
#include "mode/requests/macro/MacroRequests.h"

namespace requests {

std::span<const RequestFeature> AllRequestFeatures() {
  static const RequestFeature kFeatures[] = {
      {"items", ItemRequestList()},
      {"macro", MacroRequestList()},
  };
  return kFeatures;
}

}  // namespace requests
