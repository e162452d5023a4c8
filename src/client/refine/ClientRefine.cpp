#include "client/refine/ClientRefine.h"

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/text/ItemNames.h"
#include "ui/manager/WindowId.h"
#include "ui/refine/UIGradeEnchantWnd.h"
#include "ui/refine/UIRefiningWnd.h"

namespace {

UIRefiningWnd* Refining(UIWindowMgr& windows) {
  return dynamic_cast<UIRefiningWnd*>(windows.GetWindow(WindowId::Refining));
}

}  // namespace

void ClientRefine::SetRefineInfo(int index, int blessingsNeeded, const std::vector<state::RefineMaterial>& materials) {
  if (UIRefiningWnd* window = Refining(a_.windows)) window->SetRefineInfo(index, blessingsNeeded, materials);
}

void ClientRefine::SetGradeInfo(const state::GradeOffer& offer) {
  if (auto* window = dynamic_cast<UIGradeEnchantWnd*>(a_.windows.GetWindow(WindowId::GradeEnchant)))
    window->SetGradeInfo(offer);
}

void ClientRefine::StartRefineAttempt(int resultState) {
  if (UIRefiningWnd* window = Refining(a_.windows)) window->SetState(2, resultState);
}

bool ClientRefineWindows::ReadHeld(intptr_t object, int32_t* kind, int32_t* index) {
  const auto* held = reinterpret_cast<const GameHeldObject*>(object);
  if (!held || held->kind == 0) return false;
  *kind = held->kind;
  *index = held->id;
  return true;
}

void ClientRefineWindows::BeginDrag(int32_t kind, const ITEM_INSTANCE& item) {
  if (CGameMode* game = game_ ? game_() : nullptr) game->BeginDragItem(kind, item, 1, -1);
}

std::string ClientRefineWindows::DescName(uint32_t itemId) {
  return descName_ ? descName_(static_cast<int32_t>(itemId)) : std::to_string(itemId);
}

void RegisterRefine(ClientMapHandlers& map) { map.Add<ClientRefine, RefinePort>(); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterRefineWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientRefineWindows>(
      [&root] { return root.RunningGameMode(); },
      [&root](int32_t id) { return root.itemNames_ ? root.itemNames_->DescName(id) : std::to_string(id); });
  RegisterRefineWindows(registry, facts.get());
  return facts;
}
