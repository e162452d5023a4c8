// The features' request lists, one row each, for the start-up check.
#include "mode/requests/RequestChecks.h"
#include "mode/requests/barter/BarterRequests.h"
#include "mode/requests/cart/CartRequests.h"
#include "mode/requests/cashshop/CashShopRequests.h"
#include "mode/requests/equipment/EquipmentRequests.h"
#include "mode/requests/exchange/ExchangeRequests.h"
#include "mode/requests/items/ItemRequests.h"
#include "mode/requests/mail/MailRequests.h"
#include "mode/requests/party/PartyJoinRequests.h"
#include "mode/requests/shops/ShopRequests.h"
#include "mode/requests/shortcuts/ShortcutRequests.h"
#include "mode/requests/storage/StorageRequests.h"
#include "mode/requests/swapset/SwapSetRequests.h"
#include "mode/requests/vending/VendingRequests.h"

namespace requests {

std::span<const RequestFeature> AllRequestFeatures() {
  static const RequestFeature kFeatures[] = {
      {"items", ItemRequestList()},
      {"equipment", EquipmentRequestList()},
      {"swapset", SwapSetRequestList()},
      {"exchange", ExchangeRequestList()},
      {"storage", StorageRequestList()},
      {"cart", CartRequestList()},
      {"mail", MailRequestList()},
      {"shortcuts", ShortcutRequestList()},
      {"shops", ShopRequestList()},
      {"vending", VendingRequestList()},
      {"barter", BarterRequestList()},
      {"cashshop", CashShopRequestList()},
      {"party join", PartyJoinRequestList()},
  };
  return kFeatures;
}

}  // namespace requests
