#include "client/parashop/ClientParaShop.h"

#include "client/ClientObjects.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/parashop/UIParaShopWnds.h"
#include "ui/text/ItemNames.h"

std::unique_ptr<ClientWindowFamilyFacts> RegisterParaShopWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      WindowsRecord& windows,
                                                                      WindowRegistry& registry) {
  auto facts = std::make_unique<ClientParaShopWindows>(
      *services.state_, std::cref(run.runningGame_), [&windows](int32_t id) { return windows.itemNames_.DescName(id); },
      [&windows] { return windows.windowMgr_ && windows.windowMgr_->GetWindow(WindowId::Exchange) != nullptr; });
  RegisterParaShopWindows(registry, &facts->trade);
  return facts;
}
