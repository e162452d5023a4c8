#include "client/parashop/ClientParaShop.h"

#include "client/ClientObjects.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/parashop/UIParaShopWnds.h"
#include "ui/text/ItemNames.h"

std::unique_ptr<ClientWindowFamilyFacts> RegisterParaShopWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  auto windows = std::make_unique<ClientParaShopWindows>(
      *root.services.state_, std::cref(root.run.runningGame_),
      [&root](int32_t id) { return root.windows.itemNames_.DescName(id); });
  windows->trade.exchangeOpen = [&root] {
    return root.windows.windowMgr_ && root.windows.windowMgr_->GetWindow(WindowId::Exchange) != nullptr;
  };
  RegisterParaShopWindows(registry, &windows->trade);
  return windows;
}
