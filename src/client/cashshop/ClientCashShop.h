#pragma once
// The cash shop in the running client: the goods packets fill the client
// state's tab lists (names from the item tables), and the shop window reads
// them, remembers its tab in one settings entry, and opens the charge page
// and the banners' links in the system's browser.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/cashshop/CashShopPort.h"
#include "ui/cashshop/CashShopWindowData.h"

class CGameMode;
class ClientMapHandlers;
class ScriptGameServices;
class CClientState;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
namespace platform {
class SettingsStore;
}
namespace ui {
class PageOpener;
}

class ClientCashShop : public CashShopPort {
 public:
  explicit ClientCashShop(ClientMapAccess& access) : a_(access) {}
  void AddCashShopGood(int tab, uint32_t itemId, uint32_t price) override;
  void SetLimitedSale(const std::vector<LimitedSaleGood>& goods) override;

 private:
  std::string NameOf(uint32_t itemId) const;
  ClientMapAccess& a_;
};

class ClientCashShopWindows : public CashShopWindowData, public ClientWindowFamilyFacts {
 public:
  // The key and value of the remembered tab under the program's key.
  static constexpr const char* kTabKey = "\\Quelbit";
  static constexpr const char* kTabValue = "CASH_CATEGORY";

  ClientCashShopWindows(CClientState& state, platform::SettingsStore& settings, std::string programKey,
                        ui::PageOpener& pages, ScriptGameServices& scripts, std::function<CGameMode*()> game = {},
                        std::function<bool()> exchangeOpen = {})
      : state_(state),
        settings_(settings),
        scripts_(scripts),
        programKey_(std::move(programKey)),
        pages_(pages),
        game_(std::move(game)),
        exchangeOpen_(std::move(exchangeOpen)) {}
  state::ShopsRecord* Shops() override;
  int SavedTab() override;
  uint32_t AccountId() override;
  void SaveTab(int tab) override;
  bool OpenPage(const std::string& address) override;
  // The banner script ("set_cashshop_banner") calls add_cashshop_banner once
  // per banner; while it runs, those calls come to the list answered here.
  std::vector<CashShopBanner> LoadBanners() override;
  // The running game mode's held object and drag start.
  ui::HeldItemFacts Held() override;
  void BeginDrag(int kind, const ITEM_INSTANCE& item) override;
  bool ExchangeOpen() override { return exchangeOpen_ && exchangeOpen_(); }

 private:
  CClientState& state_;
  platform::SettingsStore& settings_;
  ScriptGameServices& scripts_;
  std::string programKey_;
  ui::PageOpener& pages_;
  std::function<CGameMode*()> game_;
  std::function<bool()> exchangeOpen_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterCashShop(ClientMapHandlers& map);
std::unique_ptr<ClientWindowFamilyFacts> RegisterCashShopWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      WindowsRecord& windows, WindowRegistry& registry);
