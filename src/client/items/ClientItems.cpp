/*
 * Applies item changes to the client state and passes on those that a window or the world must
 * show. ClientItemsState does the part that needs just the state and the running game: inventory,
 * worn and viewed equipment, cart, storage, pets and request times. ClientItems builds on it with
 * the windows and the world, reached through the map access it is given. The window data classes
 * read the same records, so a value stored here shows up at their next question, and some methods
 * also ask for a redraw. Messages to windows often carry addresses of the caller's data, which
 * hold good only during the call.
 */
#include "client/items/ClientItems.h"

#include "client/map/ClientMap.h"
#include "client/pets/ClientPetWindows.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModeObjects.h"
#include "platform/Clock.h"
#include "state/ClientState.h"
#include "state/items/EquipSlots.h"
#include "state/items/ItemListHelpers.h"
#include "ui/items/storage/UIItemStoreWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/refine/UIGradeEnchantWnd.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

namespace {

// Copies the record into every slot of its wear-state mask.
void PutIntoSlots(EquipArray& slots, const ITEM_INSTANCE& record) {
  // One location mask can name up to three slots, and places not used hold a number outside the
  // range, which the check below skips. An item covering two slots is thus stored twice, as the
  // same record.
  const EquipSlotSet set = GetEquipSlotsForLocation(record.wearState);
  for (int slot : {set.first, set.second, set.third}) {
    if (slot < 0 || slot >= kEquipSlotCount) continue;
    slots[slot].Assign(record);
    // Set after Assign, which brings the record's own count along: a worn piece counts as one
    // whatever the record said.
    slots[slot].count = 1;
  }
}

}  // namespace

void ClientItemsState::RemoveNormalItems() { state_.Items().RemoveNormalItems(); }
void ClientItemsState::RemoveEquipItems() { state_.Items().RemoveEquipItems(); }
void ClientItemsState::ClearInventory() {
  state_.Items().inventory.Clear();
  // Comes after the clearing, so whoever is notified reads the emptied list.
  state_.Items().inventory.Notify();
}
void ClientItemsState::SetItem(const ITEM_INSTANCE& item, bool refresh) { state_.Items().inventory.Set(item, refresh); }
void ClientItemsState::AddInventoryItem(const ITEM_INSTANCE& item, bool refresh) {
  state_.Items().inventory.Add(item, refresh);
}
ITEM_INSTANCE ClientItemsState::GetInventoryItem(int32_t index) { return state_.Items().inventory.Get(index); }
void ClientItemsState::RemoveInventoryItemCount(int32_t index, int32_t amount) {
  state_.Items().inventory.RemoveCount(index, amount);
}
void ClientItemsState::RefreshInfoWindows() { state_.Items().inventory.Notify(); }

void ClientItemsState::ClearEquipSlots() { state_.ClearEquipSlots(); }
void ClientItemsState::ClearSpecialEquipSlots() {
  state_.ClearSpecialEquipItems();
  // The windows are told explicitly here, once the special slots are empty.
  state_.RefreshWindows();
}
void ClientItemsState::SetEquipItem(const ITEM_INSTANCE& item) { state_.SetEquipItem(item); }
void ClientItemsState::SetSpecialEquipItem(const ITEM_INSTANCE& item) { state_.SetSpecialEquipItem(item); }
void ClientItemsState::OnEquipItem(const ITEM_INSTANCE& item) { state_.OnEquipItem(item); }
void ClientItemsState::OnUnequipItem(int32_t location, int32_t index) { state_.OnUnequipItem(location, index); }

void ClientItemsState::UnequipSpecialItem(int32_t location) { state_.UnequipSpecialItem(location); }

void ClientItemsState::SetEquippedAmmo(int32_t index) { state_.SetEquippedAmmo(index); }

void ClientItemsState::SetActivePetEgg(int32_t index) { state_.Companions().pet.eggIndex = index; }
// The value -1 means no pet, so any other monster id, 0 included, counts as a pet that is out.
bool ClientItemsState::PetOut() { return state_.Companions().pet.monsterId != -1; }
// Resets both values, so that PetOut answers false and no egg stays marked as the active one.
void ClientItemsState::ClearActivePet() { state_.Companions().pet.eggIndex = state_.Companions().pet.monsterId = -1; }
int32_t ClientItemsState::ActivePetEgg() { return state_.Companions().pet.eggIndex; }
ITEM_INSTANCE ClientItemsState::GetEquipSlotItem(int slot) { return state_.GetEquipSlotItem(slot); }

ITEM_INSTANCE ClientItemsState::FindEquippedItem(int32_t index, bool special) {
  // The lookups report the slot through this pointer. Here just the record matters, and the slot
  // is dropped.
  int slot = -1;
  return special ? state_.FindSpecialEquipItem(index, &slot) : state_.FindEquipItem(index, &slot);
}

// Writes a changed record back over the worn one with the same index. The slot starts at -1 and
// stays so when nothing worn matches, in which case nothing is stored; an item that is not worn is
// never put on by this.
void ClientItemsState::StoreEquippedItem(const ITEM_INSTANCE& item, bool special) {
  int slot = -1;
  if (special) {
    state_.FindSpecialEquipItem(item.index, &slot);
    if (slot >= 0) state_.SetSpecialEquipSlotRecord(slot, item);
  } else {
    state_.FindEquipItem(item.index, &slot);
    if (slot >= 0) state_.SetEquipSlotRecord(slot, item);
  }
}

void ClientItemsState::SetEquipSlotItem(int slot, const ITEM_INSTANCE& item) {
  // Takes slots 0 to 9 and ignores others, so -1 or 10 changes nothing.
  if (slot >= 0 && slot <= 9) state_.SetEquipSlotRecord(slot, item);
}
void ClientItemsState::SetEquipmentShown(int32_t value) { state_.SetEquipWndValue(value); }
int32_t ClientItemsState::EquipmentShownValue() { return state_.Items().equipWndValue; }
void ClientItemsState::SetSummonBlocked(int32_t value) { state_.Items().summonBlocked = value; }
int32_t ClientItemsState::SummonBlocked() const { return state_.Items().summonBlocked; }
void ClientItemsState::SetPetAutoFeed(bool on) {
  // The switch lives in the low byte, and the higher bits hold other data that must survive:
  // 0x12FF becomes 0x1201 when turned on and 0x1200 when turned off.
  state_.Companions().petExtra = (state_.Companions().petExtra & ~0xFF) | (on ? 1 : 0);
}
void ClientItemsState::SetHomunculusSelfFeed(bool on) { state_.Companions().homunAutoFeeding = on ? 1 : 0; }
std::optional<std::string> ClientItemsState::PartyMemberName(uint32_t accountId) {
  const MemberInfo member = state_.FindPartyMember(accountId);
  // No value means the account is not in the party, which a caller can tell apart from a member
  // whose name is empty.
  if (!member.present) return std::nullopt;
  return member.charName;
}

// The whole low byte must equal 1: 0x1201 is on, 0x1202 is not.
bool ClientItemsState::PetAutoFeedOn() { return (state_.Companions().petExtra & 0xFF) == 1; }

bool ClientItemsState::IsAutoFeedingPet(int32_t itemId) { return IsAutoFeedingPetEgg(state_, itemId); }
void ClientItemsState::SendPetAutoFeeding(bool on) { state_.SendPetAutoFeeding(on); }

void ClientItemsState::AddCartItem(const ITEM_INSTANCE& item) { state_.Items().cart.Add(item); }
void ClientItemsState::RemoveCartItemCount(int32_t index, int32_t amount) {
  state_.Items().cart.RemoveCount(index, amount);
}
// Empties the list before asking for the redraw, so the window does not draw the old contents
// again.
void ClientItemsState::ClearCart() {
  state_.Items().cart.Clear();
  state_.RefreshCartWindow();
}
void ClientItemsState::RefreshCartWindow() { state_.RefreshCartWindow(); }
void ClientItemsState::SetCartCounters(int32_t count, int32_t limit, int32_t weight, int32_t weightLimit) {
  state::ItemsRecord& items = state_.Items();
  // The limit also decides whether the player has a cart at all: ClientEquipmentData::HasCart
  // answers true once it is above 0.
  items.cartCount = count, items.cartCountMax = limit, items.cartWeight = weight, items.cartWeightMax = weightLimit;
}

void ClientItemsState::AddStorageItem(const ITEM_INSTANCE& item, bool refresh) {
  state_.Items().storage.Add(item, refresh);
}
void ClientItemsState::RemoveStorageItemCount(int32_t index, int32_t amount) {
  state_.Items().storage.RemoveCount(index, amount);
}
void ClientItemsState::ClearStorage() { state_.Items().storage.Clear(); }
void ClientItemsState::RefreshStorageWindow() { state_.RefreshStorageWindow(); }

// Starts a fresh session: the mode goes on, the value becomes the permission, and a busy mark left
// from before is removed.
void ClientItemsState::SetGuildStorageOpen(int32_t value) {
  state::ItemsRecord& items = state_.Items();
  items.guildStorageOn = true;
  items.guildStoragePermission = value;
  items.guildStorageBusy = false;
}
void ClientItemsState::SetGuildStorageBusy() { state_.Items().guildStorageBusy = true; }
// Resets all three values, where the storage window's EndGuildStorageMode clears the mode flag
// alone.
void ClientItemsState::ClearGuildStorage() {
  state::ItemsRecord& items = state_.Items();
  items.guildStorageOn = false;
  items.guildStoragePermission = 0;
  items.guildStorageBusy = false;
}
// One flag serves both the inventory and the storage windows; the first to call TakeMoveReady
// clears it.
void ClientItemsState::SetItemMoveReady() { state_.Items().itemMoveReady = true; }

// Both viewed sets are emptied together, so a newly viewed character does not appear in special
// equipment of the one before.
void ClientItemsState::ClearViewedEquipment() {
  state_.ClearEquipViewSlots();
  for (ITEM_INSTANCE& slot : state_.Items().specialEquipViewSlots) slot.Clear();
}
void ClientItemsState::SetViewedEquipItem(const ITEM_INSTANCE& item) { state_.SetEquipViewItem(item); }
void ClientItemsState::SetViewedSpecialEquipItem(const ITEM_INSTANCE& item) {
  // The special set is filled by the local helper, slot by slot from the item's wear state, while
  // the normal set goes through the client state.
  PutIntoSlots(state_.Items().specialEquipViewSlots, item);
}
void ClientItemsState::SetViewedCharacter(const ViewedCharacter& v) {
  ViewedCharacterRecord& viewed = state_.Items().viewed;
  viewed.name = v.name;
  viewed.job = v.job, viewed.head = v.head, viewed.sex = v.sex;
  // Bounded both by what the answer holds and by the seven places of the record: 9 looks copy 7,
  // and 5 copy 5. EquipPreviewLook reads the places 4 to 6.
  for (int i = 0; i < v.lookCount && i < 7; ++i) viewed.looks[i] = v.looks[i];
}

// Dates the last request 2000 ms back, so a wait of up to two seconds counted from it is already
// over. At tick 10000 the stored time is 8000.
void ClientItemsState::AllowEquipRequest() {
  if (CGameMode* game = game_ ? game_() : nullptr) game->equipRequestTime = platform::GetTickMs() - 2000;
}
void ClientItemsState::AllowUnequipRequest() {
  // The same backdating for taking equipment off; the two times are kept apart, so allowing one
  // request does not allow the other.
  if (CGameMode* game = game_ ? game_() : nullptr) game->unequipRequestTime = platform::GetTickMs() - 2000;
}
void ClientItemsState::ClearPendingDrop() {
  if (CGameMode* game = game_ ? game_() : nullptr) game->itemDropPending = 0;
}

// Tells the caller whether there was an exchange to end. With none open it changes nothing and
// gives false, so a second call in a row does no harm to the state.
bool ClientItemsState::EndOpenExchange() {
  if (!state_.Exchange().open) return false;
  state_.Exchange().open = false;
  state_.ClearMyExchangeOffer();
  return true;
}

std::string ClientItemsState::DisplayName(const ITEM_INSTANCE& item) {
  std::string name;
  item.GetDisplayName(state_.m_itemTables, name);
  return name;
}

// The base class gets a callback and not a game pointer, so each method finds the game mode
// running at that moment. The callback holds a reference to access, which must outlive this
// object.
ClientItems::ClientItems(ClientMapAccess& access)
    : ClientItemsState(access.state, [&access] { return access.Game(); }), access_(access) {}

void ClientItems::SetStorageTitle(std::string_view name) {
  // Looks for an existing window and opens none: with the storage closed, or another class under
  // that id, the title is dropped.
  if (auto* store = dynamic_cast<UIItemStoreWnd*>(access_.windows.GetWindow(WindowId::ItemStore)))
    store->SetTitle(std::string(name));
}

void ClientItems::StorageListComplete() {
  if (auto* store = dynamic_cast<UIItemStoreWnd*>(access_.windows.GetWindow(WindowId::ItemStore))) store->SetLoaded();
}

// The name argument has no use here; the row is added by its index alone.
void ClientItems::ItemChoiceEntry(int window, std::string_view, int32_t index) {
  if (UIWindow* list = access_.windows.GetWindow(window)) list->SendMsg(nullptr, WindowMsg::AddRow, 0, index);
}

void ClientItems::ItemPickEntry(uint32_t itemId) {
  // The address is that of this method's own parameter, gone after the return, so the window must
  // take the id out while it handles the message.
  if (UIWindow* list = access_.windows.GetWindow(WindowId::MakingArrowList))
    list->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>(&itemId));
}

void ClientItems::CartChoiceList(const std::vector<uint8_t>& styles, uint32_t value) {
  // MakeWindow is used because the list itself is the reason to open the window. The style bytes
  // stay the caller's, and the message passes their address and number.
  if (UIWindow* carts = access_.windows.MakeWindow(WindowId::SelectCart))
    carts->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(styles.data()), intptr_t(styles.size()),
                   intptr_t(value));
}

// The card the player used last (its use asked for the list).
int32_t ClientItems::CardInsertSource() {
  CGameMode* game = access_.Game();
  // Without a game mode there is no chosen card, and -1 says so.
  return game ? game->selectedMakeItem : -1;
}

void ClientItems::ShowItemDescription(const ITEM_INSTANCE& item, bool make) {
  // With make false only a description already on screen is updated; with make true the window is
  // created if needed.
  UIWindow* window = make ? access_.windows.MakeWindow(WindowId::ItemCollection)
                          : access_.windows.GetWindow(WindowId::ItemCollection);
  if (window) window->SendMsg(nullptr, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(&item), 1);
}

void ClientItems::NotifyItemObtained(const ITEM_INSTANCE& item, int32_t shown) {
  UIWindow* notice = access_.windows.GetWindow(WindowId::NotifyItemObtain);
  if (!notice) return;
  // The notice is measured by the plain name of the item kind (its id and
  // identified flag only: no refine, cards or options).
  ITEM_INSTANCE kind;
  kind.itemIdText = item.itemIdText;
  kind.identified = item.identified;
  // A local string whose address goes into the second message below. An item refined to +7 with
  // cards is still measured by its bare name here, while the last message carries the full record.
  const std::string name = DisplayName(kind);
  notice->SendMsg(nullptr, WindowMsg::ItemIdentified, item.identified);
  notice->SendMsg(nullptr, WindowMsg::ShopMode, 0, shown, reinterpret_cast<intptr_t>(&item.itemIdText),
                  reinterpret_cast<intptr_t>(&name));
  notice->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&item));
}

void ClientItems::PlayerUsedItem() {
  CWorld* world = access_.World();
  // The effect belongs to the player's actor, so without a world or before the player is in it
  // nothing is played.
  if (world && world->player) world->player->SendMsg(nullptr, ActorMsg::ItemUseEffect, 0, 0, 0, 0);
}

// Gathers what the free function of the same name needs and calls it. The leading :: on that call
// is required: without it the name would find this method, which takes other arguments.
void ClientItems::PlayItemUseEffect(int32_t itemId, uint32_t accountId) {
  ItemUseServices services;
  services.world = access_.World();
  if (!services.world) return;
  // The effects and sounds are optional: without actor services they keep their defaults, and the
  // call is still made.
  if (const ActorServices* actors = services.world->ObjectsContext().actors) {
    services.effects = actors->effects;
    services.sounds = actors->sounds;
  }
  services.playerId = access_.state.Character().accountId;
  // Item 12563's bonus notice: a chat line in yellow, kind 7.
  services.announce = [this](int message) {
    // The text is kept in a local, so the character pointer passed to the chat line stays valid
    // for that call.
    const std::string text = access_.state.MsgStrings().Text(message);
    access_.windows.ChatLine(text.c_str(), 0xFFFF00, 7, 0);
  };
  ::PlayItemUseEffect(services, itemId, accountId);
}

void ClientItems::ClearArmedItemFlag() {
  if (CGameMode* game = access_.Game()) game->armedItemFlag = 0;
}

void RegisterItems(ClientMapHandlers& map) { map.Add<ClientItems, ItemsPort>(); }

void ClientItems::ShowGradeEnchantResult(int32_t result) {
  // A result that arrives when the window is closed is dropped. The window is not opened for it.
  if (auto* window = dynamic_cast<UIGradeEnchantWnd*>(access_.windows.GetWindow(WindowId::GradeEnchant)))
    window->SetState(2, result);
}
