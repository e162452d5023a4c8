// The features' request lists, one row each, for the start-up check.
#include "mode/requests/RequestChecks.h"
#include "mode/requests/items/ItemRequests.h"
#include "mode/requests/actions/ActionRequests.h"
#include "mode/requests/npc/NpcRequests.h"
#include "mode/requests/session/SessionRequests.h"
#include "mode/requests/skills/SkillRequests.h"
#include "mode/requests/status/StatusRequests.h"

namespace requests {

std::span<const RequestFeature> AllRequestFeatures() {
  static const RequestFeature kFeatures[] = {
      {"items", ItemRequestList()},
      {"actions", ActionRequestList()},
      {"npc", NpcRequestList()},
      {"session", SessionRequestList()},
      {"skills", SkillRequestList()},
      {"status", StatusRequestList()},
  };
  return kFeatures;
}

}  // namespace requests
