#pragma once
// What the trade windows (31 and 32) read of the running client: the client
// state's two offers, money and purse, the running game mode's held object,
// and the count window for a dropped stack.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/exchange/ExchangeWindowPorts.h"

class CClientState;
class CGameMode;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;

class ClientExchangeData : public ui::ExchangeData, public ClientWindowFamilyFacts {
 public:
  // The count entry window (unset: no count is asked).
  ClientExchangeData(CClientState& state, std::function<CGameMode*()> game, std::function<bool(int)> askCount)
      : state_(state), game_(std::move(game)), askCount_(std::move(askCount)) {}
  std::vector<ITEM_INSTANCE> MyOffer() override;
  std::vector<ITEM_INSTANCE> PartnerOffer() override;
  int32_t MyMoney() override;
  int32_t PartnerMoney() override;
  int32_t Purse() override;
  ui::HeldItem Held() override;
  bool AskCount(int purpose) override { return askCount_ && askCount_(purpose); }
  std::string DisplayName(const ITEM_INSTANCE& item) override;
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override;
  void KeepPartnerName(const std::string& name) override;
  int ServiceType() override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  const std::function<bool(int)> askCount_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterExchangeWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      WindowsRecord& windows, WindowRegistry& registry);
