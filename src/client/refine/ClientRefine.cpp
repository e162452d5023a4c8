/*
 * Joins the refining, grade and synthesis windows to the rest of the client in both directions.
 * ClientRefine looks its target window up afresh on each call and passes the server's answer on,
 * while ClientRefineWindows serves the windows with held objects, drags, item names and box
 * recipes. The recipes are read from script tables: list functions report their items through
 * callbacks on a temporary game object installed in the script bridge, and single values come back
 * as results. That swap is the shared state to watch, because the bridge must have its regular
 * services back before a recipe function returns.
 */
#include "client/refine/ClientRefine.h"

#include <algorithm>
#include <cstdio>

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/text/ItemNames.h"
#include "ui/manager/WindowId.h"
#include "ui/refine/UIGradeEnchantWnd.h"
#include "ui/refine/UIRefiningWnd.h"
#include "ui/refine/UIRezaveBoxWnd.h"
#include "ui/refine/UIRezaveUpgradeBoxWnd.h"

namespace {

// The cast gives null both when the lookup finds nothing and when the window has another type, so
// callers need just one check.
UIRefiningWnd* Refining(UIWindowMgr& windows) {
  return dynamic_cast<UIRefiningWnd*>(windows.GetWindow(WindowId::Refining));
}

UIRezaveBoxWnd* SynthesisBox(UIWindowMgr& windows) {
  return dynamic_cast<UIRezaveBoxWnd*>(windows.GetWindow(WindowId::RezaveBox));
}

}  // namespace

// Without the window the answer is dropped; nothing is stored here for a later opening.
void ClientRefine::SetRefineInfo(int index, int blessingsNeeded, const std::vector<state::RefineMaterial>& materials) {
  if (UIRefiningWnd* window = Refining(a_.windows)) window->SetRefineInfo(index, blessingsNeeded, materials);
}

void ClientRefine::SetGradeInfo(const state::GradeOffer& offer) {
  if (auto* window = dynamic_cast<UIGradeEnchantWnd*>(a_.windows.GetWindow(WindowId::GradeEnchant)))
    window->SetGradeInfo(offer);
}

void ClientRefine::OpenSynthesisBox(uint32_t boxItemId) {
  if (UIRezaveBoxWnd* box = SynthesisBox(a_.windows)) box->Open(static_cast<int32_t>(boxItemId));
}

void ClientRefine::SetSynthesisBusy(bool busy) {
  if (UIRezaveBoxWnd* box = SynthesisBox(a_.windows)) box->SetBusy(busy);
}

void ClientRefine::ShowSynthesisNotice(std::string_view text) {
  // A string_view need not end in a zero byte, so the text is copied to get a C string. The copy
  // dies when this method returns, so the pointer in the message is good only during the SendMsg
  // call.
  const std::string shown(text);
  if (UIRezaveBoxWnd* box = SynthesisBox(a_.windows))
    box->SendMsg(nullptr, WindowMsg::ResultNotice, reinterpret_cast<intptr_t>(shown.c_str()));
}

void ClientRefine::OpenUpgradeBox(uint32_t boxItemId) {
  if (auto* box = dynamic_cast<UIRezaveUpgradeBoxWnd*>(a_.windows.GetWindow(WindowId::RezaveUpgradeBox)))
    box->Open(static_cast<int32_t>(boxItemId));
}

void ClientRefine::SetUpgradeBusy(bool busy) {
  if (auto* box = dynamic_cast<UIRezaveUpgradeBoxWnd*>(a_.windows.GetWindow(WindowId::RezaveUpgradeBox)))
    box->SetBusy(busy);
}

void ClientRefine::StartRefineAttempt(int resultState) {
  if (UIRefiningWnd* window = Refining(a_.windows)) window->SetState(2, resultState);
}

bool ClientRefineWindows::ReadHeld(intptr_t object, int32_t* kind, int32_t* index) {
  const auto* held = reinterpret_cast<const GameHeldObject*>(object);
  // A null object and kind 0 both count as nothing held. The outputs are then left unwritten, so
  // the caller must test the result before reading them.
  if (!held || held->kind == 0) return false;
  *kind = held->kind;
  *index = held->id;
  return true;
}

void ClientRefineWindows::BeginDrag(int32_t kind, const ITEM_INSTANCE& item) {
  // The game is asked for at each drag, and without a callback or a running game the drag simply
  // does not start. This variant passes a count of 1, where BeginDragCount passes the caller's.
  if (CGameMode* game = game_ ? game_() : nullptr) game->BeginDragItem(kind, item, 1, -1);
}

void ClientRefineWindows::BeginDragCount(int32_t kind, const ITEM_INSTANCE& item, int32_t count) {
  if (CGameMode* game = game_ ? game_() : nullptr) game->BeginDragItem(kind, item, count, -1);
}

int32_t ClientRefineWindows::HeldCount(intptr_t object) {
  const auto* held = reinterpret_cast<const GameHeldObject*>(object);
  return held ? held->count : 0;
}

RezaveRecipe ClientRefineWindows::SynthesisRecipe(int32_t boxItemId) {
  static constexpr const char* kTable = "tblRezaveDdukddakBox";
  RezaveRecipe recipe;
  CClientState* state = state_ ? state_() : nullptr;
  script::CLuaBridge* bridge = state ? state->m_luaBridge.get() : nullptr;
  // The order matters: the bridge must be there and open before it is asked for the table.
  if (!bridge || !bridge->IsOpen() || !bridge->HasTable(kTable)) {
    // The flag keeps the message to one line per object, however often a window asks for a recipe.
    // The recipe returned is the default one.
    if (!saidRecipe_) std::fprintf(stderr, "synthesis box: the scripts have no table %s; no box has ingredients\n", kTable);
    saidRecipe_ = true;
    return recipe;
  }
  // The script adds the ingredient kinds through "add_ingredient" while its
  // list function runs: the calls come here for that call only. A second
  // kind of one item id keeps the first count.
  struct Ingredients : script::GameServicesRelay {
    using GameServicesRelay::GameServicesRelay;
    // The inherited constructors take no recipe, so this pointer is set after construction and
    // must be set before the script can call back.
    RezaveRecipe* recipe = nullptr;
    void AddRezaveIngredient(int itemId, int count) override {
      // The lists are searched linearly. If a script adds item 501 with count 3 and then 501 with
      // count 5, the entry stays at 3.
      for (const auto& [id, n] : recipe->resources)
        if (id == itemId) return;
      recipe->resources.emplace_back(itemId, count);
    }
  } ingredients{state->Services().Scripts()};
  ingredients.recipe = &recipe;
  // The bridge now points at a local object. The regular services must go back right after the
  // list function, or later script calls would reach an object that no longer exists.
  bridge->SetGame(&ingredients);
  bridge->CallTableFunc(kTable, "set_resource_item_list", "d", boxItemId);
  bridge->SetGame(&state->Services().Scripts());
  // In the format, the letters before ">" are the arguments and those after it the results. Each
  // value is zeroed before its call and copied only on success, so a failed call leaves that
  // recipe field at its default.
  int value = 0;
  if (bridge->CallTableFunc(kTable, "get_min_need_refine", "d>d", boxItemId, &value)) recipe.minRefine = value;
  value = 0;
  if (bridge->CallTableFunc(kTable, "get_max_need_refine", "d>d", boxItemId, &value)) recipe.maxRefine = value;
  value = 0;
  if (bridge->CallTableFunc(kTable, "get_need_item_count", "d>d", boxItemId, &value)) recipe.needed = value;
  std::string text;
  if (bridge->CallTableFunc(kTable, "get_need_source_string", "d>s", boxItemId, &text)) recipe.source = text;
  return recipe;
}

RezaveUpgradeRecipe ClientRefineWindows::UpgradeRecipe(int32_t boxItemId) {
  static constexpr const char* kTable = "tblRezaveUpgradeBox";
  RezaveUpgradeRecipe recipe;
  CClientState* state = state_ ? state_() : nullptr;
  script::CLuaBridge* bridge = state ? state->m_luaBridge.get() : nullptr;
  if (!bridge || !bridge->IsOpen() || !bridge->HasTable(kTable)) {
    if (!saidUpgrade_) std::fprintf(stderr, "upgrade box: the scripts have no table %s; no box has candidates\n", kTable);
    saidUpgrade_ = true;
    return recipe;
  }
  int value = 0;
  if (bridge->CallTableFunc(kTable, "get_min_need_refine", "d>d", boxItemId, &value)) recipe.minRefine = value;
  value = 0;
  if (bridge->CallTableFunc(kTable, "get_max_need_refine", "d>d", boxItemId, &value)) recipe.maxRefine = value;
  value = 0;
  if (bridge->CallTableFunc(kTable, "get_min_need_option_num", "d>d", boxItemId, &value)) recipe.minOptions = value;
  // The candidate kinds come through "add_ingredient_rezave_upgrade_box"
  // while the list function runs.
  struct Kinds : script::GameServicesRelay {
    using GameServicesRelay::GameServicesRelay;
    RezaveUpgradeRecipe* recipe = nullptr;
    void AddRezaveUpgradeIngredient(int itemId) override {
      // Upgrade candidates carry no count, so an id that is already listed is just skipped.
      if (std::find(recipe->resources.begin(), recipe->resources.end(), itemId) == recipe->resources.end())
        recipe->resources.push_back(itemId);
    }
  } kinds{state->Services().Scripts()};
  kinds.recipe = &recipe;
  // The same swap as in SynthesisRecipe: kinds is a local, so the bridge may hold it only for the
  // one call below.
  bridge->SetGame(&kinds);
  bridge->CallTableFunc(kTable, "set_resource_item_list", "d", boxItemId);
  bridge->SetGame(&state->Services().Scripts());
  std::string text;
  if (bridge->CallTableFunc(kTable, "get_need_source_string", "d>s", boxItemId, &text)) recipe.source = text;
  return recipe;
}

std::string ClientRefineWindows::DescName(uint32_t itemId) {
  // Without a name callback the number itself serves as the name, so item 501 reads "501".
  return descName_ ? descName_(static_cast<int32_t>(itemId)) : std::to_string(itemId);
}

void RegisterRefine(ClientMapHandlers& map) { map.Add<ClientRefine, RefinePort>(); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterRefineWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                    WindowsRecord& windows, WindowRegistry& registry) {
  // The callbacks hold references and read the game, names and state when called, so objects made
  // or replaced later are seen. The three records must therefore outlive the returned facts.
  auto facts = std::make_unique<ClientRefineWindows>(
      std::cref(run.runningGame_), [&windows](int32_t id) { return windows.itemNames_.DescName(id); },
      [&services] { return services.state_.get(); });
  RegisterRefineWindows(registry, facts.get());
  return facts;
}
