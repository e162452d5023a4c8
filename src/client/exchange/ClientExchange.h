#pragma once
// A trade with another player in the client: the exchange handlers' port over
// the client state's two offers, money and trade record, the running game
// mode's pending add and partner name, the refuse-trades switch, and the
// request box (32) and trade window (31).
#include <functional>

#include "client/map/ClientMapAccess.h"
#include "mode/handlers/exchange/ExchangePort.h"

class CClientState;
class CGameMode;
class ClientMapHandlers;

// The state half: the offers, the money and the game mode's values (tests
// make it over a bare state and no game mode).
class ClientExchangeState : public ExchangePort {
 public:
  explicit ClientExchangeState(CClientState& state, std::function<CGameMode*()> game = {})
      : state_(state), game_(std::move(game)) {}

  std::string PartnerName() override;
  void EndExchange() override;
  void ClearAddPending() override;
  int32_t LastAddCount() override;
  // The inventory entry's count, at most what it holds, goes into the offer;
  // an index the inventory lacks, or a count below 1, adds nothing.
  void OfferMyItem(int32_t index, int32_t count) override;
  // The amount leaves the purse (never below 0) and joins the offered amount
  // (summed wide, held at the 32-bit limit); a negative amount moves nothing.
  void OfferMyMoney(int32_t amount) override;
  void SetPartnerMoney(int32_t amount) override;
  void AddPartnerItem(const ITEM_INSTANCE& item) override;

 protected:
  // The partner's name everywhere it is kept, and the trade's start.
  void SetPartnerName(const std::string& name);
  void BeginTrade(int32_t charId, int16_t level);
  CClientState& state_;
  std::function<CGameMode*()> game_;
};

class ClientExchange : public ClientExchangeState {
 public:
  explicit ClientExchange(ClientMapAccess& access);
  bool RefusingRequests() override;
  void ShowRequest(std::string_view name, int32_t charId, int16_t level) override;
  void StartExchange(int32_t charId, int16_t level) override;

 private:
  ClientMapAccess& access_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterExchange(ClientMapHandlers& map);
