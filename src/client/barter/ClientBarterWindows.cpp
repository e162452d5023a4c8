#include "client/barter/ClientBarterWindows.h"

#include "client/ClientObjects.h"
#include "client/barter/ClientBarter.h"
#include "client/game/ClientGameRequests.h"
#include "mode/game/GameMode.h"
#include "mode/game/HeldObject.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/merge/CMergeItemWnd.h"

state::BarterMarketItems* ClientBarterWindows::Barter() { return barter_ ? &barter_->Barter() : nullptr; }

state::ExpandedBarterMarketItems* ClientBarterWindows::Expanded() { return barter_ ? &barter_->Expanded() : nullptr; }

state::BarterHolder ClientBarterWindows::Holder() { return BarterHolderOf(state_); }

ui::HeldItemFacts ClientBarterWindows::Held() {
  ui::HeldItemFacts out;
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game || game->heldObject.isSkill) return out;
  const GameHeldObject& held = game->heldObject;
  out.kind = held.kind;
  out.index = held.listValue;  // the good's index in its market
  out.count = held.count;
  out.type = held.itemType;
  out.identified = held.identified;
  out.itemIdText = held.itemIdText;
  return out;
}

void ClientBarterWindows::BeginDrag(int kind, const std::string& itemIdText, int32_t itemType, int32_t index,
                                    int32_t amount, bool expanded) {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return;
  BarterDragEntry entry;
  entry.itemIdText = itemIdText;
  entry.identified = 1;
  entry.count = amount;
  entry.itemType = itemType;
  entry.listValue = index;
  game->BeginDragBarterItem(kind, entry, 0, 0, expanded);
}

bool ClientBarterWindows::ExchangeOpen() { return windows_.GetWindow(WindowId::Exchange) != nullptr; }

ui::HeldItemFacts ClientConversionWindows::Held() {
  ui::HeldItemFacts out;
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game || game->heldObject.isSkill) return out;
  const GameHeldObject& held = game->heldObject;
  out.kind = held.kind;
  out.index = held.id;
  out.count = held.count;
  out.type = held.itemType;
  out.identified = held.identified;
  out.itemIdText = held.itemIdText;
  return out;
}

void ClientConversionWindows::BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return;
  ITEM_INSTANCE held = item;
  held.count = count;
  game->BeginDragItem(kind, held, count, -1);
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterBarterWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  ClientBarter* barter = root.mapPackets_ ? root.mapPackets_->Adapter<ClientBarter>() : nullptr;
  auto facts = std::make_unique<ClientBarterWindows>(barter, *root.state_, *root.windowMgr_,
                                                     [&root] { return root.RunningGameMode(); });
  if (barter && root.gameRequests_)
    root.gameRequests_->SetBarterLists([barter](bool expanded) { return barter->Choices(expanded); });
  RegisterBarterWindows(registry, facts.get());
  RegisterMergeWindows(registry);
  facts->conversion_ = std::make_unique<ClientConversionWindows>(*root.state_, [&root] { return root.RunningGameMode(); });
  RegisterConversionWindows(registry, facts->conversion_.get());
  return facts;
}
