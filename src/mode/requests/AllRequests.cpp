// The features' request lists, one row each, for the start-up check.
#include "mode/requests/RequestChecks.h"
#include "mode/requests/items/ItemRequests.h"
#include "mode/requests/actions/ActionRequests.h"
#include "mode/requests/admin/AdminRequests.h"
#include "mode/requests/collection/CollectionRequests.h"
#include "mode/requests/companions/CompanionChoiceRequests.h"
#include "mode/requests/crafting/CraftingRequests.h"
#include "mode/requests/friends/FriendListRequests.h"
#include "mode/requests/guild/GuildRelationRequests.h"
#include "mode/requests/items/InventoryExpansionRequests.h"
#include "mode/requests/mail/MailListRequests.h"
#include "mode/requests/memorial/MemorialRequests.h"
#include "mode/requests/misc/NumberedRequests.h"
#include "mode/requests/npc/NpcRequests.h"
#include "mode/requests/options/OptionRequests.h"
#include "mode/requests/session/SessionRequests.h"
#include "mode/requests/shops/ShopSessionRequests.h"
#include "mode/requests/skills/SkillRequests.h"
#include "mode/requests/status/StatusRequests.h"

namespace requests {

std::span<const RequestFeature> AllRequestFeatures() {
  static const RequestFeature kFeatures[] = {
      {"items", ItemRequestList()},
      {"actions", ActionRequestList()},
      {"admin", AdminRequestList()},
      {"collection", CollectionRequestList()},
      {"companion choices", CompanionChoiceRequestList()},
      {"crafting", CraftingRequestList()},
      {"friend list", FriendListRequestList()},
      {"guild relations", GuildRelationRequestList()},
      {"inventory expansion", InventoryExpansionRequestList()},
      {"mail lists", MailListRequestList()},
      {"memorial", MemorialRequestList()},
      {"numbered", NumberedRequestList()},
      {"npc", NpcRequestList()},
      {"options", OptionRequestList()},
      {"session", SessionRequestList()},
      {"shop sessions", ShopSessionRequestList()},
      {"skills", SkillRequestList()},
      {"status", StatusRequestList()},
  };
  return kFeatures;
}

}  // namespace requests
