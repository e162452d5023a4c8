#pragma once
// What the shop windows read of the running client: the client state, the
// running game mode's held object and drag start, the count window, item and
// player names, the manner filter and the tick clock.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/vending/VendingWindowPorts.h"

class CClientState;
class CGameMode;
class CPlayerNameDictionary;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;

class ClientVendingData : public ui::VendingData, public ClientWindowFamilyFacts {
 public:
  // What the windows' data asks of the other features (each unset: no, none
  // or nothing done).
  struct Hooks {
    std::function<bool(int)> askCount;
    std::function<CPlayerNameDictionary*()> names;
    std::function<void(int)> saveShop;
    std::function<bool(int)> loadShop;
  };
  ClientVendingData(CClientState& state, std::function<CGameMode*()> game, Hooks hooks)
      : state_(state), game_(std::move(game)), h_(std::move(hooks)) {}
  CClientState& State() override { return state_; }
  ui::HeldItemFacts Held() override;
  void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) override;
  bool AskCount(int purpose) override { return h_.askCount && h_.askCount(purpose); }
  std::string DisplayName(const ITEM_INSTANCE& item) override;
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override;
  // The dictionary's name; an unknown one is asked of the server once.
  std::optional<std::string> PlayerName(int32_t charId) override;
  // The running game mode's name card of the actor.
  std::string ActorName(uint32_t actorId) override;
  bool BadWord(const std::string& text) override;
  // The title the shop was opened with (the client state keeps what the open request sent).
  std::string OwnShopTitle() override;
  uint32_t Now() override;
  // The merchant-store backup of the web services.
  void SaveShop(int mode) override {
    if (h_.saveShop) h_.saveShop(mode);
  }
  bool LoadShop(int mode) override { return h_.loadShop && h_.loadShop(mode); }

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  const Hooks h_;
  std::set<int32_t> asked_;
 public:
  // The client-info file's language type.
  int ServiceType() override;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterVendingWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                     WindowsRecord& windows, WindowRegistry& registry);
