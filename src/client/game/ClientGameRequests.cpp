#include "client/game/ClientGameRequests.h"

#include "state/skills/ShortcutSlots.h"

#include "client/chatban/ClientChatBanLog.h"
#include "client/contents/ClientContents.h"
#include "client/map/ClientMap.h"
#include "client/replay/ClientReplay.h"
#include "world/actors/Actor.h"
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/game/GameMode.h"
#include "platform/Rand.h"
#include "script/ItemInstance.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/refine/UIGradeEnchantWnd.h"
#include "ui/refine/UIRefiningWnd.h"
#include "ui/vending/UIVendingWnds.h"

#include <ctime>
#include <optional>

namespace {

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

void ClientGameRequests::StandIn(const std::string& what) { log_.StandIn(what); }

std::vector<std::string> ClientGameRequests::StandIns() const {
  // The subsystems behind the answers not read yet: the item and shop
  // windows.
  return {"window classes"};
}

bool ClientGameRequests::HasStatus(int) {
  StandIn("the player's status list (chat ban)");
  return false;
}

std::string ClientGameRequests::CharName() { return state_.GetCharName(); }

bool ClientGameRequests::StorageFlag() { return state_.Items().guildStorageOn; }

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

void ClientGameRequests::DropObjectOnWindow(int windowId, int x, int y, intptr_t heldObject) {
  if (!windows_) return;
  if (UIWindow* window = windows_->GetWindow(windowId)) window->OnDropObject(x, y, heldObject);
}
int ClientGameRequests::ServiceType() { return session_.ServiceType(); }
int ClientGameRequests::ServerType() { return state_.ClientInfo().serverType; }
int ClientGameRequests::BaseLevel() { return state_.Status().baseLevel; }
int ClientGameRequests::Rand() { return platform::Rand(); }
std::string ClientGameRequests::UnscrambleText(std::string_view text) {
  std::string copy(text);
  state_.MsgStrings().Unscramble(copy.data());
  return copy;
}
bool ClientGameRequests::IsAdminAccount(uint32_t accountId) { return chat_.IsAdmin(accountId); }
void ClientGameRequests::RecordChatBan(uint32_t accountId, bool give, int32_t minutes) {
  ClientContents* contents = ContentsOf(state_);
  if (!contents) return;
  state::ChatBanLog& log = contents->ChatBans();
  if (!give) {
    const std::string_view text = chat_ban::LiftedText(log.Remove(static_cast<int32_t>(accountId), uint32_t(minutes)));
    if (windows_) windows_->ShowMessageBox(std::string(text), 0, true, true, 0, "메시지", 280, 120, 0);
    return;
  }
  CGameMode* game = game_ ? game_() : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  const CGameActor* actor = world ? world->GetActor(accountId) : nullptr;
  std::optional<chat_ban::Target> target;
  if (actor) {
    const CActorNameCard* card = game->nameCards.Find(accountId);
    target = chat_ban::Target{static_cast<int32_t>(actor->GetCharId()), card ? card->texts[0] : std::string()};
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  chat_ban::RecordGiven(log, accountId, minutes, target, state_.GetCharName(), local);
}

int ClientGameRequests::DisplayJob() { return session_.DisplayJob(); }

RequestItem ClientGameRequests::InventoryItem(int32_t index) {
  const ITEM_INSTANCE item = state_.Items().inventory.Get(index);
  RequestItem out = ToRequest(item);
  out.exists = item.index == index && index != 0;
  return out;
}

void ClientGameRequests::ClearNpcShopLists() { state_.Shops().ClearNpcShopLists(); }
void ClientGameRequests::ClearBuyingStoreItems() { state_.Shops().buyingStoreItems.Clear(); }
std::string ClientGameRequests::LastChatText() { return windows_ ? windows_->GetLastChatText() : lastChatText_; }

void ClientGameRequests::SetLastChatText(std::string_view text) {
  if (windows_)
    windows_->SetLastChatText(std::string(text));
  else
    lastChatText_ = std::string(text);
}

void ClientGameRequests::ClearMailAttachments() { state_.ClearMailAttachments(); }
void ClientGameRequests::ReturnMailAttachments() { session_.ReturnMailAttachments(); }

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

int ClientGameRequests::ExchangeOfferCount() {
  int used = 0;
  for (const ITEM_INSTANCE& slot : state_.Shops().myExchangeOffer)
    if (slot.count != 0) ++used;
  return used;
}

uint16_t ClientGameRequests::FindInventoryIndexByItemId(int32_t itemId) {
  return state_.Items().inventory.IndexOfId(itemId);
}

bool ClientGameRequests::WindowOpen(RequestWindow) {
  StandIn("windows by class for the item and shop requests");
  return false;
}

RequestItem ClientGameRequests::EquipSlotItem(int32_t, bool) {
  StandIn("equipment slots, swap set, exchange offer and shortcut records");
  return {};
}

int ClientGameRequests::ReplayState() { return replay_ ? replay_->Mgr().State() : 0; }

bool ClientGameRequests::ReplayOptionSet() { return replay_ && replay_->Mgr().Option(6) != 0; }

void ClientGameRequests::RecordPacket(const std::vector<uint8_t>& record) {
  if (replay_ && replay_->Mgr().State() == replay::kRecording) replay_->Mgr().RecordPacket(record, replay::kTimeNow);
}

// The window of the id takes the game mode's held object at the point.
void ClientGameRequests::DropOnWindow(int id, int x, int y) {
  CGameMode* game = game_ ? game_() : nullptr;
  UIWindow* window = windows_ ? windows_->GetWindow(id) : nullptr;
  if (game && window) window->OnDropObject(x, y, reinterpret_cast<intptr_t>(&game->heldObject));
}

// The window under the screen point takes the held object (the shortcut bar
// and the quick slots store what is dropped on them).
bool ClientGameRequests::DropHeldObject(int x, int y) {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game || !windows_) return false;
  for (int id : {int(WindowId::Shortcut), int(WindowId::QuickSlot)}) {
    UIWindow* window = windows_->GetWindow(id);
    if (!window || !window->IsShown()) continue;
    const int wx = window->GetX(), wy = window->GetY();
    if (x < wx || y < wy || x >= wx + window->GetWidth() || y >= wy + window->GetHeight()) continue;
    window->OnDropObject(x - wx, y - wy, reinterpret_cast<intptr_t>(&game->heldObject));
    return true;
  }
  // A window under the point that takes this kind of object receives it.
  if (UIWindow* under = windows_->HitTestWindows(x, y))
    if (UIWindow* root = under->GetRootWindow(); root && game->CanDropHeldOn(root->GetId()))
      return windows_->DropOnWindow(x, y, reinterpret_cast<intptr_t>(&game->heldObject));
  return false;
}

bool ClientGameRequests::ShortcutRecord(int bar, int index, ShortcutSlot& out) {
  if (index < 0 || index >= int(kShortcutSlotCount + kQuickSlotCount) || bar < 0 || bar > 1) return false;
  out = state::StoredSlot(state_.Skills(), bar, index);
  return true;
}

bool ClientGameRequests::ShopMakingPosition(bool buyingStore, uint16_t& x, uint16_t& y) {
  const int id = buyingStore ? WindowId::BuyingStoreMake : WindowId::MerchantShopMake;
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
  ITEM_INSTANCE item;
  item.itemIdText = itemIdText;
  item.type = itemType;
  item.identified = 1;
  item.count = 1;
  if (UIWindow* description = windows_->MakeWindow(WindowId::ItemCollection))
    description->SendMsg(nullptr, 24, reinterpret_cast<intptr_t>(&item), 1);
}

void ClientGameRequests::CancelWorkWindowItem(int windowId) {
  UIWindow* window = windows_ ? windows_->GetWindow(windowId) : nullptr;
  if (auto* refining = dynamic_cast<UIRefiningWnd*>(window)) refining->Reset();
  if (auto* grade = dynamic_cast<UIGradeEnchantWnd*>(window)) grade->Reset();
}

std::vector<uint8_t> ClientGameRequests::NameCardBlock() {
  CGameMode* game = game_ ? game_() : nullptr;
  return game ? game->nameCards.Serialize() : std::vector<uint8_t>();
}

void ClientGameRequests::RestoreNameCards(std::span<const uint8_t> block) {
  if (CGameMode* game = game_ ? game_() : nullptr) game->nameCards.Deserialize(block);
}
