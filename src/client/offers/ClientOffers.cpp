#include "client/offers/ClientOffers.h"

#include "client/map/ClientMap.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/offers/UIItemOfferWnds.h"

void ClientOffers::AddRepairRow(const std::array<uint8_t, 24>& record) {
  if (UIWindow* window = a_.windows.GetWindow(WindowId::ItemRepair))
    window->SendMsg(nullptr, UIItemOfferListWnd::kMsgAdd, reinterpret_cast<intptr_t>(record.data()));
}

void RegisterOffers(ClientMapHandlers& map) { map.Add<ClientOffers, OffersPort>(); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterOfferWindowFamily(ClientObjects&, WindowRegistry& registry) {
  RegisterItemOfferWindows(registry);
  return nullptr;
}
