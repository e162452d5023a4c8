/*
 * Connects the vending handlers to the shop lists in the client state and to the shop windows.
 * Selling and buying shops share the same code, and a flag or window id chooses between them.
 * Own-shop items live in one list that is filled, reduced by each sale and cleared through the
 * calls here, while the other shop's items have a separate list. Window calls quietly do nothing
 * when the wanted window cannot be had, and calls on the game mode do the same when none is
 * running.
 */
#include "client/vending/ClientVending.h"

#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "platform/WallClock.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/vending/UIVendingWnds.h"

// Without a running game mode nothing counts as held.
bool ClientVending::HoldingObject() {
  const CGameMode* game = a_.Game();
  return game && game->heldObject.kind != 0;
}

bool ClientVending::ReplayPlaying() { return a_.windows.Context().replay.IsPlayingBack(); }
uint32_t ClientVending::CalendarSeconds() { return static_cast<uint32_t>(platform::GetTime32()); }
int32_t ClientVending::Weight() { return a_.state.Status().weight; }
int32_t ClientVending::MaxWeight() { return a_.state.Status().weightMax; }
void ClientVending::SetVendingSlots(int32_t slots) { a_.state.Vending().vendingSlots = slots; }
void ClientVending::SetBuyingStoreSlots(int32_t slots) { a_.state.Vending().buyingStoreSlots = slots; }
void ClientVending::ClearBuyingStoreItems() { a_.state.Shops().buyingStoreItems.Clear(); }

void ClientVending::OpenShopSetup(bool buyingStore) {
  const int id = buyingStore ? WindowId::BuyingStoreMake : WindowId::MerchantShopMake;
  // Both set-up windows are handled as the same class and differ here by id alone.
  if (auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(a_.windows.MakeWindow(id))) setup->AddLoadButton();
}

void ClientVending::ClearMyShopItems() { a_.state.Shops().myShopItems.Clear(); }
void ClientVending::AddMyShopItem(const ITEM_INSTANCE& item) { a_.state.Shops().myShopItems.Add(item); }
int32_t ClientVending::MyShopItemCount() { return a_.state.Shops().myShopItems.Count(); }
ITEM_INSTANCE ClientVending::MyShopItem(int32_t index) { return a_.state.Shops().myShopItems.Get(index); }
ITEM_INSTANCE ClientVending::MyShopItemById(int32_t itemId) { return a_.state.Shops().myShopItems.FindById(itemId); }

// A sale may cover part of an entry: with 10 on offer and a count of 3, the entry is reduced by 3.
void ClientVending::TakeSale(const ShopSale& sale) {
  state::ItemListRecord& list = a_.state.Shops().myShopItems;
  // A buying store's sale is matched by item id and then turned into the list's own index, because
  // removal works by index. A vending sale already carries that index.
  const int32_t index = sale.buyingStore ? list.FindById(sale.item.GetItemId()).index : sale.item.index;
  // Index 0 stands for no matching entry, so the list stays as it is.
  if (index != 0) list.RemoveCount(index, sale.count);
}

void ClientVending::LogSale(const ShopSale& sale) {
  const int id = sale.buyingStore ? WindowId::BuyingStoreItemLog : WindowId::MerchantItemLog;
  auto* log = dynamic_cast<UIMerchantItemLogWnd*>(a_.windows.MakeWindow(id));
  if (!log) return;
  ITEM_INSTANCE traded = sale.item;
  // The log line has to show the amount traded, so the count of the copied item is replaced, and
  // the caller's sale stays unchanged.
  traded.count = sale.count;
  log->AddLine(traded, sale.value, static_cast<int32_t>(sale.logValue), sale.time);
}

void ClientVending::OpenCellShopSetup(bool buyingStore, const std::vector<int16_t>& indexes) {
  const int id = buyingStore ? WindowId::BuyingStoreMake : WindowId::MerchantShopMake;
  if (auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(a_.windows.MakeWindow(id))) setup->BeginCellPath(indexes);
}

void ClientVending::ResumeCellChoice(bool buyingStore) {
  const int id = buyingStore ? WindowId::BuyingStoreMake : WindowId::MerchantShopMake;
  // This asks for an existing window and does not make one, so a set-up window that is gone is not
  // brought back merely to end its cell choice.
  if (auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(a_.windows.GetWindow(id))) setup->SetChoosingCell(false);
}

// Shared by both kinds of own shop. The limit is a pointer so that null can mean "no limit to
// send", which differs from a limit of 0: that one is still sent to the window.
void ClientVending::ShowOwn(int windowId, uint32_t ownerId, uint32_t timeValue, const uint32_t* limit) {
  auto* shop = dynamic_cast<UIMerchantItemMyShopWnd*>(a_.windows.MakeWindow(windowId));
  if (!shop) return;
  shop->AddWithdrawButton();
  // The window is rebuilt first, then given its limit and owner, and the countdown starts last, on
  // a window that is already set up.
  shop->SendMsg(nullptr, WindowMsg::Rebuild);
  if (limit) shop->SendMsg(nullptr, WindowMsg::ShopLimit, *limit);
  shop->SendMsg(nullptr, WindowMsg::SetOwnerId, ownerId);
  shop->StartCountdown(timeValue);
}

void ClientVending::ShowMyShop(uint32_t ownerId, uint32_t timeValue) {
  ShowOwn(WindowId::MerchantItemMyShop, ownerId, timeValue, nullptr);
}

void ClientVending::ShowMyStore(uint32_t ownerId, uint32_t timeValue, uint32_t limit) {
  // Passing the address of the parameter is fine because ShowOwn reads the value before it returns
  // and does not keep the pointer.
  ShowOwn(WindowId::BuyingStoreItemMyShop, ownerId, timeValue, &limit);
}

void ClientVending::StartShopCountdown(int windowId, uint32_t milliseconds) {
  // Acts on a window that already exists; a countdown for a closed shop is dropped.
  if (auto* shop = dynamic_cast<UIMerchantItemShopWnd*>(a_.windows.GetWindow(windowId))) shop->StartCountdown(milliseconds);
}

void ClientVending::PrintShopList(bool buyingStore) {
  // The store's buy list is said only while no message box is up (a box
  // raised by the same poll stands over the chat it would go to).
  if (buyingStore && (a_.windows.MessageBoxStackSize() > 0 || a_.windows.NoticesUp() > 0)) return;
  // A set-up window closed before the answer came is made anew to say its list.
  const int id = buyingStore ? WindowId::BuyingStoreMake : WindowId::MerchantShopMake;
  // The message-box check above applies to the buying store alone, so a sale list is printed even
  // while a box is up.
  auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(a_.windows.MakeWindow(id));
  if (!setup) return;
  if (buyingStore)
    setup->PrintBuyList();
  else
    setup->PrintSaleList();
}

void ClientVending::PlaySaleSound() {
  // The sale sound is a setting in the vending record. With it on, an unset sound callback or a
  // null manager still just means silence.
  if (!a_.state.Vending().saleSound) return;
  if (CSoundMgr* sound = a_.sound ? a_.sound() : nullptr)
    sound->PlayWave("effect\\ef_steal.wav", 0, 0, 0, 250, 40, 1.0f);
}

void ClientVending::ClearOtherShop() { a_.state.Shops().ClearOtherShop(); }
void ClientVending::AddOtherShopItem(const ITEM_INSTANCE& item) { a_.state.Shops().otherShopItems.Add(item); }
// Reads the list of purchases already sent, not the other shop's goods, so the index must be one
// from that request.
ITEM_INSTANCE ClientVending::RequestedPurchaseItem(int32_t index) {
  return a_.state.Shops().shopPurchaseSent.Get(index);
}

void ClientVending::CollectBuyingStoreSellables() { a_.state.CollectBuyingStoreSellables(); }

// This flag and the next one are only ever raised in this class; lowering them is left to other
// users of the vending record.
void ClientVending::SetShopBrowsing() { a_.state.Vending().shopBrowsing = true; }
void ClientVending::SetOwnShopOpen() { a_.state.Vending().ownShopOpen = true; }
void ClientVending::HoldForOwnShop() {
  // The hold uses the game mode's NPC dialog flag, so code that checks the flag cannot tell an own
  // shop from an open dialog. Nothing in this class resets it.
  if (CGameMode* game = a_.Game()) game->npcDialogOpen = 1;
}

std::string ClientVending::DisplayName(const ITEM_INSTANCE& item) {
  std::string name;
  item.GetDisplayName(a_.state.m_itemTables, name);
  return name;
}

ITEM_INSTANCE ClientVending::InventoryItem(int32_t index) { return a_.state.Items().inventory.Get(index); }
// Searches by item id, unlike the lookup above, which needs the inventory index.
ITEM_INSTANCE ClientVending::InventoryItemById(int32_t itemId) { return a_.state.Items().inventory.FindById(itemId); }
void ClientVending::RemoveInventoryCount(int32_t index, int32_t count) {
  a_.state.Items().inventory.RemoveCount(index, count);
}

void RegisterVending(ClientMapHandlers& map) {
  map.Add<ClientVending, VendingPort>();
}
