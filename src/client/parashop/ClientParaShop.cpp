#include "client/parashop/ClientParaShop.h"

#include "client/ClientObjects.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/parashop/UIParaShopWnds.h"
#include "ui/text/ItemNames.h"

std::unique_ptr<ClientWindowFamilyFacts> RegisterParaShopWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  auto windows = std::make_unique<ClientParaShopWindows>(
      *root.state_, [&root] { return root.RunningGameMode(); },
      [&root](int32_t id) { return root.itemNames_ ? root.itemNames_->DescName(id) : std::to_string(id); });
  windows->trade.exchangeOpen = [&root] {
    return root.windowMgr_ && root.windowMgr_->GetWindow(WindowId::Exchange) != nullptr;
  };
  RegisterParaShopWindows(registry, &windows->trade);
  return windows;
}
