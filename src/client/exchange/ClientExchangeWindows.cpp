/*
 * Gives the trade windows their view of the client: offers, money and item names from the client
 * state, and the held object from the running game mode. Nothing is cached here, so each call
 * reflects the current state, and results are copies the window may keep. The count question is
 * forwarded to the item count window.
 */
#include "client/exchange/ClientExchangeWindows.h"

#include "client/ClientObjects.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/exchange/UIExchangeWnds.h"
#include "ui/items/UIItemDropCntWnd.h"

namespace {

// Slots with count 0 are left out and the rest close up in order, so offers in slots 0 and 3 come
// back at positions 0 and 1, not at their slot numbers.
std::vector<ITEM_INSTANCE> InUse(const ExchangeOffer& offer) {
  std::vector<ITEM_INSTANCE> out;
  for (const ITEM_INSTANCE& slot : offer)
    if (slot.count != 0) out.push_back(slot);
  return out;
}

}  // namespace

std::vector<ITEM_INSTANCE> ClientExchangeData::MyOffer() { return InUse(state_.Shops().myExchangeOffer); }
std::vector<ITEM_INSTANCE> ClientExchangeData::PartnerOffer() { return InUse(state_.Shops().partnerExchangeOffer); }
int32_t ClientExchangeData::MyMoney() { return state_.Shops().myExchangeMoney; }
int32_t ClientExchangeData::PartnerMoney() { return state_.Shops().partnerExchangeMoney; }
int32_t ClientExchangeData::Purse() { return state_.Status().money; }

ui::HeldItem ClientExchangeData::Held() {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return {};
  ui::HeldItem held;
  held.kind = game->heldObject.kind;
  held.index = game->heldObject.id;
  held.count = game->heldObject.count;
  return held;
}

std::string ClientExchangeData::DisplayName(const ITEM_INSTANCE& item) {
  std::string name;
  item.GetDisplayName(state_.m_itemTables, name);
  return name;
}

void ClientExchangeData::KeepPartnerName(const std::string& name) {
  state_.Exchange().partnerName = name;
  // Both copies of the name are written, because other code prefers the game mode's copy while one
  // is running.
  if (CGameMode* game = game_ ? game_() : nullptr) game->tradeTargetName = name;
}

int ClientExchangeData::ServiceType() { return state_.Services().Language().ServiceType(); }

int32_t ClientExchangeData::ItemNameColour(const ITEM_INSTANCE& item) {
  // Drops the top byte, keeping 24 bits of colour: 0xFF112233 becomes 0x112233, which is not
  // negative as an int32_t.
  return int32_t(state_.GetItemNameColor(item) & 0xFFFFFF);
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterExchangeWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      WindowsRecord& windows,
                                                                      WindowRegistry& registry) {
  auto data = std::make_unique<ClientExchangeData>(
      *services.state_, std::cref(run.runningGame_),
      [&windows](int purpose) { return AskItemCount(windows.windowMgr_.get(), purpose); });
  RegisterExchangeWindows(registry, data.get());
  return data;
}
