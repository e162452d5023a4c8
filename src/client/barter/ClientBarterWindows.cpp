/*
 * Supplies the barter, conversion and dressing-room windows with what they show and drag. The
 * barter part hands out the market lists kept by the ClientBarter adapter, and drags go through
 * the running game mode, which holds the dragged object. The dressing room reads its choices from
 * the scripts and draws the player with the chosen look. RegisterBarterWindowFamily makes all
 * three parts and ties their lifetimes to the one object it returns.
 */
#include "client/barter/ClientBarterWindows.h"

#include "client/login/ClientLoginWindows.h"

#include <cstdio>

#include "client/ClientObjects.h"
#include "client/barter/ClientBarter.h"
#include "client/items/ClientItemWindows.h"
#include "client/game/ClientGameRequests.h"
#include "client/login/ClientLoginWindows.h"
#include "mode/game/GameMode.h"
#include "mode/game/HeldObject.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/merge/CMergeItemWnd.h"

// Null when the map handlers gave no barter adapter, as is Expanded(); the adapter owns the lists.
state::BarterMarketItems* ClientBarterWindows::Barter() { return barter_ ? &barter_->Barter() : nullptr; }

state::ExpandedBarterMarketItems* ClientBarterWindows::Expanded() { return barter_ ? &barter_->Expanded() : nullptr; }

state::BarterHolder ClientBarterWindows::Holder() { return BarterHolderOf(state_); }

// Starts from the general held-item facts, then replaces the index with the dragged object's list
// value unless a skill is held. This undoes BeginDrag, which stores the good's index as listValue.
ui::HeldItemFacts ClientBarterWindows::Held() {
  const CGameMode* game = game_ ? game_() : nullptr;
  ui::HeldItemFacts out = HeldItemOf(game);
  if (game && !game->heldObject.isSkill) out.index = game->heldObject.listValue;  // the good's index in its market
  return out;
}

// A market good is no inventory item, so an entry is built from its parts and marked identified.
// Without a running game mode no drag starts.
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

replay_events::HeldObject ClientConversionWindows::HeldForReplay() { return HeldForReplayOf(game_ ? game_() : nullptr); }

bool ClientConversionWindows::ExchangeOpen() { return windows_.GetWindow(WindowId::Exchange) != nullptr; }

ui::HeldItemFacts ClientConversionWindows::Held() { return HeldItemOf(game_ ? game_() : nullptr); }

void ClientConversionWindows::BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return;
  // The count is changed on a copy, so dragging 3 of a stack of 10 holds 3 and leaves the source
  // item at 10.
  ITEM_INSTANCE held = item;
  held.count = count;
  game->BeginDragItem(kind, held, count, -1);
}

namespace {

// The scripts' lists: one function per category, asked with n = 1, 2, ...
// until it gives no name; a script that never ends is cut at kMaxDressEntries.
constexpr const char* kDressLists[] = {"_get_DressHeadPaletteList", "_get_Headstylelist", "_get_DressBodyPaletteList",
                                       "_get_dresslist"};
constexpr int kMaxDressEntries = 1000;

}  // namespace

// Returns the entries in script order, up to the first failed call or empty name. The place in the
// result is therefore n - 1: the script's answer for n = 1 is entry 0.
std::vector<DressEntry> ClientDressRoom::Entries(int category) {
  std::vector<DressEntry> entries;
  script::CLuaBridge* scripts = state_.m_luaBridge.get();
  // The range test also guards the index into kDressLists, which has entries 0 to 3.
  if (!scripts || category < 0 || category > 3) return entries;
  const int sex = state_.GetSex(), job = state_.GetDisplayJob();
  for (int n = 1; n <= kMaxDressEntries; ++n) {
    std::string name;
    int32_t value = 0;
    // Only category 3, the dress list, depends on the job, so its call takes one more number
    // before n.
    const bool called = category == 3 ? scripts->Call(kDressLists[category], "ddd>sd", sex, job, n, &name, &value)
                                      : scripts->Call(kDressLists[category], "dd>sd", sex, n, &name, &value);
    if (!called || name.empty()) break;
    entries.push_back(DressEntry{name, value});
  }
  return entries;
}

// The categories follow the order of kDressLists, so a change to one has to be made in the other.
// Any value outside 0 to 2 gives the body style.
int32_t ClientDressRoom::CurrentValue(int category) {
  const state::CharacterRecord& c = state_.Character();
  switch (category) {
    case 0: return c.headPalette;
    case 1: return c.head;
    case 2: return c.bodyPalette;
    default: return c.bodyStyle;  // the dress worn
  }
}

// Draws a preview: hair, clothes and both colours come from the look being tried, while headgear
// and garment stay those of the character. Nothing is drawn until both the looks and the layer
// files exist.
void ClientDressRoom::DrawFigure(UIWindow& window, int x, int y, const DressLook& look) {
  const CharacterLooks* looks = looks_ ? looks_() : nullptr;
  LayerFiles* files = files_ ? files_() : nullptr;
  if (!looks || !files) return;
  const state::CharacterRecord& c = state_.Character();
  ui::WindowCharacterLook l;
  l.sex = state_.GetSex();
  l.job = state_.GetDisplayJob();
  l.bodyStyle = look.clothesStyle;
  l.head = look.hairStyle;
  // The views are stored as lower, upper, middle, so index 1 is the upper headgear and index 2 the
  // middle one.
  l.headgearLower = c.headgearViews[0];
  l.headgearUpper = c.headgearViews[1];
  l.headgearMiddle = c.headgearViews[2];
  l.garment = c.garment;
  l.bodyPalette = look.clothesColour;
  l.headPalette = look.hairColour;
  l.action = look.direction;
  l.startTime = look.since;
  DrawWindowCharacter(window, *looks, *files, l, state_.GetSex(), x, y, 0);
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterBarterWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                    WindowsRecord& windows, MapRecord& map,
                                                                    ModesRecord& modes, WindowRegistry& registry) {
  // May be null; the windows are registered all the same and then get null market lists.
  ClientBarter* barter = map.mapPackets_ ? map.mapPackets_->Adapter<ClientBarter>() : nullptr;
  auto facts =
      std::make_unique<ClientBarterWindows>(barter, *services.state_, *windows.windowMgr_, std::cref(run.runningGame_));
  // The callback keeps the adapter's pointer, so the adapter must live as long as the game
  // requests can call it. The lists are read at each call, so a request carries the purchase list
  // as it stands then.
  if (barter && modes.gameRequests_)
    modes.gameRequests_->SetBarterLists([barter](bool expanded) { return barter->Choices(expanded); });
  RegisterBarterWindows(registry, facts.get());
  RegisterMergeWindows(registry);
  // Owned by the returned facts, because the registration gets only a raw pointer; the dressing
  // room below is kept in the same way.
  facts->conversion_ = std::make_unique<ClientConversionWindows>(*services.state_, *windows.windowMgr_,
                                                                std::cref(run.runningGame_));
  RegisterConversionWindows(registry, facts->conversion_.get());
  // The looks and layer files are read from the modes record at drawing time, so they may be made
  // or replaced after this registration.
  facts->dressRoom_ = std::make_unique<ClientDressRoom>(
      *services.state_, [&modes]() -> const CharacterLooks* { return modes.characterLooks_.get(); },
      [&modes]() -> LayerFiles* { return modes.layerFiles_.get(); });
  RegisterDressRoomWindow(registry, facts->dressRoom_.get());
  return facts;
}
