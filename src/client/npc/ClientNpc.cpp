#include "client/npc/ClientNpc.h"

#include <cstring>

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/npc/NpcHandlers.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/npc/UINpcTalkWnds.h"
#include "ui/npc/UISystemWnds.h"
#include "ui/parashop/UIParaShopWnds.h"
#include "ui/quests/UIQuestDialogWnd.h"
#include "ui/text/ItemNames.h"

void ClientNpc::SetTalking(bool on) {
  if (CGameMode* game = a_.Game()) game->npcDialogOpen = on ? 1 : 0;
}

void ClientNpc::SetCurrentNpc(uint32_t id) { a_.state.Npc().currentNpc = id; }

uint32_t ClientNpc::CurrentNpc() const { return a_.state.Npc().currentNpc; }

void ClientNpc::SetShopSellMode() { a_.state.Npc().sellMode = true; }

void ClientNpc::SayText(int window, std::string_view text, uint32_t npcId) {
  const std::string copy(text);
  if (UIWindow* say = a_.windows.GetWindow(window))
    say->SendMsg(nullptr, WindowMsg::AddDialogText, reinterpret_cast<intptr_t>(copy.c_str()),
                 static_cast<intptr_t>(npcId), 0);
}

void ClientNpc::SetSayAlign(int alignment) {
  if (auto* say = dynamic_cast<UISayDialogWnd*>(a_.windows.GetWindow(WindowId::SayDialog)))
    if (UITagTextViewer* viewer = say->Viewer()) viewer->SetAlign(alignment);
}

void ClientNpc::AddAnswer(int window, std::string_view text) {
  const std::string copy(text);
  if (UIWindow* menu = a_.windows.GetWindow(window))
    menu->SendMsg(nullptr, WindowMsg::AddChoice, reinterpret_cast<intptr_t>(copy.c_str()));
}

void ClientNpc::ShowCutin(std::string_view name, int position) {
  const std::string copy(name);
  if (CGameMode* game = a_.Game())
    game->SendMsg(static_cast<int>(GameModeMsg::ShowIllustration), reinterpret_cast<intptr_t>(copy.c_str()), position, 0,
                  0);
}

void ClientNpc::ClearShopLists() {
  a_.state.Npc().sellMode = false;
  a_.state.Shops().ClearNpcShopLists();
}

namespace {

SIMPLE_ITEM_ENTRY SimpleEntry(const NpcShopEntry& e) {
  SIMPLE_ITEM_ENTRY entry;
  entry.index = e.index;
  entry.price = e.price;
  entry.secondPrice = e.secondPrice;
  entry.type = e.type;
  entry.identified = e.marker;
  std::strncpy(entry.itemIdText, e.itemIdText.c_str(), sizeof entry.itemIdText - 1);
  return entry;
}

// An entry that names only an inventory index: the item's id, type and marks
// come from the inventory.
void AddCarriedItem(CClientState& state, const ITEM_INSTANCE& carried, const NpcShopEntry& entry) {
  SIMPLE_ITEM_ENTRY simple = SimpleEntry(entry);
  simple.type = carried.type;
  simple.identified = carried.identified;
  simple.location = carried.location;
  simple.lookId = carried.lookId;
  std::strncpy(simple.itemIdText, carried.itemIdText.c_str(), sizeof simple.itemIdText - 1);
  state.AddNpcShopItem(simple, true);
}

}  // namespace

void ClientNpc::AddShopItem(const NpcShopEntry& entry) { a_.state.AddNpcShopItem(SimpleEntry(entry), false); }

void ClientNpc::AddSellShopItem(const NpcShopEntry& entry) {
  const ITEM_INSTANCE carried = a_.state.Items().inventory.Get(entry.index);
  if (carried.index == 0 || carried.index != entry.index) return;
  // The inventory's sale lock keeps the personal tab's items out of the sell list.
  if (a_.state.Items().saleLock && carried.tabFlag != 0) return;
  AddCarriedItem(a_.state, carried, entry);
}

// A window the manager refuses to make (a replay playing, say) leaves the
// lists as they are.
void ClientNpc::ShopWindow(int id, const std::vector<WindowMsg>& messages, uint32_t npcId) {
  UIWindow* window = a_.windows.MakeWindow(id);
  if (!window) return;
  for (WindowMsg message : messages) {
    switch (message) {
      case WindowMsg::SetOwnerId:
        window->SendMsg(nullptr, WindowMsg::SetOwnerId, static_cast<intptr_t>(npcId));
        break;
      // The mode: the shop list in buy or sell mode (no cash list here), the purchase list in zeny mode.
      case WindowMsg::ShopMode:
        window->SendMsg(nullptr, WindowMsg::ShopMode, id == WindowId::ItemShop && a_.state.Npc().sellMode ? 1 : 0, 0);
        break;
      default: window->SendMsg(nullptr, message); break;
    }
  }
}

// The para shop's goods of the older lists: keyed by their item-id text
// (index -1), with their stock and unit weight.
void ClientNpc::AddTradeShopItem(const NpcShopEntry& entry, int32_t valueA, int32_t valueB) {
  NpcShopEntry goods = entry;
  goods.index = -1;
  goods.marker = 1;
  a_.state.AddNpcShopItemWithCount(SimpleEntry(goods), valueA, static_cast<int16_t>(valueB));
}

// The newer list's goods are keyed by their inventory index.
void ClientNpc::AddSpecialShopItem(const ITEM_INSTANCE& item) {
  ITEM_INSTANCE goods = item;
  goods.hasIndex = 1;
  a_.state.Shops().npcShopItems.Append(goods);
}

void ClientNpc::CloseParaShop() {
  if (CGameMode* game = a_.Game()) game->SendMsg(static_cast<int>(GameModeMsg::WindowClosed), 0, 0, 0, 0);
}

void ClientNpc::AddSpecialShopResult(const ITEM_INSTANCE& item) {
  if (auto* window = dynamic_cast<UIParaResultWnd*>(a_.windows.MakeWindow(WindowId::ParaResult)))
    window->AppendItem(item);
}


void ClientNpc::SetPoints(int32_t cash, int32_t free) {
  a_.state.Npc().points[0] = cash;
  a_.state.Npc().points[1] = free;
}

void ClientNpc::RedrawShop() {
  if (UIWindow* shop = a_.windows.GetWindow(WindowId::ItemShop)) shop->Invalidate();
}

// The sale lock is the sell list's alone: the conversion offers the personal
// tab's items too.
void ClientNpc::OfferItemChoice(int32_t kind) {
  ClearShopLists();
  const int32_t ammo = a_.state.Items().ammoIndex;
  for (const ITEM_INSTANCE& item : a_.state.Items().inventory) {
    if (item.index == 0 || item.index == ammo || !ItemChoiceKeeps(kind, item.GetItemId())) continue;
    NpcShopEntry entry;
    entry.index = item.index;
    entry.price = 1;
    entry.secondPrice = 2;
    entry.type = item.type;
    entry.marker = item.identified;
    entry.itemIdText = item.itemIdText.substr(0, 32);
    AddCarriedItem(a_.state, item, entry);
  }
}

void ClientNpc::ShopWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b) {
  if (UIWindow* window = a_.windows.MakeWindow(id)) window->SendMsg(nullptr, message, a, b);
}

void RegisterNpc(ClientMapHandlers& map) {
  map.Add<ClientNpc, NpcPort>();
}

// --- the windows' view ---

void ClientNpcWindows::EndTalk() {
  if (!map_.mapPackets_) return;
  if (CGameMode* game = map_.mapPackets_->Access().Game()) game->npcDialogOpen = 0;
}

std::string ClientNpcWindows::ItemName(int32_t itemId) { return windows_.itemNames_.DescName(itemId); }

std::string ClientNpcWindows::MapDisplayName(const std::string& rswName) {
  return services_.state_->GetMapDisplayName(rswName);
}

bool ClientNpcWindows::HasForbiddenWord(const std::string& text) {
  return services_.state_->m_mannerFilter.ContainsBadWord(text);
}

int ClientNpcWindows::ServiceType() { return services_.state_->ClientInfo().languageType; }

bool ClientNpcWindows::InGuild() { return services_.state_->Guild().guildId != 0; }

uint32_t ClientNpcWindows::AccountId() { return services_.state_->Character().accountId; }

bool ClientNpcWindows::RequestQueueStateWhileQueued() {
  ClientContents* contents = ContentsOf(*services_.state_);
  if (!contents || !contents->EntryQueue().Queued()) return false;
  const std::vector<uint8_t> packet = contents->EntryQueue().StateRequestPacket();
  if (!packet.empty() && windows_.windowMgr_)
    windows_.windowMgr_->Context().commands.Send(packet.data(), packet.size());
  return true;
}

bool ClientNpcWindows::ShowBattleFieldIcon() { return services_.state_->Options().saved.bShowBattleFieldIcon != 0; }

std::unique_ptr<ClientWindowFamilyFacts> RegisterNpcWindows(ServicesRecord& services, WindowsRecord& windows,
                                                            MapRecord& map, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientNpcWindows>(services, windows, map);
  RegisterNpcTalkWindows(registry, facts.get());
  RegisterQuestDialogWindow(registry, facts.get());
  RegisterSystemWindows(registry, facts.get());
  return facts;
}
