/*
 * Answers what the game mode's requests need to know and carries out their side effects, using the
 * client state, the window manager, the running game mode and the replay object. Item records
 * leave here as RequestItem copies, so a caller holds values rather than pointers into the
 * inventory or shop lists. The game mode is asked for through a callable at the time of each use,
 * and its world and player are reached from there; without them the answers fall back to empty,
 * zero or false. Item drops are written to the replay before a window handles them. The cooldown,
 * name card and emblem methods come in pairs, one reading for a recording and one restoring, and
 * both halves must agree on the layout.
 */
#include "client/game/ClientGameRequests.h"
#include "platform/FileSystem.h"
#include "resource/File.h"
#include "shell/Language.h"
#include "state/guild/GuildEmblemCache.h"
#include "ui/text/TagMgr.h"
#include "world/actors/Pc.h"

#include "state/skills/ShortcutSlots.h"

#include "client/chatban/ClientChatBanLog.h"
#include "client/contents/ClientContents.h"
#include "client/map/ClientMap.h"
#include "client/replay/ClientReplay.h"
#include "ui/manager/ItemDescription.h"
#include "world/actors/Actor.h"
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/game/GameMode.h"
#include "mode/login/LoginValues.h"
#include "mode/game/HeldObjectReplay.h"
#include "platform/Rand.h"
#include "platform/WallClock.h"
#include "script/ChampionMonster.h"
#include "script/ItemInstance.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "state/items/EquipSlots.h"
#include "mode/game/overlay/StatusIcons.h"
#include "world/view/World.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/ReplayItemDrop.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/refine/UIGradeEnchantWnd.h"
#include "ui/refine/UIRefiningWnd.h"
#include "ui/vending/UIVendingWnds.h"
#include "shell/ActorState.h"

#include <algorithm>
#include <ctime>
#include <optional>

namespace {

// Copies an item record into the form the requests use. An item counts as existing here when
// either its index or its item id is set, which suits shop records with an id but no inventory
// index. InventoryItem and WornRequest replace that answer with stricter ones.
RequestItem ToRequest(const ITEM_INSTANCE& item) {
  RequestItem out;
  out.exists = item.index != 0 || item.GetItemId() != 0;
  out.index = item.index;
  out.count = item.count;
  out.itemId = item.GetItemId();
  out.price = item.price;
  out.type = item.type;
  out.indexField = item.index;
  out.damaged = item.damaged != 0;
  out.identified = item.identified != 0;
  // Bind state 1: the item becomes bound once worn, so equipping asks first.
  out.confirmEquip = item.equipAttr == 1;
  return out;
}

}  // namespace

// Without a status icon source no status is on. Otherwise the icon list itself is the truth: a
// status is on exactly while an icon with that id is in it.
bool ClientGameRequests::HasStatus(int id) {
  if (!statusIcons_) return false;
  const std::vector<StatusIcon>& icons = statusIcons_().Icons();
  return std::any_of(icons.begin(), icons.end(), [id](const StatusIcon& icon) { return icon.status == id; });
}

std::string ClientGameRequests::CharName() { return state_.GetCharName(); }

// Only the guild storage flag is read; whether a storage window is open plays no part.
bool ClientGameRequests::StorageFlag() { return state_.Items().guildStorageOn; }

// Cart and storage are marked first and notified second, so whoever reacts to the notice already
// sees the mark. The inventory is marked without a notice from here.
void ClientGameRequests::MarkItemMoving(ItemList list, int32_t index) {
  state::ItemsRecord& items = state_.Items();
  switch (list) {
    case ItemList::kInventory: items.inventory.Mark(index); break;
    case ItemList::kCart:
      items.cart.Mark(index);
      items.cart.Notify();
      break;
    case ItemList::kStorage:
      items.storage.Mark(index);
      items.storage.Notify();
      break;
  }
}

// The held object is the caller's own value and the point is passed on unchanged. Unlike
// DropOnWindow, this neither reads the game mode's held object nor writes a replay event.
void ClientGameRequests::DropObjectOnWindow(int windowId, int x, int y, intptr_t heldObject) {
  if (!windows_) return;
  if (UIWindow* window = windows_->GetWindow(windowId)) window->OnDropObject(x, y, heldObject);
}
int ClientGameRequests::ServiceType() { return session_.ServiceType(); }
int ClientGameRequests::ServerType() { return state_.ClientInfo().serverType; }
int ClientGameRequests::BaseLevel() { return state_.Status().baseLevel; }
int ClientGameRequests::Rand() { return platform::Rand(); }
// Unscramble works in place on a character buffer, so it gets a private copy and the caller's text
// stays as it was. The result keeps the length of the input.
std::string ClientGameRequests::UnscrambleText(std::string_view text) {
  std::string copy(text);
  state_.MsgStrings().Unscramble(copy.data());
  return copy;
}
bool ClientGameRequests::IsAdminAccount(uint32_t accountId) { return chat_.IsAdmin(accountId); }
// Lifting a ban removes it from the log and tells the player; giving one adds an entry with the
// target, the server name and the local time. Without the contents object neither happens.
void ClientGameRequests::RecordChatBan(uint32_t accountId, bool give, int32_t minutes) {
  ClientContents* contents = ContentsOf(state_);
  if (!contents) return;
  state::ChatBanLog& log = contents->ChatBans();
  if (!give) {
    // The removal runs while the message text is being built, so the log is updated even when
    // there is no window manager to show the box.
    const std::string_view text = chat_ban::LiftedText(log.Remove(static_cast<int32_t>(accountId), uint32_t(minutes)));
    if (windows_) windows_->ShowMessageBox(std::string(text), 0, true, true, 0, "메시지", 280, 120, 0);
    return;
  }
  CGameMode* game = game_ ? game_() : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  const CGameActor* actor = world ? world->GetActor(accountId) : nullptr;
  // The target stays empty when the account has no actor in the world, and the ban is recorded all
  // the same. With an actor, its character id is taken, and the name comes from the name card; an
  // actor whose card has not been found gives a target with an empty name.
  std::optional<chat_ban::Target> target;
  if (actor) {
    const CActorNameCard* card = game->nameCards.Find(accountId);
    target = chat_ban::Target{static_cast<int32_t>(actor->GetCharId()), card ? card->texts[0] : std::string()};
  }
  const std::time_t now = static_cast<std::time_t>(platform::GetWallSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  chat_ban::RecordGiven(log, accountId, minutes, target, login_.serverName, local);
}

int ClientGameRequests::DisplayJob() { return session_.DisplayJob(); }

// Fetches by index and then checks that the record really carries that index. Asking for 5 and
// getting a blank record with index 0 gives exists false, and index 0 itself never exists, even
// though a blank record would match it.
RequestItem ClientGameRequests::InventoryItem(int32_t index) {
  const ITEM_INSTANCE item = state_.Items().inventory.Get(index);
  RequestItem out = ToRequest(item);
  out.exists = item.index == index && index != 0;
  return out;
}

void ClientGameRequests::ClearNpcShopLists() { state_.Shops().ClearNpcShopLists(); }
void ClientGameRequests::ClearBuyingStoreItems() { state_.Shops().buyingStoreItems.Clear(); }
void ClientGameRequests::SetShopTitle(std::string_view title) { state_.Vending().shopTitle = std::string(title); }

// The text has one home at a time: the window manager when there is one, otherwise the member.
// SetLastChatText chooses by the same test, so the two must change together or a stored text would
// not be found again.
std::string ClientGameRequests::LastChatText() { return windows_ ? windows_->GetLastChatText() : lastChatText_; }

void ClientGameRequests::SetLastChatText(std::string_view text) {
  if (windows_)
    windows_->SetLastChatText(std::string(text));
  else
    lastChatText_ = std::string(text);
}

void ClientGameRequests::ClearMailAttachments() { state_.ClearMailAttachments(); }
void ClientGameRequests::ReturnMailAttachments() { session_.ReturnMailAttachments(); }

void ClientGameRequests::RebuildShopPurchaseList() { state_.Shops().SnapshotShopPurchase(); }

// Reads shopPurchaseSent, a different list from the npcPurchaseItems that PurchaseList walks, so
// the two can differ.
std::vector<RequestItem> ClientGameRequests::ShopPurchaseList() {
  std::vector<RequestItem> out;
  for (const ITEM_INSTANCE& item : state_.Shops().shopPurchaseSent) out.push_back(ToRequest(item));
  return out;
}

// The records are copied at the time of the call; later changes to the shop list do not show in
// the returned vector. SellList and StoreMakingList work the same way on their own lists.
std::vector<RequestItem> ClientGameRequests::PurchaseList() {
  std::vector<RequestItem> out;
  for (int n = 0; n < state_.Shops().npcPurchaseItems.Count(); ++n) out.push_back(ToRequest(state_.Shops().npcPurchaseItems.At(n)));
  return out;
}

std::vector<RequestItem> ClientGameRequests::SellList() {
  std::vector<RequestItem> out;
  for (int n = 0; n < state_.Shops().npcSellItems.Count(); ++n) out.push_back(ToRequest(state_.Shops().npcSellItems.At(n)));
  return out;
}

std::vector<RequestItem> ClientGameRequests::StoreMakingList() {
  std::vector<RequestItem> out;
  for (int n = 0; n < state_.Shops().buyingStoreItems.Count(); ++n) out.push_back(ToRequest(state_.Shops().buyingStoreItems.At(n)));
  return out;
}

bool ClientGameRequests::InExchangeOffer(int32_t index) { return state_.IsInMyExchangeOffer(index); }

// A slot is in use when its count is not zero; index and item id are not looked at. Slots with
// counts 3, 0 and 1 give 2.
int ClientGameRequests::ExchangeOfferCount() {
  int used = 0;
  for (const ITEM_INSTANCE& slot : state_.Shops().myExchangeOffer)
    if (slot.count != 0) ++used;
  return used;
}

uint16_t ClientGameRequests::FindInventoryIndexByItemId(int32_t itemId) {
  return state_.Items().inventory.IndexOfId(itemId);
}

bool ClientGameRequests::IsBlockingWndOpen() { return windows_ && windows_->BlockingWindow() != nullptr; }

// Open means that the window manager has a window under the id. Whether it is shown is not asked,
// unlike in DropHeldObject, so a hidden window still counts as open.
bool ClientGameRequests::WindowOpen(RequestWindow window) {
  if (!windows_) return false;
  // Zero stands for no window id; a request value that matches no case keeps it and answers false.
  int id = 0;
  switch (window) {
    case RequestWindow::kExchange: id = WindowId::Exchange; break;
    case RequestWindow::kEquipment: id = WindowId::Equipment; break;
    case RequestWindow::kInventory: id = WindowId::Item; break;
    case RequestWindow::kItemStore: id = WindowId::ItemStore; break;
    case RequestWindow::kSellOrBuyChoice: id = WindowId::ChooseSellBuy; break;
    case RequestWindow::kOwnVendingShop: id = WindowId::MerchantItemMyShop; break;
    case RequestWindow::kVendingPurchase: id = WindowId::MerchantItemShop; break;
    case RequestWindow::kVendingShopMaking: id = WindowId::MerchantShopMake; break;
    case RequestWindow::kBuyingStore: id = WindowId::BuyingStoreItemShop; break;
    case RequestWindow::kSayDialog: id = WindowId::SayDialog; break;
    case RequestWindow::kChoose: id = WindowId::Choose; break;
    case RequestWindow::kItemShop: id = WindowId::ItemShop; break;
    case RequestWindow::kCashShop: id = WindowId::CashShopLegacy; break;
  }
  return id != 0 && windows_->GetWindow(id) != nullptr;
}

namespace {

// A worn record as the requests read it: it exists when it names an inventory entry.
RequestItem WornRequest(const ITEM_INSTANCE& item) {
  RequestItem out = ToRequest(item);
  // Stricter than ToRequest: a record with an item id but index 0 is not a worn inventory item.
  out.exists = item.index != 0;
  return out;
}

}  // namespace

RequestItem ClientGameRequests::EquipSlotItem(int32_t slot, bool special) {
  return WornRequest(special ? state_.GetSpecialEquipItem(slot) : state_.GetEquipSlotItem(slot));
}

// A location can map to several slots and only the first is read. A negative slot means there is
// none, and the default record is returned before it could be used as a slot number. Special
// locations have their own slot table, so the same number names a different item there.
RequestItem ClientGameRequests::FirstSlotItemOfLocation(int32_t location) {
  const int slot = GetEquipSlotsForLocation(location).first;
  if (slot < 0) return {};
  return WornRequest(IsSpecialEquipLocation(location) ? state_.GetSpecialEquipItem(slot) : state_.GetEquipSlotItem(slot));
}

RequestItem ClientGameRequests::FindSwapCandidate(int32_t index, int32_t location) {
  return WornRequest(state_.FindWornOrHeldItem(index, location));
}

// Tells whether the item at the inventory index already sits in the swap set at one of the
// location's slots, of which there are up to three.
bool ClientGameRequests::InSwapSlots(int32_t index, int32_t location) {
  const bool special = IsSpecialEquipLocation(location);
  const EquipSlotSet slots = GetEquipSlotsForLocation(location);
  for (const int slot : {slots.first, slots.second, slots.third}) {
    // Unused places in the slot set are negative. With slots 4, 7 and -1, two are looked up and
    // the third is skipped.
    if (slot < 0) continue;
    const ITEM_INSTANCE item = special ? state_.GetSwapSetSpecialItem(slot) : state_.GetSwapSetItem(slot);
    // Empty slots have index 0, so without the first test a query for index 0 would match an empty
    // slot.
    if (item.index != 0 && item.index == index) return true;
  }
  return false;
}

RequestItem ClientGameRequests::SwapSlotItem(int32_t slot, bool special) {
  return WornRequest(special ? state_.GetSwapSetSpecialItem(slot) : state_.GetSwapSetItem(slot));
}

int32_t ClientGameRequests::SwapAmmoIndex() { return state_.Items().swapSetAmmoIndex; }
int32_t ClientGameRequests::EquippedAmmoIndex() { return state_.Items().ammoIndex; }

// Names come from the game mode's name cards, so no actor has a name here while no game mode runs.
std::string ClientGameRequests::ActorName(uint32_t id) {
  CGameMode* game = game_ ? game_() : nullptr;
  return game ? game->nameCards.Name(id) : std::string();
}

int32_t ClientGameRequests::GuildId() { return state_.Guild().guildId; }

// The membership flag decides, not the name: a name still held in the record is not reported once
// the flag is off.
std::string ClientGameRequests::ClanName() {
  const CClanInfoMgr* clan = clanInfo_ ? clanInfo_() : nullptr;
  return clan && clan->inClan ? clan->name : std::string();
}

int ClientGameRequests::MaxBaseLevel(int job) { return state_.GetMaxBaseLevel(job); }

bool ClientGameRequests::PlayerInState3() { return PlayerState() == actor::kDead; }

// Walks from the game mode to its world to the player, any of which can be absent, and gives null
// at the first gap. The actor belongs to the world; use the pointer within the call and do not
// keep it.
const CGameActor* ClientGameRequests::Player() const {
  CGameMode* game = game_ ? game_() : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  return world ? world->player : nullptr;
}

// Zero is also the answer without a player, so a caller cannot tell the two apart. PlayerBodyState
// and PlayerState behave alike, which is why PlayerInState3 is false while there is no player.
uint32_t ClientGameRequests::PlayerOption() {
  const CGameActor* player = Player();
  return player ? player->option : 0;
}

int ClientGameRequests::PlayerBodyState() {
  const CGameActor* player = Player();
  return player ? player->bodyState : 0;
}

int ClientGameRequests::PlayerState() {
  const CGameActor* player = Player();
  return player ? player->state : 0;
}

// The player shows a cast gauge while a skill is being cast.
bool ClientGameRequests::PlayerCasting() {
  const CGameActor* player = Player();
  return player && player->castGauge != nullptr;
}

int ClientGameRequests::ReplayState() { return replay_ ? replay_->Mgr().State() : 0; }

bool ClientGameRequests::ReplayOptionSet() { return replay_ && replay_->Mgr().Option(6) != 0; }

// Packets are kept only while the replay is in its recording state; in other states, and without a
// replay object, the call does nothing.
void ClientGameRequests::RecordPacket(const std::vector<uint8_t>& record) {
  if (replay_ && replay_->Mgr().State() == replay::kRecording) replay_->Mgr().RecordPacket(record, replay::kTimeNow);
}

// The window of the id takes the game mode's held object at the point (a
// replay being recorded keeps the drop).
void ClientGameRequests::DropOnWindow(int id, int x, int y) {
  CGameMode* game = game_ ? game_() : nullptr;
  UIWindow* window = windows_ ? windows_->GetWindow(id) : nullptr;
  if (!game || !window) return;
  // The record is made from the held object before the window gets its address, because handling
  // the drop may change or empty it. The point is taken as already relative to the window.
  replay_events::RecordItemDrop(*windows_, id, x, y, ReplayOfHeldObject(game->heldObject));
  window->OnDropObject(x, y, reinterpret_cast<intptr_t>(&game->heldObject));
}

// The window under the screen point takes the held object (the shortcut bar
// and the quick slots store what is dropped on them). Only a release over no
// window at all goes on to the map.
bool ClientGameRequests::DropHeldObject(int x, int y) {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game || !windows_) return false;
  // These two bars are tried before the general hit test, the shortcut bar first, and the first
  // shown one that contains the point ends the search.
  for (int id : {int(WindowId::Shortcut), int(WindowId::QuickSlot)}) {
    UIWindow* window = windows_->GetWindow(id);
    if (!window || !window->IsShown()) continue;
    const int wx = window->GetX(), wy = window->GetY();
    // The left and top edges belong to the window, the right and bottom ones do not: a bar at x
    // 100 with width 50 takes 100 to 149.
    if (x < wx || y < wy || x >= wx + window->GetWidth() || y >= wy + window->GetHeight()) continue;
    // Both the replay and the window get the point relative to the window: a release at x 130 over
    // a bar at 100 is passed on as 30.
    replay_events::RecordItemDrop(*windows_, id, x - wx, y - wy, ReplayOfHeldObject(game->heldObject));
    window->OnDropObject(x - wx, y - wy, reinterpret_cast<intptr_t>(&game->heldObject));
    return true;
  }
  // The deepest window under the point receives the drop, whatever is held:
  // the window itself takes it, ends the drag or hands it to its parent. The
  // replay keeps the drop with that window's own id and the point in it.
  UIWindow* under = windows_->HitTestWindows(x, y);
  if (!under) return false;
  int ux = 0, uy = 0;
  // The hit window may be nested, so its absolute position is needed to turn the screen point into
  // one inside it.
  under->GetAbsolutePos(&ux, &uy);
  replay_events::RecordItemDrop(*windows_, under->GetId(), x - ux, y - uy, ReplayOfHeldObject(game->heldObject));
  // This call takes the screen point, not the relative one just recorded, since the window manager
  // finds the receiver itself. Its answer becomes the result.
  return windows_->DropOnWindow(x, y, reinterpret_cast<intptr_t>(&game->heldObject));
}

// One index range covers both the shortcut and the quick slots, and the bar is 0 or 1. Values
// outside are refused before the lookup, leaving the output untouched.
bool ClientGameRequests::ShortcutRecord(int bar, int index, ShortcutSlot& out) {
  if (index < 0 || index >= int(kShortcutSlotCount + kQuickSlotCount) || bar < 0 || bar > 1) return false;
  out = state::StoredSlot(state_.Skills(), bar, index);
  return true;
}

bool ClientGameRequests::ShopMakingPosition(bool buyingStore, uint16_t& x, uint16_t& y) {
  const int id = buyingStore ? WindowId::BuyingStoreMake : WindowId::MerchantShopMake;
  // Both setup windows are read through the same class; a missing window or one of another class
  // gives null, and x and y are then left as they were.
  auto* setup = windows_ ? dynamic_cast<UIMerchantShopMakeWnd*>(windows_->GetWindow(id)) : nullptr;
  if (!setup) return false;
  x = static_cast<uint16_t>(setup->ChosenX());
  y = static_cast<uint16_t>(setup->ChosenY());
  return true;
}

// While the storage window is open, a replayed drop shows the item's
// description (a card's for type 6) in window 12.
void ClientGameRequests::ShowStoreItemDescription(int32_t itemType, const std::string& itemIdText) {
  if (!windows_ || !windows_->GetWindow(WindowId::ItemStore) || itemIdText.empty()) return;
  // The replayed drop brings only a type and an id text, so a stand-alone record is built: one
  // piece, marked as identified.
  ITEM_INSTANCE item;
  item.itemIdText = itemIdText;
  item.type = itemType;
  item.identified = 1;
  item.count = 1;
  ShowItemDescription(*windows_, nullptr, item, 1);
}

void ClientGameRequests::CancelWorkWindowItem(int windowId) {
  UIWindow* window = windows_ ? windows_->GetWindow(windowId) : nullptr;
  // A dynamic_cast of null gives null, so a closed window and one of another kind both fall
  // through without effect.
  if (auto* refining = dynamic_cast<UIRefiningWnd*>(window)) refining->Reset();
  if (auto* grade = dynamic_cast<UIGradeEnchantWnd*>(window)) grade->Reset();
}

// The block is what RestoreNameCards feeds back to Deserialize. Without a game mode it is empty,
// and restoring does nothing.
std::vector<uint8_t> ClientGameRequests::NameCardBlock() {
  CGameMode* game = game_ ? game_() : nullptr;
  return game ? game->nameCards.Serialize() : std::vector<uint8_t>();
}

void ClientGameRequests::RestoreNameCards(std::span<const uint8_t> block) {
  if (CGameMode* game = game_ ? game_() : nullptr) game->nameCards.Deserialize(block);
}

bool ClientGameRequests::BarterExchangeOpen() {
  if (!windows_) return false;
  for (int id : {int(WindowId::Bartermarket), int(WindowId::BarterItemPurchase), int(WindowId::ExpandedBartermarket),
                 int(WindowId::ExpandedBarterItemPurchase)})
    if (windows_->GetWindow(id)) return true;
  return false;
}

std::string ClientGameRequests::CharsetTag() {
  const CLanguage* language = language_ ? language_() : nullptr;
  return language ? language->GetCharsetTag(0) : std::string();
}

// True means that the tag manager found a link to an item not held. Without a tag manager the
// answer is false, and the text is never changed here.
bool ClientGameRequests::DecodeItemLinks(std::string_view text) {
  CTagMgr* tags = tags_ ? tags_() : nullptr;
  return tags && tags->FindUnheldItemLink(text);
}

namespace {
// A status without end in a cooldown record.
constexpr int32_t kRecordNoEnd = 999999;
}  // namespace

// The four values are, in order, the end time, the icon's value, the total and the remaining time.
// RestoreCooldowns reads them by the same positions, so a change of order has to be made in both.
// An endless status stores the marker in place of its end time.
std::vector<gamereplay::CooldownRecord> ClientGameRequests::Cooldowns() {
  std::vector<gamereplay::CooldownRecord> records;
  for (const StatusIcon& icon : state_.StatusIcons().Icons()) {
    gamereplay::CooldownRecord r;
    r.id = static_cast<uint32_t>(icon.status);
    r.values[0] = icon.endless ? kRecordNoEnd : static_cast<int32_t>(icon.endTime);
    r.values[1] = icon.value;
    r.values[2] = icon.total;
    r.values[3] = icon.remaining;
    records.push_back(r);
  }
  return records;
}

// The first value is the time left when the recording began, which is the
// end on the replay's clock; the countdown started the remaining time before.
void ClientGameRequests::RestoreCooldowns(const std::vector<gamereplay::CooldownRecord>& cooldowns) {
  StatusIconList& icons = state_.StatusIcons();
  // The old icons go first, so that afterwards the list holds just what the records describe.
  icons.Clear();
  for (const gamereplay::CooldownRecord& r : cooldowns) {
    StatusIcon icon;
    icon.status = static_cast<int32_t>(r.id);
    icon.endless = r.values[0] == kRecordNoEnd;
    // The endless marker must not survive as a time, so the end becomes 0 and the flag alone
    // carries the meaning.
    icon.endTime = icon.endless ? 0 : static_cast<uint32_t>(r.values[0]);
    icon.value = r.values[1];
    icon.total = r.values[2];
    icon.remaining = r.values[3];
    // The start is the end minus the remaining time, in unsigned arithmetic because it can lie
    // before the replay clock's zero. With end 5000, total 60000 and remaining 20000, the start
    // wraps to 4294952296, from which 5000 is still 20000 later, and the last argument is 40000.
    // Endless statuses have no countdown and get only the icon below.
    if (!icon.endless)
      icons.AddCountdown(icon.status, icon.total, static_cast<uint32_t>(r.values[0]) - static_cast<uint32_t>(r.values[3]),
                         static_cast<int32_t>(static_cast<uint32_t>(r.values[2]) - static_cast<uint32_t>(r.values[3])));
    icons.Add(icon);
  }
}

std::string ClientGameRequests::EmblemFileName(int32_t guildId) { return state_.GuildEmblemFile(guildId, true); }

int32_t ClientGameRequests::EmblemVersion(int32_t guildId) { return state_.Emblems().GetEmblemVersion(guildId); }

// The name is checked before it is joined to the emblem folder, so a malformed one never becomes
// part of a path. The output is replaced only after the whole file has been read.
bool ClientGameRequests::ReadEmblemFile(const std::string& name, std::vector<uint8_t>& out) {
  if (!state::IsWellFormedEmblemName(name)) return false;
  std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(state::EmblemFolder() + name);
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}

// A replay from another player brings its emblems; a file of the same name
// in the cache is the same version and stays.
void ClientGameRequests::WriteEmblemFileIfMissing(const std::string& name, std::span<const uint8_t> bytes) {
  if (!state::IsWellFormedEmblemName(name)) return;
  const std::string folder = state::EmblemFolder();
  if (platform::FileExists(folder + name)) return;
  // The cache folder may not exist yet and is made on demand; if that fails, the emblem is skipped
  // without a report.
  if (!platform::IsDirectory(folder) && !platform::MakeDirectory(folder)) return;
  platform::WriteFileAtomic(folder + name, bytes.data(), bytes.size());
}

// The guild's emblem version is the one the replay knew, so the name balloons
// and the guild window find the replayed file.
void ClientGameRequests::RestoreGuild(int32_t guildId, int32_t version) {
  // Guild ids of zero or below are ignored, so they get no version entry.
  if (guildId > 0) state_.Emblems().SetEmblemVersion(guildId, version);
}

// The body palette is filled for every actor. The other looks exist only on CPc, and for other
// actors those fields keep what the caller put in them.
void ClientGameRequests::FillActorLooks(const CGameActor& actor, gamereplay::ActorRecordFields& fields) {
  fields.bodyPalette = static_cast<uint16_t>(actor.GetBodyPalette());
  const auto* pc = dynamic_cast<const CPc*>(&actor);
  if (!pc) return;
  fields.headgear1 = static_cast<uint16_t>(pc->accessory1);
  fields.headgear2 = static_cast<uint16_t>(pc->accessory2);
  fields.headgear3 = static_cast<uint16_t>(pc->accessory3);
  fields.headPalette = static_cast<uint16_t>(pc->headPalette);
  fields.headDirection = static_cast<uint16_t>(pc->headDir);
  // The field is unsigned, so -1 cast directly would be stored as 65535; clamping makes it 0.
  fields.robe = static_cast<uint16_t>(std::max(pc->robe, 0));  // -1: none
  fields.markValue = static_cast<uint16_t>(pc->markValue);
}

bool ClientGameRequests::ReadDataFile(const std::string& name, std::vector<uint8_t>& out) {
  CFile file(state_.Files());
  if (!file.Open(name, 0)) return false;
  out.resize(file.GetLength());
  // A file whose bytes are already in memory is copied from there; otherwise they are read into
  // the buffer. The buffer has the file's length by then even if the read fails, so only the
  // return value tells whether its contents count.
  if (const uint8_t* data = file.Data()) {
    std::copy(data, data + file.GetLength(), out.begin());
    return true;
  }
  return file.Read(out.data(), file.GetLength());
}

int ClientGameRequests::PendingWhispers() { return state_.PendingWhisperCount(); }
