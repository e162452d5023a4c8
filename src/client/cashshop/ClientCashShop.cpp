/*
 * Fills the cash shop's tab lists and gives the shop window its data and actions. ClientCashShop
 * turns incoming goods into list entries in the client state's shops record, and
 * ClientCashShopWindows hands that same record to the window, so the two classes share it without
 * calling each other. The window side also keeps the last tab in the settings, gathers banners
 * from a script and passes drags to the running game mode. The two register functions at the end
 * and in the middle hook each half into the client.
 */
#include "client/cashshop/ClientCashShop.h"

#include <cstdio>

#include "client/ClientObjects.h"
#include "client/items/ClientItemWindows.h"
#include "client/map/ClientMap.h"
#include "client/ports/ScriptGameServices.h"
#include "mode/game/GameMode.h"
#include "platform/SettingsStore.h"
#include "script/LuaBridge.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "state/cashshop/CashShopGoods.h"
#include "state/shops/ShopsRecord.h"
#include "ui/cashshop/UIqCashCallWnd.h"
#include "ui/cashshop/UICashShopWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/media/WebBrowser.h"

namespace {

namespace goods = state::cashshop;

}  // namespace

// Looks the name up through a throwaway item that carries just the id and the identified mark, so
// the item tables give the name of an identified item.
std::string ClientCashShop::NameOf(uint32_t itemId) const {
  ITEM_INSTANCE item;
  item.SetItemId(static_cast<int32_t>(itemId));
  item.identified = 1;
  std::string name;
  item.GetDisplayName(a_.state.m_itemTables, name);
  return name;
}

// Appends to what the tab already holds; a tab number without a list drops the good silently.
void ClientCashShop::AddCashShopGood(int tab, uint32_t itemId, uint32_t price) {
  if (state::ItemListRecord* list = a_.state.Shops().CashShopTab(tab))
    list->Append(goods::MakeGood(itemId, price, tab, NameOf(itemId)));
}

void ClientCashShop::SetLimitedSale(const std::vector<LimitedSaleGood>& sale) {
  state::ItemListRecord* list = a_.state.Shops().CashShopTab(goods::kLimitedTab);
  if (!list) return;
  // The sale replaces the previous one as a whole, so an empty vector leaves the limited tab
  // empty.
  list->Clear();
  for (const LimitedSaleGood& g : sale)
    list->Append(goods::MakeLimitedGood(g.itemId, g.total, g.remaining, g.price, g.saleStart, g.saleEnd,
                                        NameOf(g.itemId)));
}

void RegisterCashShop(ClientMapHandlers& map) { map.Add<ClientCashShop, CashShopPort>(); }

// ---- the shop window's facts ----

state::ShopsRecord* ClientCashShopWindows::Shops() { return &state_.Shops(); }

uint32_t ClientCashShopWindows::AccountId() { return state_.Character().accountId; }

// A missing value, or one that is not a DWORD, gives tab 0. The number is then clamped to the
// existing tabs: a stored 0xFFFFFFFF reads back as -1 and becomes 0, and one past the end becomes
// kTabCount - 1.
int ClientCashShopWindows::SavedTab() {
  const std::optional<platform::SettingValue> value = settings_.GetValue(programKey_ + kTabKey, kTabValue);
  const std::optional<uint32_t> tab = value ? value->AsDword() : std::nullopt;
  if (!tab) return 0;
  const int32_t signedTab = static_cast<int32_t>(*tab);
  return signedTab < 0 ? 0 : signedTab >= goods::kTabCount ? goods::kTabCount - 1 : signedTab;
}

void ClientCashShopWindows::SaveTab(int tab) {
  const std::string key = programKey_ + kTabKey;
  if (settings_.CreateKey(key))
    settings_.SetValue(key, kTabValue, platform::SettingValue::FromDword(static_cast<uint32_t>(tab)));
}

bool ClientCashShopWindows::OpenPage(const std::string& address) {
  if (pages_.OpenPage(address)) return true;
  std::fprintf(stderr, "[cash shop] refused to open \"%s\": only http and https addresses open\n", address.c_str());
  return false;
}

std::vector<CashShopBanner> ClientCashShopWindows::LoadBanners() {
  std::vector<CashShopBanner> banners;
  script::CLuaBridge* bridge = state_.m_luaBridge.get();
  if (!bridge) return banners;
  // The callback writes into the local vector by reference, so it is installed just for this
  // script call and must be taken off before the function returns.
  scripts_.cashShopBannerAdded = [&banners](const std::string& image, const std::string& link) {
    banners.push_back(CashShopBanner{image, link});
  };
  bridge->Call("set_cashshop_banner", "");
  scripts_.cashShopBannerAdded = nullptr;
  return banners;
}

ui::HeldItemFacts ClientCashShopWindows::Held() { return HeldItemOf(game_ ? game_() : nullptr); }

void ClientCashShopWindows::BeginDrag(int kind, const ITEM_INSTANCE& item) {
  // The goods carry no inventory index of their own (-1), which the drag keeps.
  if (CGameMode* game = game_ ? game_() : nullptr) game->BeginDragItem(kind, item, 1, -1);
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterCashShopWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      WindowsRecord& windows,
                                                                      WindowRegistry& registry) {
  // The window registry gets a raw pointer to these facts, so the caller has to keep the returned
  // object alive as long as the windows use it. The running game goes in by reference and is
  // looked up on each call, which lets the facts follow a change of game mode.
  auto facts = std::make_unique<ClientCashShopWindows>(
      *services.state_, run.settings_, ProgramRegistryKey(), run.pageOpener_, services.game_,
      std::cref(run.runningGame_),
      [&windows] { return windows.windowMgr_ && windows.windowMgr_->GetWindow(WindowId::Exchange) != nullptr; });
  RegisterCashShopWindows(registry, facts.get());
  RegisterCashCallWindow(registry);
  return facts;
}
