/*
 * Serves the item, equipment, storage, count and NPC trade windows from the client state, and
 * hands their drags to the running game mode. The data classes keep hardly any data of their own:
 * each call reads the shared client state or asks the game callback again, so a missing game mode
 * gives empty answers or does nothing. A drag begun through one class lands in the game mode's
 * single held object, which the Held methods of the others then read and the count window limits
 * and changes. RegisterItemWindows builds the set, ties it to the other features through hooks and
 * gives the window classes pointers into it.
 */
#include "client/items/ClientItemWindows.h"

#include "client/achievements/ClientAchievements.h"
#include "client/contents/ClientContents.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "client/ClientObjects.h"
#include "client/barter/ClientBarter.h"
#include "client/game/ClientGameRequests.h"
#include "client/login/ClientLoginWindows.h"
#include "client/map/ClientMap.h"
#include "client/swapset/ClientSwapPanel.h"
#include "world/sprites/ClientCharacterLooks.h"
#include "mode/game/GameMode.h"
#include "mode/game/HeldObjectReplay.h"
#include "state/ClientState.h"
#include "state/companions/PetQueries.h"
#include "script/LuaBridge.h"
#include "state/items/EquipSlots.h"
#include "ui/items/UIEquipWnd.h"
#include "ui/items/UIItemWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/text/ItemNames.h"
#include "script/ItemInfoMgr.h"
#include "ui/items/storage/UIItemStoreWnd.h"

std::vector<ITEM_INSTANCE> ClientInventoryData::Inventory() {
  // The entries are copied out, so a window can walk its result while the client state's list
  // changes.
  const ItemList& list = state_.Items().inventory.Entries();
  return {list.begin(), list.end()};
}

// An expansion of 20 gives a limit of 120; without one it is 100.
int32_t ClientInventoryData::CarryLimit() { return 100 + state_.Items().extraInventorySize; }

// 30 list entries, 8 worn items and 2 special ones make 40. The list counts entries, so a stack of
// 500 adds one.
int32_t ClientInventoryData::CarriedCount() {
  // A worn item counts once, however many slots it fills.
  return int32_t(state_.Items().inventory.Entries().size()) + state_.CountEquipItems() +
         state_.CountSpecialEquipItems();
}

void ClientInventoryData::BeginDrag(const ITEM_INSTANCE& item) {
  if (CGameMode* game = game_ ? game_() : nullptr) {
    // The record is read again by its index, so the drag starts with the present count even if the
    // window drew an older one. A result with index 0 means the inventory has no such entry, and
    // the window's own record is used instead.
    const ITEM_INSTANCE current = state_.Items().inventory.Get(item.index);
    // Kind 1 marks an object held from the inventory, the kind under which Available looks in the
    // inventory list. The last argument, -1, stands where the equipment windows pass a slot.
    game->BeginDragItem(1, current.index != 0 ? current : item, current.index != 0 ? current.count : item.count, -1);
  }
}

ui::HeldItem ClientInventoryData::Held() {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return {};
  const GameHeldObject& held = game->heldObject;
  return {held.kind, held.id, held.count, held.dragValue2, held.itemIdText};
}

bool ClientInventoryData::IsPetAccessory(int32_t itemId) { return companions::IsPetAccessory(state_, itemId); }

// An unset hook answers false, the same as a count window that could not be shown.
bool ClientInventoryData::AskCount(int purpose) { return askCount_ && askCount_(purpose); }

bool ClientInventoryData::SaleLock() { return state_.Items().saleLock; }
void ClientInventoryData::SetSaleLock(bool on) { state_.Items().saleLock = on; }
bool ClientInventoryData::PersonalTabSorted() { return state_.Items().personalTabSorted; }
void ClientInventoryData::SetPersonalTabSorted(bool on) { state_.Items().personalTabSorted = on; }
void ClientInventoryData::ClearNewMarks() { state_.Items().inventory.ClearNewMarks(); }
bool ClientInventoryData::DropLock() {
  // Both the hook and the flag it points to can be absent, and either case reads as no lock. The
  // pointer is fetched on every call and not kept, because the object holding the flag comes and
  // goes.
  const bool* lock = dropLock_ ? dropLock_() : nullptr;
  return lock && *lock;
}
void ClientInventoryData::SetDropLock(bool on) {
  // Without a flag to write to, the request is dropped, and DropLock goes on answering false.
  if (bool* lock = dropLock_ ? dropLock_() : nullptr) *lock = on;
}

namespace {

std::vector<ITEM_INSTANCE> Copy(const ItemList& list) { return {list.begin(), list.end()}; }

}  // namespace

ITEM_INSTANCE ClientEquipmentData::SlotItem(bool viewed, bool special, int slot) {
  const state::ItemsRecord& items = state_.Items();
  // The ammunition slot is answered before the range check and through the state's own lookup. It
  // exists for the player's normal equipment alone; the viewed and special sets give an empty
  // record.
  if (slot == kAmmoSlot) return viewed || special ? ITEM_INSTANCE() : state_.GetEquipSlotItem(slot);
  // Guards the array access below, which does no check of its own: slot -1 or kEquipSlotCount
  // gives an empty record.
  if (slot < 0 || slot >= kEquipSlotCount) return ITEM_INSTANCE();
  // Two flags choose among four arrays of the same layout. The array is taken by reference, and
  // just the one record is copied on return.
  const EquipArray& array = viewed ? (special ? items.specialEquipViewSlots : items.equipViewSlots)
                                   : (special ? items.specialEquipSlots : items.equipSlots);
  return array[size_t(slot)];
}

ITEM_INSTANCE ClientEquipmentData::InventoryItem(int32_t index) { return state_.Items().inventory.Get(index); }

std::string ClientEquipmentData::ViewedName() { return state_.Items().viewed.name; }

int32_t ClientEquipmentData::SwapPanelFlag() { return state_.Items().swapPanelFlag; }

void ClientEquipmentData::SetSwapPanelFlag(int32_t flag) { state_.Items().swapPanelFlag = flag; }

bool ClientEquipmentData::EquipmentShown() { return state_.Items().equipWndValue != 0; }

// Special equipment is left out here, while CarriedCount adds it.
int32_t ClientEquipmentData::WornCount() { return state_.CountEquipItems(); }

uint32_t ClientEquipmentData::OptionWord() { return state_.Character().effectState; }

int32_t ClientEquipmentData::DisplayJob() { return state_.GetDisplayJob(); }

// Goes by the cart's capacity and not its contents, so an empty cart of 0 out of 100 still counts
// as a cart.
bool ClientEquipmentData::HasCart() { return state_.Items().cartCountMax > 0; }

// The integer is the address of a GameHeldObject, as window messages carry it. On false the three
// outputs are left untouched, so a caller must check the result before reading them.
bool ClientEquipmentData::ReadHeld(intptr_t object, int32_t* kind, int32_t* index, int32_t* slot) {
  // Every drop the game mode delivers carries its held object: the item's
  // inventory index and, second drag value, the slot the drag began at.
  const auto* held = reinterpret_cast<const GameHeldObject*>(object);
  if (!held || held->kind == 0) return false;
  *kind = held->kind;
  *index = held->id;
  *slot = held->dragValue2;
  return true;
}

// Unlike ReadHeld this always writes both outputs; kind 0 means nothing is held.
void ClientEquipmentData::Held(int32_t* kind, int32_t* index) {
  CGameMode* game = game_ ? game_() : nullptr;
  *kind = game ? game->heldObject.kind : 0;
  *index = game ? game->heldObject.id : 0;
}

void ClientEquipmentData::BeginDrag(int32_t kind, const ITEM_INSTANCE& item, int slot) {
  // The whole count of the item is dragged, and the slot goes along so that a drop can tell where
  // the drag began.
  if (CGameMode* game = game_ ? game_() : nullptr) game->BeginDragItem(kind, item, item.count, slot);
}

ITEM_INSTANCE ClientEquipmentData::SwapSetItem(bool special, int slot) {
  return special ? state_.GetSwapSetSpecialItem(slot) : state_.GetSwapSetItem(slot);
}

int32_t ClientEquipmentData::ItemNameColour(const ITEM_INSTANCE& item) {
  // Keeps the lower 24 bits, the colour itself: 0xFF112233 becomes 0x112233. It also keeps the
  // signed result from turning negative.
  return int32_t(state_.GetItemNameColor(item) & 0xFFFFFF);
}

int32_t ClientEquipmentData::TitleId() {
  ClientContents* contents = ContentsOf(state_);
  // Without the contents feature the title is 0, and the two title lists below are empty.
  return contents ? contents->Progress().currentTitle : 0;
}

std::string ClientEquipmentData::TitleText(int32_t id) { return TitleString(state_, id); }

std::vector<int32_t> ClientEquipmentData::OwnedTitles() {
  ClientContents* contents = ContentsOf(state_);
  return contents ? contents->Progress().OwnedTitles() : std::vector<int32_t>{};
}

std::vector<int32_t> ClientEquipmentData::NewTitles() {
  ClientContents* contents = ContentsOf(state_);
  return contents ? contents->Progress().NewTitles() : std::vector<int32_t>{};
}

int32_t ClientEquipmentData::DamageSkinCount() { return state_.m_damageSkinCount; }

bool ClientEquipmentData::DamageSkinName(int32_t skin, std::string* name, std::string* preview) {
  script::CLuaBridge* scripts = state_.m_luaBridge.get();
  // The signature string means one integer in and two strings out. The function is looked up
  // first, so a script set without it gives false and no call is made.
  return scripts && scripts->HasFunction("GetDamageSkinName") &&
         scripts->Call("GetDamageSkinName", "d>ss", skin, name, preview);
}

int32_t ClientEquipmentData::AppliedDamageSkin() { return state_.Options().saved.damageSkin; }

int32_t ClientEquipmentData::AppliedDamageDirection() { return state_.Options().saved.damageDir; }

// Saves the choice in the options and then refreshes the two values derived from it, the effect
// names and the million unit. Both must change together with the skin, or the numbers would be
// drawn with parts of the previous one.
void ClientEquipmentData::ApplyDamageSkin(int32_t skin, int32_t direction) {
  state_.Options().saved.damageSkin = skin;
  state_.Options().saved.damageDir = direction;
  // These start out empty and zero, so with no script bridge the previous skin's names and unit
  // are cleared and not kept.
  std::array<std::string, 3> names;
  int32_t unit = 0;
  if (script::CLuaBridge* scripts = state_.m_luaBridge.get()) {
    scripts->Call("GetDamageResourceName", "d>sss", skin, &names[0], &names[1], &names[2]);
    scripts->Call("GetDamageMillionUnit", "d>d", skin, &unit);
  }
  state_.m_msgEffectNames = names;
  state_.m_damageMillionUnit = unit;
}

// Job, sex, head, palettes and body style come from one of two sources, chosen by viewed. Nothing
// is mixed: a viewed character takes no value from the player's own record.
ui::WindowCharacterLook EquipPreviewLook(const CClientState& state, bool viewed, const ui::EquipPreviewViews& views,
                                         uint32_t startTime) {
  ui::WindowCharacterLook look;
  if (viewed) {
    const ViewedCharacterRecord& v = state.Items().viewed;
    look.job = v.job;
    look.sex = v.sex;
    look.head = v.head;
    look.headPalette = v.looks[4];
    look.bodyPalette = v.looks[5];
    look.bodyStyle = v.looks[6];
  } else {
    const state::CharacterRecord& c = state.Character();
    look.job = state.GetDisplayJob();
    look.sex = state.GetSex();
    look.head = c.head;
    look.headPalette = c.headPalette;
    look.bodyPalette = c.bodyPalette;
    look.bodyStyle = c.bodyStyle;
  }
  // The headgear and garment come from the window in both cases, since it decides which equipment
  // the figure shows; the character record is not asked for them.
  look.headgearUpper = views.upper;
  look.headgearMiddle = views.middle;
  look.headgearLower = views.lower;
  look.garment = views.garment;
  look.startTime = startTime;
  return look;
}

void ClientEquipmentData::DrawCharacter(UIWindow& window, bool viewed, const ui::EquipPreviewViews& views, int x,
                                        int y, uint32_t startTime) {
  // Drawn through the swap panel's figure drawing.
  if (auto* figures = dynamic_cast<ClientSwapPanelFacts*>(swapPanel))
    figures->DrawLook(window, EquipPreviewLook(state_, viewed, views, startTime), x, y);
}

ui::HeldItemFacts HeldItemOf(const CGameMode* game) {
  ui::HeldItemFacts out;
  // A skill shares the held object with items, so its id would otherwise be read as an inventory
  // index. The default facts are returned for it.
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

ui::HeldItemFacts ClientItemCountData::Held() {
  const CGameMode* game = game_ ? game_() : nullptr;
  ui::HeldItemFacts out = HeldItemOf(game);
  // An object held from an equipment window is named by the item in its slot.
  if (game && !game->heldObject.isSkill) out.itemIdText = game->GetHeldItemIdText().value_or("");
  return out;
}

void ClientItemCountData::SetHeldCount(int32_t count) {
  // Writes into the game mode's held object itself, so the next Held call and the drop that
  // follows see the reduced count.
  if (CGameMode* game = game_ ? game_() : nullptr) game->heldObject.count = count;
}

// Finds the most that can be moved for a purpose, by looking up the held object in the list it
// came from. Entries with an index are found by it, and goods known just by kind are found by
// their id text. A kind that does not fit the purpose gives 0.
int32_t ClientItemCountData::Available(int purpose, const ui::HeldItemFacts& held) {
  const auto& items = state_.Items();
  const auto& shops = state_.Shops();
  switch (purpose) {
    case 2: case 15: case 16: return shops.npcShopItems.Amount(held.index);
    case 3: return shops.npcPurchaseItems.AmountByIdText(held.itemIdText);
    case 4: return shops.npcSellItems.Amount(held.index);
    // The para shop's take-back: what the purchase list holds of the pick.
    case 22: {
      // A pick with an index is one particular entry, so it is matched first. If picks of 3 at
      // index 5 and 10 at index 8 share an id text, holding index 5 gives 3. The search by id text
      // serves picks without an index.
      for (const ITEM_INSTANCE& pick : shops.npcPurchaseItems)
        if (pick.hasIndex == 1 && pick.index == held.index) return pick.count;
      return shops.npcPurchaseItems.AmountByIdText(held.itemIdText);
    }
    case 5: case 13: return items.inventory.Amount(held.index);
    // The source follows the held kind: 6 is the storage and 9 the cart, while 15 has no list here
    // and goes by its own count. Other kinds give 0, the inventory's kind 1 among them.
    case 6:
      switch (held.kind) {
        case 6: return items.storage.Amount(held.index);
        case 9: return items.cart.Amount(held.index);
        case 15: return held.count;
        default: return 0;
      }
    // Cart or inventory can be the source here, and purpose 8 below takes inventory or storage.
    // Holding kind 6 therefore gives 0 under purpose 7 but the storage amount under purpose 8.
    case 7:
      return held.kind == 9 ? items.cart.Amount(held.index) : held.kind == 1 ? items.inventory.Amount(held.index) : 0;
    case 8:
      return held.kind == 1 ? items.inventory.Amount(held.index) : held.kind == 6 ? items.storage.Amount(held.index) : 0;
    // The vending and buying-store lists: the source window's list of the
    // held kind (the shop source list, the set-up picks, the picks to buy).
    case 9: return held.kind == 11 ? shops.shopSetupItems.Amount(held.index) : 0;
    case 10: return held.kind == 10 ? shops.buyingStoreItems.Amount(held.index) : 0;
    case 11: return held.kind == 13 ? shops.shopPurchaseItems.AmountByIdText(held.itemIdText) : 0;
    case 17: return held.kind == 22 ? shops.shopSetupItems.Amount(held.index) : 0;
    case 18: return held.kind == 21 ? shops.shopPurchaseItems.Amount(held.index) : 0;
    // The barter lists, by the good's index in its market.
    case 23: case 24: case 25: case 26: {
      // The market index is read from the game mode's held object, as HeldItemOf does not copy
      // listValue into the facts. Without a game mode or a barter hook nothing is available.
      const CGameMode* game = game_ ? game_() : nullptr;
      return game && barter_ ? barter_(purpose, game->heldObject.listValue) : 0;
    }
    // The other purposes weigh the typed count alone or against the held count.
    default: return held.count;
  }
}

std::string ClientItemCountData::HeldName(const ui::HeldItemFacts& held) {
  char* end = nullptr;
  const long id = std::strtol(held.itemIdText.c_str(), &end, 10);
  // The end pointer shows whether the whole text was a number: "501" goes on as id 501, while
  // "501x" stops at the x and is returned unchanged as the name.
  if (!end || *end != '\0') return held.itemIdText;
  if (held.identified == 0) {
    // A record of the id, refine 0, not identified: the stack goes by the
    // name the player sees on it.
    ITEM_INSTANCE item;
    item.SetItemId(int32_t(id));
    item.identified = 0;
    item.refine = 0;
    std::string name;
    return item.GetDisplayName(state_.m_itemTables, name);
  }
  // An identified item goes by the name callback; with none set, its id text stands in for the
  // name.
  return name_ ? name_(int32_t(id)) : held.itemIdText;
}

replay_events::HeldObject HeldForReplayOf(const CGameMode* game) {
  return game ? ReplayOfHeldObject(game->heldObject) : replay_events::HeldObject{};
}

replay_events::HeldObject ClientNpcTradeData::HeldForReplay() { return HeldForReplayOf(game_ ? game_() : nullptr); }

void ClientNpcTradeData::MarkNpcTalk() {
  if (CGameMode* game = game_ ? game_() : nullptr) game->npcDialogOpen = 1;
}

void ClientNpcTradeData::BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return;
  // The caller's record is constant and may hold the whole stack. The copy gets the dragged count,
  // so taking 10 of 50 holds a record of 10 that agrees with the count passed beside it.
  ITEM_INSTANCE held = item;
  held.count = count;
  game->BeginDragItem(kind, held, count, -1);
}


std::vector<ITEM_INSTANCE> ClientStorageData::Storage() { return Copy(state_.Items().storage.Entries()); }
std::vector<ITEM_INSTANCE> ClientStorageData::Cart() { return Copy(state_.Items().cart.Entries()); }
ITEM_INSTANCE ClientStorageData::StorageItem(int32_t index) { return state_.Items().storage.Get(index); }
ITEM_INSTANCE ClientStorageData::CartItem(int32_t index) { return state_.Items().cart.Get(index); }

ui::CartLoad ClientStorageData::CartCounters() {
  const state::ItemsRecord& items = state_.Items();
  return {items.cartCount, items.cartCountMax, items.cartWeight, items.cartWeightMax};
}

bool ClientStorageData::IsCostume(int32_t itemId) {
  const CItemInfoMgr* info = state_.Services().Managers().ItemInfo();
  // Without an item info manager no item counts as a costume.
  return info && info->IsCostume(itemId) != 0;
}

int32_t ClientStorageData::ItemNameColour(const ITEM_INSTANCE& item) {
  return int32_t(state_.GetItemNameColor(item) & 0xFFFFFF);
}

std::string ClientStorageData::DisplayName(const ITEM_INSTANCE& item) {
  std::string name;
  item.GetDisplayName(state_.m_itemTables, name);
  return name;
}

ui::GuildStorageState ClientStorageData::GuildStorage() {
  const state::ItemsRecord& items = state_.Items();
  return {items.guildStorageOn, items.guildStoragePermission, items.guildStorageBusy};
}

// Only the mode flag is cleared. Permission and busy state keep their values until
// ClientItemsState sets or clears them.
void ClientStorageData::EndGuildStorageMode() { state_.Items().guildStorageOn = false; }

namespace {

// Reads the flag and clears it in one step, so each time it is raised one move is let through: the
// first call gives true, the next false until ClientItemsState::SetItemMoveReady raises it again.
bool TakeItemMoveReady(CClientState& state) {
  bool& ready = state.Items().itemMoveReady;
  if (!ready) return false;
  ready = false;
  return true;
}

}  // namespace

// The inventory windows take the same flag, so a move started from either side uses it up for
// both.
bool ClientStorageData::TakeMoveReady() { return TakeItemMoveReady(state_); }

bool ClientInventoryData::TakeMoveReady() { return TakeItemMoveReady(state_); }

ui::HeldItem ClientStorageData::Held() {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return {};
  const GameHeldObject& held = game->heldObject;
  return {held.kind, held.id, held.count, held.dragValue2, held.itemIdText};
}

void ClientStorageData::BeginDrag(int32_t kind, const ITEM_INSTANCE& item) {
  if (CGameMode* game = game_ ? game_() : nullptr) game->BeginDragItem(kind, item, item.count, -1);
}

// The game mode's own check: the worn ammunition, while it is in the
// inventory, stays there (and a played replay lets go of its drop first).
bool ClientStorageData::RefuseEquippedAmmo() {
  CGameMode* game = game_ ? game_() : nullptr;
  // Without a game mode nothing is refused.
  return game && game->RefuseAmmunitionDrop();
}

bool ClientStorageData::AskCount(int purpose) { return askCount_ && askCount_(purpose); }

// The hooks capture the records by reference and look up the window manager, game requests and map
// packets at each call, since these may be absent at registration or replaced later. The records
// must therefore outlive the returned object. The window classes receive addresses of its members,
// so the caller must keep it alive as long as those windows can ask for data.
std::unique_ptr<ClientWindowFamilyFacts> RegisterItemWindows(RunRecord& run, ServicesRecord& services,
                                                             WindowsRecord& windows, MapRecord& map,
                                                             ModesRecord& modes, WindowRegistry& registry) {
  // A stack dropped on the inventory, the storage or the cart asks for its
  // count in the count entry window.
  auto facts = std::make_unique<ClientItemWindows>(
      *services.state_, std::cref(run.runningGame_), [&windows](int32_t id) { return windows.itemNames_.DescName(id); },
      ClientItemWindows::Hooks{
          .askCount = [&windows](int purpose) { return AskItemCount(windows.windowMgr_.get(), purpose); },
          .dropLock = [&modes]() -> bool* { return modes.gameRequests_ ? &modes.gameRequests_->dropLock : nullptr; },
          .exchangeOpen =
              [&windows] { return windows.windowMgr_ && windows.windowMgr_->GetWindow(WindowId::Exchange) != nullptr; },
          .barterCount =
              [&map](int purpose, int32_t index) {
                // Before the map packets exist, or without a barter adapter among them, the count
                // is 0 and the count window finds nothing to take.
                const ClientBarter* barter = map.mapPackets_ ? map.mapPackets_->Adapter<ClientBarter>() : nullptr;
                return barter ? barter->CountAvailable(purpose, index) : 0;
              }});
  RegisterItemWindowClasses(registry, &facts->inventory);
  facts->swapPanel = std::make_unique<ClientSwapPanelFacts>(
      *services.state_, std::cref(run.runningGame_),
      [&modes]() -> const CharacterLooks* { return modes.characterLooks_.get(); },
      [&modes]() -> LayerFiles* { return modes.layerFiles_.get(); });
  // A plain pointer to the panel that facts owns, so it can be set only after the panel is made.
  // DrawCharacter draws nothing while it is null.
  facts->equipment.swapPanel = facts->swapPanel.get();
  RegisterEquipWindowClass(registry, &facts->equipment);
  RegisterItemCountWindow(registry, &facts->count);
  RegisterNpcTradeWindows(registry, &facts->trade);
  RegisterStorageWindowClasses(registry, &facts->storage);
  return facts;
}
