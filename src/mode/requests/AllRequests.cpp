// The features' request lists, one row each, for the start-up check.
#include "mode/requests/RequestChecks.h"
#include "mode/requests/cashshop/CashShopRequests.h"
#include "mode/requests/characters/CharacterRequests.h"
#include "mode/requests/items/ItemRequests.h"
#include "mode/requests/login/LoginRequests.h"
#include "mode/requests/macro/MacroRequests.h"
#include "mode/requests/names/NameRequests.h"
#include "mode/requests/npc/NpcRequests.h"
#include "mode/requests/options/OptionRequests.h"
#include "mode/requests/services/ServiceRequests.h"
#include "mode/requests/session/SessionRequests.h"
#include "mode/requests/status/StatusRequests.h"
#include "mode/requests/whispers/WhisperRequests.h"

namespace requests {

std::span<const RequestFeature> AllRequestFeatures() {
  static const RequestFeature kFeatures[] = {
      {"items", ItemRequestList()},
      {"login", LoginRequestList()},
      {"characters", CharacterRequestList()},
      {"session", SessionRequestList()},
      {"bare answers", BareAnswerRequestList()},
      {"status", StatusRequestList()},
      {"cash shop", CashShopRequestList()},
      {"npc", NpcRequestList()},
      {"names", NameRequestList()},
      {"whispers", WhisperRequestList()},
      {"macro", MacroRequestList()},
      {"options", OptionRequestList()},
      {"services", ServiceRequestList()},
  };
  return kFeatures;
}

}  // namespace requests
