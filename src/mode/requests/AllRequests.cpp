// The features' request lists, one row each, for the start-up check.
#include "mode/requests/RequestChecks.h"
#include "mode/requests/achievements/AchievementRequests.h"
#include "mode/requests/attendance/AttendanceRequests.h"
#include "mode/requests/booking/BookingRequests.h"
#include "mode/requests/cashshop/CashShopRequests.h"
#include "mode/requests/enchant/EnchantRequests.h"
#include "mode/requests/hotkeys/HotKeyRequests.h"
#include "mode/requests/info/InfoRequests.h"
#include "mode/requests/items/ItemRequests.h"
#include "mode/requests/login/LoginRequests.h"

namespace requests {

std::span<const RequestFeature> AllRequestFeatures() {
  static const RequestFeature kFeatures[] = {
      {"achievements", AchievementRequestList()},
      {"attendance", AttendanceRequestList()},
      {"booking", BookingRequestList()},
      {"cashshop", CashShopRequestList()},
      {"enchant", EnchantRequestList()},
      {"hotkeys", HotKeyRequestList()},
      {"info", InfoRequestList()},
      {"items", ItemRequestList()},
      {"login", LoginRequestList()},
  };
  return kFeatures;
}

}  // namespace requests
