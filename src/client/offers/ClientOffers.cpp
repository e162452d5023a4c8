#include "client/offers/ClientOffers.h"

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/offers/UIItemOfferWnds.h"

void ClientOffers::AddRepairRow(const std::array<uint8_t, 24>& record) {
  if (UIWindow* window = a_.windows.GetWindow(WindowId::ItemRepair))
    window->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>(record.data()));
}

void RegisterOffers(ClientMapHandlers& map) { map.Add<ClientOffers, OffersPort>(); }

bool ClientOfferWindows::ReadHeld(intptr_t object, int32_t* kind, int32_t* index) {
  const auto* held = reinterpret_cast<const GameHeldObject*>(object);
  if (!held || held->kind == 0) return false;
  *kind = held->kind;
  *index = held->id;
  return true;
}

void ClientOfferWindows::TakePiece(int32_t index) {
  if (CClientState* state = state_ ? state_() : nullptr) state->Items().inventory.RemoveCount(index, 1);
}

void ClientOfferWindows::PutPiece(const ITEM_INSTANCE& item, bool refresh) {
  if (CClientState* state = state_ ? state_() : nullptr) state->Items().inventory.Add(item, refresh);
}

std::vector<std::string> ClientOfferWindows::MaterialLines(int32_t itemId) {
  std::vector<std::string> lines;
  if (CClientState* state = state_ ? state_() : nullptr)
    for (const char* line : state->m_itemTables.MetalLines(itemId))
      if (line) lines.emplace_back(line);
  return lines;
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterOfferWindowFamily(ServicesRecord& services, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientOfferWindows>([&services] { return services.state_.get(); });
  RegisterItemOfferWindows(registry, facts.get());
  return facts;
}
