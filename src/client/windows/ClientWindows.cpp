/*
 * Answers the questions that the window factory and the hot keys ask of the client, and carries
 * the game's window requests to the window manager. ClientFactoryFacts and ClientHotKeyFacts read
 * the client state, the modes and the scripts at the time of the call, while ClientGameWindows
 * mostly forwards to manager_. Where a manager, mode or script bridge is tested and absent, the
 * answer is false, zero or empty, or the request is dropped.
 */
#include "client/windows/ClientWindows.h"

#include <cstdio>

#include "client/actors/ClientActors.h"
#include "client/contents/ClientContents.h"
#include "client/map/ClientMap.h"
#include "client/ports/ClientManagerChain.h"
#include "3dlib/DisplaySettings.h"
#include "mode/handlers/effects/EffectsPort.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "mode/login/LoginMode.h"
#include "mode/login/LoginValues.h"
#include "script/ChampionMonster.h"
#include "shell/Shell.h"
#include "ui/manager/WindowParts.h"
#include "script/LuaBridge.h"
#include "shell/ClientInfo.h"
#include "shell/RegistryKey.h"
#include "shell/RenderSeam.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "state/options/HotKeys.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "ui/manager/WindowId.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

// The format sends one integer and takes four back. They land in locals first, so when the bridge
// is missing or the call fails the caller's four values stay as they were.
bool ClientFactoryFacts::GetWindowInfo(int id, int32_t* width, int32_t* height, int32_t* x, int32_t* y) {
  script::CLuaBridge* scripts = state_.m_luaBridge.get();
  int w = 0, h = 0, px = 0, py = 0;
  if (!scripts || !scripts->Call("GetWindowInfo", "d>dddd", id, &w, &h, &px, &py)) return false;
  *width = w, *height = h, *x = px, *y = py;
  return true;
}

int32_t ClientFactoryFacts::PartyMemberCount() { return state_.GetPartyMemberCount(); }
int32_t ClientFactoryFacts::PetId() { return state_.Companions().petId; }

bool ClientFactoryFacts::HasTracedAchievement() {
  ClientContents* contents = ContentsOf(state_);
  return contents && !contents->Progress().Tracked().empty();
}
bool ClientFactoryFacts::CameraInfoShown() { return cameraInfo && cameraInfo(); }

bool ClientFactoryFacts::MileageShown() { return state_.Mileage().windowToggle != 0; }
int32_t ClientFactoryFacts::HomunculusId() { return state_.Companions().homunId; }
int32_t ClientFactoryFacts::MercenaryId() { return state_.Companions().mercId; }

std::string ClientFactoryFacts::MsgString(int number) { return state_.MsgStrings().Text(number); }

CommandToggles* ClientFactoryFacts::Toggles() const { return s_.commands ? s_.commands->Toggles() : nullptr; }

bool ClientFactoryFacts::CashCallButtonShown() {
  const CommandToggles* toggles = Toggles();
  return toggles && toggles->On(CmdSwitch::kCashShop);
}

bool ClientFactoryFacts::RouletteButtonShown() {
  const CommandToggles* toggles = Toggles();
  return toggles && toggles->On(CmdSwitch::kRoulette);
}

// The cast gives null both for a missing login mode and for a mode of another type, so without a
// CLoginMode the count is 0.
int32_t ClientFactoryFacts::CharacterCount() {
  const auto* login = s_.shell ? dynamic_cast<const CLoginMode*>(s_.shell->modes.GetLoginMode()) : nullptr;
  return login ? login->CharCount() : 0;
}

bool ClientFactoryFacts::IsBehaviorOfWindow() { return s_.windows && s_.hotKeys.IsBehaviorOfWindow(*s_.windows); }

bool ClientFactoryFacts::MapOpensMinimap() {
  CGameMode* game = s_.game ? s_.game() : nullptr;
  return game && state_.HasMinimap();
}

int32_t ClientFactoryFacts::MapVendingProperty() { return state_.Map().properties.GetProperty(state_.Map().key, 40); }

// All four values must agree: low memory flagged, the option on, and both the sprite and the
// texture mode at 2. With textureMode 1, say, the answer is false even on a low-memory start.
bool ClientFactoryFacts::OpenDetailWindowForLowMemory() {
  const DisplaySettings& display = state_.Display();
  return state_.m_playStart.lowMemory == 1 && state_.Options().game.m_bAutoOpenDetailWindowIfLowMemory == 1 &&
         display.spriteMode == 2 && display.textureMode == 2;
}

int32_t ClientFactoryFacts::SecondPasswordValue() { return int32_t(s_.login.secondPasswordValue); }

void ClientFactoryFacts::ClassMissing(int id, const std::string& windowClass) {
  std::fprintf(stderr, "the window class %s is not registered: window %d is not made\n", windowClass.c_str(), id);
}

void ClientFactoryFacts::RebuildMiniPartyWindows() {
  if (miniPartyRebuild) miniPartyRebuild();
}

// The free function does the saving. Its leading :: is needed, since the bare name would find this
// member, which takes no arguments.
void ClientGameWindows::WriteShortCutList() {
  // Nothing was read for a character: nothing to keep.
  platform::SettingsStore* settings = state_ ? state_->Settings() : nullptr;
  if (owner_.serverName.empty() || !settings) return;
  ::WriteShortCutList(*settings, ProgramRegistryKey(), owner_, *state_);
}

int ClientGameWindows::ShowMessageBox(const std::string& text) {
  return manager_ ? manager_->ShowMessageBox(text, 0, true, false, 0, "메시지", 280, 120, 0) : 0;
}

void ClientGameWindows::MakeWindow(int id) {
  if (manager_) manager_->MakeWindow(id);
}

void ClientGameWindows::ShowWaitWindow(const std::string& text, int) {
  // The manager keeps no pending-result value (180 here): nothing of the
  // window system reads one.
  if (UIWindow* wait = manager_ ? manager_->MakeWindow(WindowId::Wait) : nullptr)
    wait->SendMsg(nullptr, WindowMsg::ProgressText, reinterpret_cast<intptr_t>(text.c_str()), 16, 1);
}

void ClientGameWindows::RenderWindows() {
  if (!manager_) return;
  manager_->RenderWallpaper();
  manager_->Render();
}

void ClientGameWindows::SetLoadingPercent(int percent) {
  // The manager hands its loading progress to the loading window (7).
  if (manager_) manager_->LoadingProgress(percent);
}

bool ClientGameWindows::HasModalBox() const { return manager_ && manager_->CurrentMessageBox() != nullptr; }

// Unlike ClearLoadedMapWindows, this also hides window 67, after the map-change removal has run.
void ClientGameWindows::PrepareLoadingScreen() {
  if (!manager_) return;
  manager_->SetWallpaper(nullptr);
  manager_->RemoveWindowsOnMapChange();
  // The window manager's shared-window hiding names no window of its own.
  manager_->ShowWindowsById(67, false);
}

void ClientGameWindows::ClearLoadedMapWindows() {
  if (!manager_) return;
  manager_->RemoveWindowsOnMapChange();
  manager_->SetWallpaper(nullptr);
}

void ClientGameWindows::InvalidateAllWindows() {
  if (manager_) manager_->InvalidateAllWindows();
}

void ClientGameWindows::PostReleasedWindow() {
  if (manager_) manager_->PostKeptCaptureRoot();
}

// The percentage goes in before the windows are rendered so that this same frame can show it: 40
// reaches the manager first, then wallpaper and windows are rendered. The scene is ended, and the
// frame counted, only if BeginScene succeeded.
void ClientGameWindows::DrawLoadingScreen(int percent) {
  SetLoadingPercent(percent);
  RenderWindows();
  if (render_ && render_->BeginScene()) {
    render_->EndScene();
    render_->CountFrame(1);
  }
}

script::CLuaBridge* ClientHotKeyFacts::Scripts() { return state_->m_luaBridge.get(); }

// The parser's return value becomes the argument and its out value the code, which starts at 3 and
// keeps that if the parser leaves it alone. The true returned here says nothing about whether the
// text was a command; callers have to look at the code.
bool ClientHotKeyFacts::ParseChatCommand(const std::string& text, int* code, int* argument, std::string* args) {
  int32_t parsed = 3;
  *argument = state_->ParseChatCommand(text.c_str(), &parsed, args);
  *code = parsed;
  return true;
}

bool ClientHotKeyFacts::IsEmotionCommand(const std::string& text) {
  return state_->IsEmotionCommand(text.c_str());
}

int32_t ClientHotKeyFacts::InstantVar(int n) { return static_cast<int32_t>(state_->GetInstantVar(n)); }

std::string ClientHotKeyFacts::MsgString(int number) {
  return MsgStringTable::TextOf(state_ ? &state_->MsgStrings() : nullptr, number);
}

// A number outside the list gives an empty string: with 10 texts, 0 to 9 are served, and -1 or 10
// yield nothing.
std::string ClientHotKeyFacts::ChatMacro(int n) {
  if (!state_) return {};
  const std::vector<std::string>& macros = state_->EmotionHotkeyTexts();
  return n >= 0 && n < static_cast<int>(macros.size()) ? macros[size_t(n)] : std::string();
}

int ClientHotKeyFacts::ShortcutGroupSize() { return GetHotKeyGroupSize(Scripts(), 0); }
uint32_t ClientHotKeyFacts::ShortcutKey(int i) { return uint32_t(GetHotKey(Scripts(), 0, i).key); }
// A negative i is turned away before the cast to size_t, where it would become a huge index. A
// slot whose kind is 0 counts as free.
bool ClientHotKeyFacts::ShortcutSlotUsed(int i) {
  const auto& bar = state_->Skills().shortcutBar;
  return i >= 0 && size_t(i) < bar.size() && bar[size_t(i)].kind != 0;
}

bool ClientHotKeyFacts::InGuild() { return state_->Guild().guildId != 0; }

// Group 0 is also the answer when there is no chat window, or one without ChatWindowParts, so the
// caller cannot tell these cases apart.
int32_t ClientHotKeyFacts::ChatChannel() {
  UIWindowMgr* windows = chat_.windows ? chat_.windows->get() : nullptr;
  auto* chat = windows ? dynamic_cast<ChatWindowParts*>(windows->GetWindow(WindowId::Chat)) : nullptr;
  return chat ? chat->SendGroup() : 0;
}

bool ClientHotKeyFacts::ClanFlag() {
  ClientManagerChain* managers = chat_.managers ? chat_.managers->get() : nullptr;
  const CClanInfoMgr* clan = managers ? managers->ClanInfo() : nullptr;
  return clan && clan->inClan != 0;
}

bool ClientHotKeyFacts::MapHasMinimap() { return state_->HasMinimap(); }
bool ClientHotKeyFacts::HasPartyMembers() { return state_->GetPartyMemberCount() > 0; }
bool ClientHotKeyFacts::HasHomunculus() { return state_->Companions().homun.present; }
bool ClientHotKeyFacts::HasMercenary() { return state_->Companions().mercId > 0; }
bool ClientHotKeyFacts::ViewFlag() { return game_ && game_() && game_()->View(); }

// The id is taken before the clearing call, so that the command below still carries it whatever
// the clear does to the companion's record. The clear happens even when no ClientActors adapter is
// there to take command 9.
void ClientHotKeyFacts::DismissCompanion(bool mercenary) {
  CClientState& state = *state_;
  const int32_t id = mercenary ? state.Companions().mercId : state.Companions().homunId;
  if (mercenary)
    state.ClearMercInfo();
  else
    state.ClearHomunInfo();
  if (ClientActors* actors = map_ ? map_->Adapter<ClientActors>() : nullptr) actors->SetCompanionCommand(uint32_t(id), 9, mercenary ? 1 : 0);
}

void ClientHotKeyFacts::FlipCursorOption() {
  if (flipMouseCell) flipMouseCell();
}

uint32_t ClientHotKeyFacts::AccountId() { return state_->Character().accountId; }

// Each bar keeps its own row rotation (set by the shortcut list and the bar's turns).
uint8_t ClientHotKeyFacts::KeySetByte(int set) {
  // Only set 1 picks the second bar; 0, 2 or a negative set all read the first, which keeps the
  // index within 0 and 1. The cast keeps the low eight bits, so a rotation of 256 would read as 0.
  return uint8_t(state_->Skills().barRotation[set == 1 ? 1 : 0]);
}

// The map kind that packet 0x01D6 stores as the current map key.
int32_t ClientHotKeyFacts::MapKind() { return state_->Map().key; }
bool ClientHotKeyFacts::HideOtherPlayers() { return state_->Options().hideOtherPlayers != 0; }
void ClientHotKeyFacts::SetHideOtherPlayers(bool hide) { state_->SetHideOtherPlayers(hide ? 1 : 0); }

// The null test on window matters: without it a null window would match a game mode whose
// hpSpGaugeWnd is null too.
bool ClientHotKeyFacts::IsGameModeWindow(const UIWindow* window) {
  CGameMode* game = game_ ? game_() : nullptr;
  return game && window && window == game->hpSpGaugeWnd;
}

void ClientHotKeyFacts::EndInterfaceEffect() {
  if (map_) map_->Port<ActorsPort>().ActorValueMsg(state_->Character().accountId, ActorMsg::EndEffect, 164, 0, 0, 0);
}

// The player's actor launches its status-icon row again and keeps it, so that
// the row's later refreshes reach the new one.
void ClientHotKeyFacts::LaunchInterfaceEffect() {
  // Game mode, world and player are tested in turn, so with no player in the world the call does
  // nothing.
  CGameMode* game = game_ ? game_() : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  if (world && world->player) world->player->LaunchStatusAura();
}
