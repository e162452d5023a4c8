#pragma once
// What the item windows read of the running client: the client state's
// inventory and worn items, the sale and drop locks, and the running game
// mode for drags. The equipment windows read the worn and viewed equipment.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/items/ItemWindowPorts.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/items/UINpcTradeWnds.h"
#include "ui/login/LoginRoadPorts.h"
#include "ui/items/storage/StorageWindowPorts.h"
#include "ui/swapset/SwapPanelPorts.h"

class CGameMode;

// The game mode's held object as the item windows read it (nothing while
// there is no game mode or a skill is held).
ui::HeldItemFacts HeldItemOf(const CGameMode* game);
// The game mode's held object as a replay's item event carries it (empty without a game).
replay_events::HeldObject HeldForReplayOf(const CGameMode* game);

class CClientState;
class CGameMode;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct MapRecord;
struct ModesRecord;

// The equipment window's figure: the player in its display job, sex, hair
// style, body style and hair and clothes colours, or (viewed) the viewed
// character in its job, sex and hair style with the hair colour, clothes
// colour and body style of its answer's fifth, sixth and seventh looks;
// either wearing the window's views and animated from startTime.
ui::WindowCharacterLook EquipPreviewLook(const CClientState& state, bool viewed, const ui::EquipPreviewViews& views,
                                         uint32_t startTime);

class ClientInventoryData : public ui::InventoryData {
 public:
  // The count entry window, and the game mode's drop-lock flag (none: no lock).
  ClientInventoryData(CClientState& state, std::function<CGameMode*()> game, std::function<bool(int)> askCount = {},
                      std::function<bool*()> dropLock = {})
      : state_(state), game_(std::move(game)), askCount_(std::move(askCount)), dropLock_(std::move(dropLock)) {}
  std::vector<ITEM_INSTANCE> Inventory() override;
  int32_t CarriedCount() override;
  // 100 and the expansion the server granted.
  int32_t CarryLimit() override;
  void BeginDrag(const ITEM_INSTANCE& item) override;
  ui::HeldItem Held() override;
  bool AskCount(int purpose) override;
  bool IsPetAccessory(int32_t itemId) override;
  bool SaleLock() override;
  void SetSaleLock(bool on) override;
  bool PersonalTabSorted() override;
  void SetPersonalTabSorted(bool on) override;
  void ClearNewMarks() override;
  bool DropLock() override;
  void SetDropLock(bool on) override;
  bool TakeMoveReady() override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  const std::function<bool(int)> askCount_;
  const std::function<bool*()> dropLock_;
};

// The storage and cart windows over the client state's storage, cart and
// guild-storage state, and the running game mode's drag.
class ClientStorageData : public ui::StorageData {
 public:
  // The count entry window (unset: no count is asked).
  ClientStorageData(CClientState& state, std::function<CGameMode*()> game, std::function<bool(int)> askCount = {})
      : state_(state), game_(std::move(game)), askCount_(std::move(askCount)) {}
  std::vector<ITEM_INSTANCE> Storage() override;
  std::vector<ITEM_INSTANCE> Cart() override;
  ITEM_INSTANCE StorageItem(int32_t index) override;
  ITEM_INSTANCE CartItem(int32_t index) override;
  ui::CartLoad CartCounters() override;
  bool IsCostume(int32_t itemId) override;
  std::string DisplayName(const ITEM_INSTANCE& item) override;
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override;
  ui::GuildStorageState GuildStorage() override;
  void EndGuildStorageMode() override;
  bool TakeMoveReady() override;
  ui::HeldItem Held() override;
  void BeginDrag(int32_t kind, const ITEM_INSTANCE& item) override;
  bool RefuseEquippedAmmo() override;
  bool AskCount(int purpose) override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  const std::function<bool(int)> askCount_;
};

// The equipment windows (10 and 139): the client state's worn, special and
// viewed equipment, the carried items, the cart and mounts, the running game
// mode's held object, and the damage-number skins of the scripts. The dressed
// character (own or viewed) is drawn through the window character drawing;
// what the windows ask and is not served says so once.
class ClientEquipmentData : public ui::EquipmentData {
 public:
  ClientEquipmentData(CClientState& state, std::function<CGameMode*()> game) : state_(state), game_(std::move(game)) {}
  ITEM_INSTANCE SlotItem(bool viewed, bool special, int slot) override;
  ITEM_INSTANCE InventoryItem(int32_t index) override;
  std::string ViewedName() override;
  bool EquipmentShown() override;
  int32_t WornCount() override;
  uint32_t OptionWord() override;
  int32_t DisplayJob() override;
  bool HasCart() override;
  bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index, int32_t* slot) override;
  void Held(int32_t* kind, int32_t* index) override;
  void BeginDrag(int32_t kind, const ITEM_INSTANCE& item, int slot) override;
  ITEM_INSTANCE SwapSetItem(bool special, int slot) override;
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override;
  int32_t TitleId() override;
  std::string TitleText(int32_t id) override;
  std::vector<int32_t> OwnedTitles() override;
  std::vector<int32_t> NewTitles() override;
  int32_t DamageSkinCount() override;
  bool DamageSkinName(int32_t skin, std::string* name, std::string* preview) override;
  int32_t AppliedDamageSkin() override;
  int32_t AppliedDamageDirection() override;
  void ApplyDamageSkin(int32_t skin, int32_t direction) override;
  void DrawCharacter(UIWindow& window, bool viewed, const ui::EquipPreviewViews& views, int x, int y,
                     uint32_t startTime) override;
  ui::SwapPanelFacts* SwapPanel() override { return swapPanel; }
  int32_t SwapPanelFlag() override;
  void SetSwapPanelFlag(int32_t flag) override;
  // The swap panel's facts (set by the registration).
  ui::SwapPanelFacts* swapPanel = nullptr;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
};

// The count window's view of the held object and of the lists it comes from.
class ClientItemCountData : public ui::ItemCountData {
 public:
  // What the barter lists hold of a good by purpose and the good's index in
  // its market (unset: nothing).
  using BarterCount = std::function<int32_t(int purpose, int32_t index)>;
  ClientItemCountData(CClientState& state, std::function<CGameMode*()> game, std::function<std::string(int32_t)> name,
                      BarterCount barter = {})
      : state_(state), game_(std::move(game)), name_(std::move(name)), barter_(std::move(barter)) {}
  ui::HeldItemFacts Held() override;
  void SetHeldCount(int32_t count) override;
  int32_t Available(int purpose, const ui::HeldItemFacts& held) override;
  std::string HeldName(const ui::HeldItemFacts& held) override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  std::function<std::string(int32_t)> name_;
  BarterCount barter_;
};

// The NPC trade windows' view of the client: the client state's trade lists
// and the running game mode's held object; while the trade window with
// another player (31) is open, drops do nothing.
class ClientNpcTradeData : public ui::NpcTradeData {
 public:
  // Whether window 31 is open (unset: never).
  ClientNpcTradeData(CClientState& state, std::function<CGameMode*()> game, ui::ItemCountData& count,
                     std::function<bool()> exchangeOpen)
      : state_(state), game_(std::move(game)), count_(count), exchangeOpen_(std::move(exchangeOpen)) {}
  CClientState& State() override { return state_; }
  ui::HeldItemFacts Held() override { return count_.Held(); }
  void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) override;
  bool ExchangeOpen() override { return exchangeOpen_ && exchangeOpen_(); }
  void MarkNpcTalk() override;
  replay_events::HeldObject HeldForReplay() override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  ui::ItemCountData& count_;
  const std::function<bool()> exchangeOpen_;
};

class ClientItemWindows : public ClientWindowFamilyFacts {
 public:
  // What the windows ask of the other features (each unset: none, no).
  struct Hooks {
    // Shows the count entry window.
    std::function<bool(int)> askCount;
    // The game mode's drop-lock flag.
    std::function<bool*()> dropLock;
    // Whether the trade window with another player (31) is open.
    std::function<bool()> exchangeOpen;
    // What the barter lists hold of a good, for the count window.
    ClientItemCountData::BarterCount barterCount;
  };
  ClientItemWindows(CClientState& state, std::function<CGameMode*()> game, std::function<std::string(int32_t)> name,
                    Hooks hooks)
      : inventory(state, game, hooks.askCount, std::move(hooks.dropLock)),
        equipment(state, game),
        count(state, game, std::move(name), std::move(hooks.barterCount)),
        trade(state, game, count, std::move(hooks.exchangeOpen)),
        storage(state, game, std::move(hooks.askCount)) {}
  ClientInventoryData inventory;
  ClientEquipmentData equipment;
  ClientItemCountData count;
  ClientNpcTradeData trade;
  ClientStorageData storage;
  std::unique_ptr<ui::SwapPanelFacts> swapPanel;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterItemWindows(RunRecord& run, ServicesRecord& services,
                                                             WindowsRecord& windows, MapRecord& map,
                                                             ModesRecord& modes, WindowRegistry& registry);
