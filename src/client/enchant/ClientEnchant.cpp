/*
 * Passes the map server's enchant messages to the open enchant window, and serves that window's
 * own needs: table lookups, inventory writes and effects on the player. The tables are built by a
 * maker given at registration and loaded on the first use that succeeds in making them. State and
 * effect manager are fetched through callables at each use, so an absent one turns the request
 * into no action.
 */
#include "client/enchant/ClientEnchant.h"

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "script/ItemDBToIDMgr.h"
#include "state/ClientState.h"
#include "ui/enchant/UIEnchantWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

// Gives null when the window is not there or has another type; the callers then drop the message.
UIEnchantWnd* EnchantWindow(UIWindowMgr& windows) {
  return dynamic_cast<UIEnchantWnd*>(windows.GetWindow(WindowId::Enchant));
}

}  // namespace

int32_t ClientEnchant::Weight() { return a_.state.Status().weight; }
int32_t ClientEnchant::MaxWeight() { return a_.state.Status().weightMax; }

void ClientEnchant::OpenEnchant(uint32_t low, uint32_t high) {
  if (UIEnchantWnd* window = EnchantWindow(a_.windows)) window->OpenEnchant(low, high);
}

void ClientEnchant::EnchantResult(uint32_t result, uint32_t value) {
  if (UIEnchantWnd* window = EnchantWindow(a_.windows)) window->OnEnchantResult(result, value);
}

const CEnchantMgr* ClientEnchantWindows::Tables() {
  // Only success is remembered: if the maker returns null, tables_ stays null and the next call
  // tries again.
  if (!tables_ && makeTables_) {
    tables_ = makeTables_();
    // The scripts report their own failures; a partial table stays usable.
    if (tables_) tables_->LoadEnchantList();
  }
  return tables_.get();
}

const ENCHANT_INFO* ClientEnchantWindows::FindEnchant(uint32_t low, uint32_t high) {
  const CEnchantMgr* tables = Tables();
  return tables ? tables->FindEnchant(low, high) : nullptr;
}

void ClientEnchantWindows::SetInventoryItem(const ITEM_INSTANCE& item) {
  if (CClientState* state = state_ ? state_() : nullptr) state->Items().inventory.Set(item, true);
}

void ClientEnchantWindows::LaunchPlayerEffect(int effectId, uint32_t startDelayMs) {
  CClientState* state = state_ ? state_() : nullptr;
  CEffectMgr* effects = effects_ ? effects_() : nullptr;
  if (!state || !effects) return;
  const auto owner = static_cast<int32_t>(state->Character().accountId);
  CEffect* made = effects->LaunchEffect(owner, effectId, 0, 0, 0, 0, -1, false, 0);
  // A zero delay leaves the launched effect's own start delay untouched.
  if (made && startDelayMs) made->SetStartDelay(static_cast<int32_t>(startDelayMs));
}

void RegisterEnchant(ClientMapHandlers& map) { map.Add<ClientEnchant, EnchantPort>(); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterEnchantWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                     WindowsRecord& windows, WindowRegistry& registry) {
  auto facts = std::make_unique<BoundFamilyFacts<ClientEnchantWindows>>(
      run.later_.enchant,
      [&run, &services, &windows]() -> std::unique_ptr<CEnchantMgr> {
        // The state is read when the tables are made, not at registration, and the slot-count
        // callback below keeps that raw pointer.
        CClientState* state = services.state_.get();
        return std::make_unique<CEnchantMgr>(
            &run.resourceMgr_.Files(),
            [&windows](const std::string& name) {
              // The name table is looked up for each name; without it the name resolves to item id
              // 0.
              CItemDBToIDMgr* names = windows.managers_ ? windows.managers_->ItemDbToId() : nullptr;
              return names ? names->GetItemId(name) : 0;
            },
            [state](int32_t itemId) {
              if (!state) return 0;
              ITEM_INSTANCE item;
              item.SetItemId(itemId);
              return item.GetSlotCount(state->m_itemTables);
            });
      },
      [&services] { return services.state_.get(); }, [&services] { return services.effects_.Manager(); });
  RegisterEnchantWindow(registry, facts.get());
  return facts;
}
