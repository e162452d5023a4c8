/*
 * Keeps the trade's data in step with the exchange messages and opens the two trade windows. A
 * request stores the partner's name and shows the accept box; the start then takes that stored
 * name, resets both offers and builds the trade window. The partner's name lives both in the trade
 * record and in the running game mode, which is why it is written through one method.
 */
#include "client/exchange/ClientExchange.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "client/map/ClientMap.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/exchange/UIExchangeWnds.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// Narrows a 64-bit sum without wrapping: 2147483000 + 1000 becomes 2147483647, not a negative
// amount.
int32_t HeldToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::string ClientExchangeState::PartnerName() {
  // The game mode's name wins; the record's copy serves only when no game mode is running.
  if (CGameMode* game = game_ ? game_() : nullptr) return game->tradeTargetName;
  return state_.Exchange().partnerName;
}

void ClientExchangeState::SetPartnerName(const std::string& name) {
  state_.Exchange().partnerName = name;
  if (CGameMode* game = game_ ? game_() : nullptr) game->tradeTargetName = name;
}

void ClientExchangeState::BeginTrade(int32_t charId, int16_t level) {
  state::ExchangeRecord& trade = state_.Exchange();
  // Copies the winning name into the record, because StartExchange later reads it from there for
  // the window.
  trade.partnerName = PartnerName();
  trade.partnerCharId = charId;
  trade.partnerLevel = level;
  trade.open = true;
  state_.ClearMyExchangeOffer();
  state_.ClearPartnerExchangeOffer();
}

void ClientExchangeState::EndExchange() {
  state_.Exchange().open = false;
  state_.ClearMyExchangeOffer();
}

void ClientExchangeState::ClearAddPending() {
  if (CGameMode* game = game_ ? game_() : nullptr) game->exchangeAddPending = 0;
}

int32_t ClientExchangeState::LastAddCount() {
  CGameMode* game = game_ ? game_() : nullptr;
  return game ? game->exchangeAddCount : 0;
}

void ClientExchangeState::OfferMyItem(int32_t index, int32_t count) {
  // This is a copy, so lowering its count leaves the inventory entry alone: asking for 8 of a
  // stack of 5 offers 5.
  ITEM_INSTANCE item = state_.Items().inventory.Get(index);
  if (item.index == 0 || item.count <= 0 || count <= 0) return;
  item.count = std::min(count, item.count);
  state_.AddMyExchangeItem(item);
}

void ClientExchangeState::OfferMyMoney(int32_t amount) {
  if (amount < 0) return;
  int32_t& purse = state_.Status().money;
  purse = HeldToInt32(std::max<int64_t>(0, int64_t{purse} - amount));
  state_.RefreshStatus();
  state_.RefreshWindows();
  state_.SetMyExchangeAmount(HeldToInt32(int64_t{state_.Shops().myExchangeMoney} + amount));
}

void ClientExchangeState::SetPartnerMoney(int32_t amount) { state_.SetPartnerExchangeAmount(amount); }

void ClientExchangeState::AddPartnerItem(const ITEM_INSTANCE& item) { state_.AddPartnerExchangeItem(item); }

ClientExchange::ClientExchange(ClientMapAccess& access)
    : ClientExchangeState(access.state, [&access] { return access.Game(); }), access_(access) {}

bool ClientExchange::RefusingRequests() { return access_.toggles && access_.toggles->On(CmdSwitch::kNoTrade); }

void ClientExchange::ShowRequest(std::string_view name, int32_t charId, int16_t level) {
  // The name must be stored now, as StartExchange receives only the character id and the level.
  SetPartnerName(std::string(name));
  access_.windows.MakeWindow(WindowId::ExchangeAccept);
  if (auto* box = dynamic_cast<UIExchangeAcceptWnd*>(access_.windows.GetWindow(WindowId::ExchangeAccept)))
    box->SetRequest(std::string(name), charId, level);
}

void ClientExchange::StartExchange(int32_t charId, int16_t level) {
  BeginTrade(charId, level);
  // Any earlier trade window is removed first, so the new trade does not continue in an old one.
  access_.windows.DeleteWindow(WindowId::Exchange);
  access_.windows.MakeWindow(WindowId::Exchange);
  if (auto* window = dynamic_cast<UIExchangeWnd*>(access_.windows.GetWindow(WindowId::Exchange)))
    window->SetPartner(state_.Exchange().partnerName, charId, level);
}

void RegisterExchange(ClientMapHandlers& map) { map.Add<ClientExchange, ExchangePort>(); }
