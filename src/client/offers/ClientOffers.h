#pragma once
// The item offers of the server in the running client: the repair, make and
// weapon-refine list windows and the make-result window (one window family),
// and the repair window's candidates from the offer handlers.
#include <functional>
#include <memory>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/offers/OffersPort.h"
#include "ui/offers/UIItemOfferWnds.h"

class CClientState;
class CGameMode;

class ClientMapHandlers;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;

class ClientOffers : public OffersPort {
 public:
  explicit ClientOffers(ClientMapAccess& access) : a_(access) {}
  void AddRepairRow(const std::array<uint8_t, 24>& record) override;

 private:
  ClientMapAccess& a_;
};

class ClientOfferWindows : public OfferWindowData, public ClientWindowFamilyFacts {
 public:
  ClientOfferWindows(std::function<CGameMode*()> game, std::function<CClientState*()> state)
      : game_(std::move(game)), state_(std::move(state)) {}
  bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index) override;
  void TakePiece(int32_t index) override;
  void PutPiece(const ITEM_INSTANCE& item, bool refresh) override;
  std::vector<std::string> MaterialLines(int32_t itemId) override;

 private:
  std::function<CGameMode*()> game_;
  std::function<CClientState*()> state_;
};

void RegisterOffers(ClientMapHandlers& map);
std::unique_ptr<ClientWindowFamilyFacts> RegisterOfferWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                   WindowRegistry& registry);
