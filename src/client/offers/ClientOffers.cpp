#include "client/offers/ClientOffers.h"

#include "ui/offers/UIItemOfferWnds.h"

std::unique_ptr<ClientWindowFamilyFacts> RegisterOfferWindowFamily(ClientObjects&, WindowRegistry& registry) {
  RegisterItemOfferWindows(registry);
  return nullptr;
}
