#pragma once
// The item offers of the server in the running client: the repair, make and
// weapon-refine list windows and the make-result window (one window family),
// and the repair window's candidates from the offer handlers.
#include <memory>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/offers/OffersPort.h"

class ClientMapHandlers;
class ClientObjects;
class WindowRegistry;

class ClientOffers : public OffersPort {
 public:
  explicit ClientOffers(ClientMapAccess& access) : OffersPort(access.calls), a_(access) {}
  void AddRepairRow(const std::array<uint8_t, 24>& record) override;

 private:
  ClientMapAccess& a_;
};

void RegisterOffers(ClientMapHandlers& map);
std::unique_ptr<ClientWindowFamilyFacts> RegisterOfferWindowFamily(ClientObjects& root, WindowRegistry& registry);
