/*
 * Answers the game mode's questions about play by reading the client state, the window manager and
 * the login's run state at each call, and carries its orders back to them. Other features are
 * reached through the callbacks in s_, whose results are fetched anew at each use. Such a callback
 * may be unset and may also return null, so both are tested before the object is used, and the
 * answer then falls back to none, false or 0.
 */
#include "client/game/ClientGameInput.h"

#include "client/contents/ClientContents.h"

#include <cstdio>
#include <utility>

#include "mode/game/ActorNameCards.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "world/actors/Actor.h"
#include "world/actors/Pc.h"
#include "state/queries/StateLookups.h"
#include "world/view/World.h"
#include "mode/login/LoginMode.h"
#include "network/Connection.h"
#include "platform/input/Input.h"
#include "script/ItemInstance.h"
#include "shell/ClientInfo.h"
#include "shell/RegistryKey.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "state/map/MapLists.h"
#include "state/queries/IdPredicates.h"
#include "state/skills/ShortcutSlots.h"
#include "state/skills/SkillIdSets.h"
#include "state/queries/NameQueries.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/view/MapSky.h"
#include "ui/manager/WindowId.h"
#include "ui/vending/UIVendingWnds.h"


// The skills that take another player as target only with Shift held (or
// the attack-without-Shift option).
bool ClientGameInput::IsShiftTargetSkill(int32_t skill) const { return state::IsOptionalPlayerTargetSkill(skill); }

bool ClientGameInput::IsPlayerTargetSkill(int32_t skill) const {
  return state::IsPlayerTargetSkill(skill, s_.playerTargetAction);
}

std::optional<std::string> ClientGameInput::EquippedItemIdText(int32_t slot) const {
  // A number outside the table gets the same answer as an empty slot, so the caller cannot tell
  // the two apart.
  if (slot < 0 || static_cast<size_t>(slot) >= state_.Items().equipSlots.size()) return std::nullopt;
  const ITEM_INSTANCE& item = state_.Items().equipSlots[static_cast<size_t>(slot)];
  if (item.itemIdText.empty()) return std::nullopt;
  return item.itemIdText;
}

std::string ClientGameInput::ItemSpriteName(const std::string& itemIdText, bool identified) const {
  return state_.GetItemSpriteName(itemIdText, identified);
}

// The caller must bring room for four values: the language treats out[4] as a plain pointer and
// checks no size. The order is HP, maximum HP, SP, maximum SP.
void ClientGameInput::StatusValues(int32_t out[4]) const {
  out[0] = state_.Status().hp, out[1] = state_.Status().hpMax, out[2] = state_.Status().sp, out[3] = state_.Status().spMax;
}

// What the client state knows of the target (its block list too) and the
// player's guild rights (inviting; the master asks alliances and hostility);
// the game mode adds both guild ids from the actors. A player character's
// C-Code is made from its character number; the adoption line stays off (the
// client has no rule for who may adopt whom).
MenuFacts ClientGameInput::MenuFactsFor(uint32_t accountId, const std::string& name) const {
  MenuFacts f;
  f.isAdmin = IsAdminAID(state_.ClientInfo(), static_cast<int32_t>(state_.Character().accountId));
  f.targetIsAdmin = IsAdminAID(state_.ClientInfo(), static_cast<int32_t>(accountId));
  f.inParty = state_.Party().flag != 0;
  // Passes false where the IsPartyMember method below passes true, so the two calls should not be
  // swapped for each other.
  f.targetInParty = state_.IsPartyMember(accountId, false);
  // An empty name matches nobody: the friend, block and ban look-ups are all skipped for it.
  f.isFriend = !name.empty() && state_.IsFriendName(name);
  f.chatBlocked = !name.empty() && state_.WhisperBlocks().Contains(name);
  f.serverType = state_.ClientInfo().serverType;
  f.mayInvite = state_.Guild().canInvite;
  f.mayAlly = state_.Guild().isMaster;
  // Has to be filled before the ban count below, which looks the character up under f.serverName.
  if (login_) f.serverName = login_->serverName;
  CGameMode* game = s_.game ? s_.game() : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  // A dynamic_cast of null gives null, so a missing world, an unknown id and an actor that is not
  // a player character all end the same way: cCode keeps its initial value.
  if (const auto* pc = dynamic_cast<const CPc*>(world ? world->GetActor(accountId) : nullptr))
    f.cCode = MakeCCodeText(static_cast<uint32_t>(pc->GetCharId()));
  // The bans logged on this server for the character of that name (menu row 35).
  if (f.isAdmin && !name.empty())
    if (ClientContents* contents = ContentsOf(state_))
      f.chatBanCount = contents->ChatBans().CountOfName(f.serverName, name);
  return f;
}

bool ClientGameInput::KeyHeld(InputKey key) const {
  // The numbers are the Windows virtual-key codes for Shift, Ctrl and Alt.
  switch (key) {
    case InputKey::kShift: return platform::IsKeyDown(16);
    case InputKey::kCtrl: return platform::IsKeyDown(17);
    case InputKey::kAlt: return platform::IsKeyDown(18);
  }
  // Reached by a value with no case above. Leaving out a default lets a compiler with enum
  // warnings on point to a key added to InputKey but not handled here.
  return false;
}

int32_t ClientGameInput::Option(InputOption option) const {
  const CommandToggles* toggles = s_.toggles ? s_.toggles() : nullptr;
  // Without the toggles object each chat-command switch reads as 0, while the options kept in the
  // client state and the two display switches of this class still give their real values.
  const auto toggle = [toggles](CmdSwitch s) { return toggles ? toggles->Get(s) : 0; };
  switch (option) {
    case InputOption::kFog: return state_.Options().game.FOG;
    case InputOption::kEffects: return state_.Options().game.isEffectOn;
    case InputOption::kAttackWithoutShift: return toggle(CmdSwitch::kNoShift);
    case InputOption::kContinuousAttack: return state_.Options().game.m_isNoCtrl;
    case InputOption::kSnapToMonster: return state_.Options().monsterSnapActive;
    case InputOption::kSnapToItem: return state_.Options().isItemSnap;
    case InputOption::kWheelUsesShortcut: return toggle(CmdSwitch::kQuickSpell2);
    case InputOption::kRightClickUsesShortcut: return toggle(CmdSwitch::kQuickSpell);
    case InputOption::kStateIconTooltips: return toggle(CmdSwitch::kStateInfo);
    case InputOption::kChatAutoSave: return toggle(CmdSwitch::kChatAutoSave);
    case InputOption::kVendingView: return toggle(CmdSwitch::kShowShop);
    case InputOption::kExpBarShown: return state_.Options().saved.newUiDakk;
    case InputOption::kShowMouseCell: return showMouseCell;
    case InputOption::kCameraInfo: return cameraInfo;
  }
  return 0;
}

bool ClientGameInput::MapHasProperty7() const { return state_.MapHasProperty7() != 0; }

bool ClientGameInput::MapHasProperty8() const { return state_.MapHasProperty8() != 0; }

// The flag the map-property packet sets from property 16 (map flag 2), not a
// look-up of the current map key, which the map-type packet may change.
bool ClientGameInput::MapProperty16() const { return s_.mapFlag && s_.mapFlag(2) != 0; }

bool ClientGameInput::SpecialDisplayMode() const { return state_.IsSpecialDisplayMode(); }

// While a skill waits for its target the skill snap decides, else the attack snap.
void ClientGameInput::SetTargetingMode(bool on) { state_.RefreshMonsterSnap(on ? 1 : 0); }

bool ClientGameInput::IsMyHomunculusId(uint32_t id) const {
  // The cast keeps the bits, so 0xFFFFFFFF becomes -1, the number ClearCompanions stores as the
  // homunculus id.
  return state_.IsMyHomunculusId(static_cast<int32_t>(id));
}

bool ClientGameInput::IsMyMercenaryId(uint32_t id) const { return state_.IsMyMercenaryId(static_cast<int32_t>(id)); }

uint32_t ClientGameInput::PetId() const { return static_cast<uint32_t>(state_.Companions().petId); }

bool ClientGameInput::NpcShopFlag() const { return windows_.GetLayoutValue("M_ISDRAGALL") != 0; }

// Reading the flag also clears it: the first call after the login sets it returns true and the
// next returns false. A caller that only wants to look would use up the entry.
bool ClientGameInput::TakeFirstEntry() { return login_ && std::exchange(login_->firstMapEntry, false); }

void ClientGameInput::ResetGuild() { state_.Guild().Reset(); }
void ClientGameInput::ClearCastles() { state_.Guild().castles.clear(); }

std::optional<std::array<int32_t, 4>> ClientGameInput::PendingMileage() const {
  const state::MileageRecord& mileage = state_.Mileage();
  if (!mileage.Active()) return std::nullopt;
  return mileage.notice;
}

int ClientGameInput::ServiceType() const { return state_.Services().Language().ServiceType(); }

void ClientGameInput::ClearMapLists() { state::ResetMapLists(state_); }

void ClientGameInput::ClearCompanions() {
  state_.ClearHomunInfo();
  state_.ClearMercInfo();
  // Set after the two clears, so both ids end at -1 whatever those calls leave in them.
  state_.Companions().homunId = state_.Companions().mercId = -1;
}

int64_t ClientGameInput::InstantVar(int number) const { return state_.GetInstantVar(number); }

void ClientGameInput::SetInstantVar(int number, int64_t value) { state_.SetInstantVar(number, value); }

int32_t ClientGameInput::ShortcutSkillAt(int position) const {
  // The bar the shortcut window shows (client variable 10), its rows turned
  // as the window shows them.
  state::SkillsRecord& skills = state_.Skills();
  // Any value of the variable other than 1 means bar 0, which keeps the index into barRotation at
  // 0 or 1.
  const int bar = state_.GetInstantVar(10) == 1 ? 1 : 0;
  const int stored = state::ShortcutStorageIndex(position, skills.barRotation[size_t(bar)]);
  auto* slots = state::ShortcutBar(skills, bar);
  // The range check comes after the turn because the turned index, not the position passed in,
  // reads the slots.
  if (!slots || stored < 0 || stored >= int(slots->size())) return 0;
  const ShortcutSlot& slot = (*slots)[size_t(stored)];
  // A slot of kind 0 gives 0 even if an id is still in it. Every other kind gives its id, and the
  // result does not say which kind it was.
  return slot.kind != 0 ? slot.id : 0;
}

void ClientGameInput::SendPendingRequest() { state_.SendPendingRequest(); }

void ClientGameInput::ClearHeldSends() {
  if (connection_) connection_->ClearHeldQueue();
}

// Loading and storing both build their path here, so they stay in step. A server called Alpha
// gives the program's key followed by \NameBaloon\Alpha. Changing any part of this text would lose
// sight of placements already saved under it.
std::string ClientGameInput::BalloonKey() const {
  return ProgramRegistryKey() + "\\NameBaloon\\" + (login_ ? login_->serverName : std::string());
}

std::optional<uint32_t> ClientGameInput::StoredNameBalloonLayout() const {
  platform::SettingsStore* store = state_.Settings();
  if (!store) return std::nullopt;
  CRegistryKey key(*store);
  uint32_t value = 0;
  // A missing key or value gives nothing rather than 0, so a stored 0 still counts as a placement.
  // The 4 is the size in bytes of value and has to match its type.
  if (!key.Open(RegistryRoot::LocalMachine, BalloonKey()) || !key.QueryValue("POS", REG_DWORD, &value, 4))
    return std::nullopt;
  return value;
}

void ClientGameInput::StoreNameBalloonLayout(int32_t layout) {
  platform::SettingsStore* store = state_.Settings();
  if (!store) return;
  CRegistryKey key(*store);
  // A negative layout is kept by its bits: -1 is stored as 0xFFFFFFFF, and StoredNameBalloonLayout
  // hands back that unsigned number.
  const uint32_t value = static_cast<uint32_t>(layout);
  if (key.Create(RegistryRoot::LocalMachine, BalloonKey())) key.SetValue("POS", REG_DWORD, &value, 4);
}

uint32_t ClientGameInput::PlayerAccountId() const { return state_.Character().accountId; }

bool ClientGameInput::IsPartyMember(uint32_t accountId) const { return state_.IsPartyMember(accountId, true); }

int32_t ClientGameInput::Weight() const { return state_.Status().weight; }

int32_t ClientGameInput::MaxWeight() const { return state_.Status().weightMax; }

int32_t ClientGameInput::InventoryCount(int32_t itemId) const {
  return state_.Items().inventory.FindById(itemId, false).count;
}

std::optional<FogRow> ClientGameInput::FogRowOf(const std::string& mapName) const {
  int found = 0;
  const std::vector<std::string>& values = state_.GetFogParameter(mapName, &found);
  // A row with fewer than four values counts as no row, which also keeps the four reads below in
  // range. Values after the fourth are ignored.
  if (!found || values.size() < 4) return std::nullopt;
  return FogRow{values[0], values[1], values[2], values[3]};
}

void ClientGameInput::SetupSky(const std::string& mapName, CWorld& world) {
  CMapSkyMgr* sky = s_.mapSky ? s_.mapSky() : nullptr;
  if (sky && s_.skyServices) sky->SetupMapSky(mapName, world, *s_.skyServices);
}

void ClientGameInput::RestartWeather(const std::string& mapName) {
  // Runs whether or not there is a sky manager; only the sky's own step below needs both the
  // manager and its services.
  if (s_.restartMapWeather) s_.restartMapWeather(mapName);
  CMapSkyMgr* sky = s_.mapSky ? s_.mapSky() : nullptr;
  if (sky && s_.skyServices) sky->StartSkyWeather(mapName, *s_.skyServices);
}

bool ClientGameInput::WindowSize(int id, int& width, int& height) const {
  UIWindow* window = windows_.GetWindow(id);
  // On false, width and height are left as the caller had them. A hidden window that still exists
  // does report its size.
  if (!window) return false;
  width = window->GetWidth();
  height = window->GetHeight();
  return true;
}

void ClientGameInput::MoveWindow(int id, int x, int y) {
  if (UIWindow* window = windows_.GetWindow(id)) window->Move(x, y);
}

// Each of the three windows has its own open flag, two in the window manager and one in the
// booking record. For any other id the answer is false, even if that window has been open.
bool ClientGameInput::WindowOpenedBefore(int windowId) const {
  switch (windowId) {
    case WindowId::MemorialDungeon: return windows_.memorialDungeonOpen != 0;
    case WindowId::SeekParty: return state_.Booking().ownWindowOpen != 0;
    case WindowId::SearchStoreInfo: return windows_.storeSearchOpen != 0;
    default: return false;
  }
}

void ClientGameInput::TurnListener(float rotation) {
  if (CSoundMgr* manager = s_.sound ? s_.sound() : nullptr) manager->SetListenerOrientation(rotation);
}

bool ClientGameInput::WindowShown(int id) const {
  UIWindow* window = windows_.GetWindow(id);
  return window && window->IsShown();
}

std::optional<std::string> ClientGameInput::NameCard(uint32_t id) const {
  const CActorNameCardHolder* cards = s_.nameCards ? s_.nameCards() : nullptr;
  const CActorNameCard* card = cards ? cards->Find(id) : nullptr;
  if (!card) return std::nullopt;
  // A card whose first text is empty still answers, with an empty string; nothing is returned only
  // when there is no card.
  return card->texts[0];
}

void ClientGameInput::ClearEditFocus() { windows_.SetFocusEdit(nullptr); }

namespace {

// The set-up window of a shop placed on a chosen cell: 41, else 174.
UIMerchantShopMakeWnd* CellShopSetup(UIWindowMgr& windows) {
  // The order decides: when both windows exist the first id wins. A window of another class under
  // one of these ids fails the cast and the search goes on.
  for (int id : {int(WindowId::MerchantShopMake), int(WindowId::BuyingStoreMake)})
    if (auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(windows.GetWindow(id))) return setup;
  return nullptr;
}

}  // namespace

// Returns 0 for no set-up window or no cell yet, 1 while the player is choosing, and 2 once a cell
// is chosen. Only 2 writes x and y: with cell 150, 90 chosen, x becomes 150 and y 90. The caller
// must not read them after 0 or 1.
int ClientGameInput::ShopCellChoice(int& x, int& y) const {
  const UIMerchantShopMakeWnd* setup = CellShopSetup(windows_);
  if (!setup) return 0;
  // Tested before the chosen cell, so a window that is choosing reports 1 even if it also holds a
  // cell.
  if (setup->ChoosingCell()) return 1;
  if (!setup->HasChosenCell()) return 0;
  x = setup->ChosenX();
  y = setup->ChosenY();
  return 2;
}

void ClientGameInput::ChooseShopCell(int x, int y) {
  // The click is handed on without asking whether the window is choosing a cell; with no set-up
  // window it is dropped.
  if (UIMerchantShopMakeWnd* setup = CellShopSetup(windows_)) setup->ClickCell(x, y);
}

bool ClientGameInput::IsAlliedGuild(int32_t guildId) const { return state_.Guild().IsAlliedGuild(guildId); }

void ClientGameInput::FlushRefreshList() { windows_.FlushInvalidates(); }

bool ClientGameInput::IsReplayPlaying() const { return state_.Services().Replay().IsPlayingBack(); }

void ClientGameInput::NoteWalkClick() { windows_.AutoCompactNavigation(); }

bool ClientGameInput::IsVending(uint32_t id) const {
  CGameMode* game = s_.game ? s_.game() : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  const CGameActor* actor = world ? world->GetActor(id) : nullptr;
  // Tests that a title object exists, not what it says. An id with no actor in the world counts as
  // not vending.
  return actor && actor->marks.shopTitle != nullptr;
}

bool ClientGameInput::TakeTipWindowTurn() {
  // The turn is used up only when the setup says yes. While it says no, tipShown_ stays false and
  // a later call can still take the turn; once taken, the setup is not asked again.
  if (tipShown_ || !s_.tipsAtStartup || !s_.tipsAtStartup()) return false;
  tipShown_ = true;
  return true;
}
