/*
 * Answers the shop windows' questions at the moment they are asked, from the client state or the
 * running game mode, and links those windows to the web shop backup. Calls that need the game mode
 * give an empty result or do nothing while there is none. Registration ties the parts together: it
 * builds the data object with its hooks, sets two callbacks on the web record, and hands the
 * registry a raw pointer. The returned unique_ptr owns that object, so it has to live as long as
 * the windows use it.
 */
#include "client/vending/ClientVendingWindows.h"

#include "client/ClientObjects.h"
#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "script/MannerFilter.h"
#include "script/PlayerNameDictionary.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/vending/UIVendingWnds.h"

ui::HeldItemFacts ClientVendingData::Held() {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return {};
  const auto& held = game->heldObject;
  // The values are matched by position, so their order must follow the fields of HeldItemFacts.
  return {held.kind, held.id, held.count, held.itemType, held.identified, held.itemIdText};
}

void ClientVendingData::BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return;
  // The caller's item is const, so a copy carries the dragged amount: dragging 3 of a stack of 10
  // passes on a count of 3 and leaves the original at 10.
  ITEM_INSTANCE held = item;
  held.count = count;
  game->BeginDragItem(kind, held, count, -1);
}

std::string ClientVendingData::DisplayName(const ITEM_INSTANCE& item) {
  std::string name;
  item.GetDisplayName(state_.m_itemTables, name);
  return name;
}

int32_t ClientVendingData::ItemNameColour(const ITEM_INSTANCE& item) {
  // Keeps the low 24 bits, so 0xFF112233 becomes 0x112233 and the signed result is never negative.
  return int32_t(state_.GetItemNameColor(item) & 0xFFFFFF);
}

// An empty optional means "not known yet", and the caller is expected to ask again. An id enters
// asked_ only once a dictionary exists, so calls made before that do not use up its single
// request.
std::optional<std::string> ClientVendingData::PlayerName(int32_t charId) {
  CPlayerNameDictionary* dictionary = h_.names ? h_.names() : nullptr;
  if (!dictionary) return std::nullopt;
  const uint32_t id = static_cast<uint32_t>(charId);
  if (dictionary->HasName(id)) return dictionary->GetName(id);
  // The first look-up asks the server; later frames only wait for the answer.
  if (asked_.insert(charId).second) dictionary->GetName(id);
  return std::nullopt;
}

std::string ClientVendingData::ActorName(uint32_t actorId) {
  CGameMode* game = game_ ? game_() : nullptr;
  // Actor id 0 stands for no actor and gives an empty name without a look-up.
  return game && actorId != 0 ? game->nameCards.Name(actorId) : std::string();
}

bool ClientVendingData::BadWord(const std::string& text) { return state_.m_mannerFilter.ContainsBadWord(text); }

uint32_t ClientVendingData::Now() { return platform::GetTickMs(); }

std::string ClientVendingData::OwnShopTitle() { return state_.Vending().shopTitle; }

int ClientVendingData::ServiceType() { return state_.ClientInfo().languageType; }

std::unique_ptr<ClientWindowFamilyFacts> RegisterVendingWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                     WindowsRecord& windows, WindowRegistry& registry) {
  // The merchant-store backup: a closed shop's set-up goes to the service
  // under the title of its open request; a loaded one fills the set-up window
  // that is open (vending first) and a kept save is said in the chat.
  auto data = std::make_unique<ClientVendingData>(
      *services.state_, std::cref(run.runningGame_),
      ClientVendingData::Hooks{
          .askCount = [&windows](int purpose) { return AskItemCount(windows.windowMgr_.get(), purpose); },
          .names = [&windows] { return windows.managers_ ? windows.managers_->NameDictionary() : nullptr; },
          .saveShop =
              [&run, &services](int mode) {
                // The title is stored in the backup first because SaveShopBackup is given only the
                // mode.
                if (web::MerchantStoreBackup* backup = run.web_.ShopBackup()) {
                  backup->title = services.state_->Vending().shopTitle;
                  run.web_.SaveShopBackup(mode);
                }
              },
          .loadShop = [&run](int mode) { return run.web_.LoadShopBackup(mode); }});
  run.web_.applyShopBackup = [&windows](web::MerchantStoreBackup& backup) {
    if (!windows.windowMgr_) return false;
    UIWindow* window = windows.windowMgr_->GetWindow(WindowId::MerchantShopMake);
    if (!window) window = windows.windowMgr_->GetWindow(WindowId::BuyingStoreMake);
    // The cast of a null pointer is null too, so one test covers both no open window and a window
    // of another type.
    auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(window);
    if (!setup) return false;
    ui::LoadedShop loaded{backup.title, {}};
    for (const ITEM_INSTANCE& item : backup.Items()) loaded.entries.push_back({item, item.count, item.price});
    setup->ApplyLoadedSetup(loaded);
    // Cleared only after the window took the entries; the early returns above leave the backup's
    // items in place.
    backup.ClearItems();
    return true;
  };
  run.web_.showShopSaved = [&windows](int32_t kind) {
    if (!windows.windowMgr_) return;
    windows.windowMgr_->SendMsg(WindowMgrMsg::RaiseChat);  // the chat window to the front
    windows.windowMgr_->ChatLine(windows.windowMgr_->MsgText(kind == 0 ? 3685 : 3686), 0xFFFF);
  };
  RegisterVendingWindows(registry, data.get());
  return data;
}
