#include "client/session/ClientSession.h"

#include "client/map/ClientMap.h"
#include "client/session/ClientGame.h"

#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/login/LoginMode.h"
#include "resource/AttrRes.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

uint32_t ClientSession::AccountId() { return a_.state.Character().accountId; }

uint32_t ClientSession::LoginTime() { return a_.login.loginTime; }

bool ClientSession::ReplayPlaying() { return a_.state.Services().Replay().IsPlayingBack(); }

std::string ClientSession::CharName() { return a_.state.GetCharName(); }

std::string ClientSession::MapName() { return std::string(a_.state.Map().name.View()); }

void ClientSession::SetMapName(std::string_view name) { a_.state.SetMapName(name); }

void ClientSession::SetArrivalCell(int x, int y) {
  a_.state.Map().startX = x;
  a_.state.Map().startY = y;
}

std::pair<int, int> ClientSession::MapCells() {
  const CWorld* world = a_.World();
  if (!world || !world->attr) return {0, 0};
  return {world->attr->Width(), world->attr->Height()};
}

void ClientSession::SetStartPos(int x, int y, int direction) { a_.state.SetPlayerStartPos(x, y, direction); }

void ClientSession::SetServerTimeBase(uint32_t tick) { a_.state.SetServerTimeBase(tick); }

void ClientSession::SyncServerTime(uint32_t tick) { a_.state.SyncServerTime(tick); }

void ClientSession::AddPingSample(int32_t ms) { a_.state.AddPingSample(ms); }

void ClientSession::SetInstantVar(int number, int64_t value) { a_.state.SetInstantVar(number, value); }

void ClientSession::SetLoginStartState(int state) { a_.login.initialState = state; }

void ClientSession::SetCameraInfo(bool on) {
  if (onCameraInfo) onCameraInfo(on);
}

int ClientSession::LanguageType() { return a_.state.ClientInfo().languageType; }

int ClientSession::ServiceType() { return a_.state.Services().Language().ServiceType(); }

void ClientSession::SetBalloonFont(int font) { a_.state.Character().balloonFont = font; }

void ClientSession::ReturnMailAttachments() { a_.state.ReturnMailAttachments(); }

void ClientSession::SetMapProperty(int mapKey, int property, bool on) {
  a_.state.Map().properties.SetProperty(mapKey, property, on ? 1 : 0);
}

bool ClientSession::MapProperty(int mapKey, int property) {
  return a_.state.Map().properties.GetProperty(mapKey, property) != 0;
}

int ClientSession::MapKey() { return a_.state.Map().key; }

void ClientSession::SetMapKey(int key) { a_.state.Map().key = key; }

// Map flag 1 is the minimal-effects option itself: the map packets set it
// back to the player's own setting, and on some maps to 1.
void ClientSession::SetMapFlag(int which, int value) {
  if (which == 1) a_.state.Options().effects.minEffectOption = value != 0 ? 1 : 0;
  if (which >= 2 && which <= 4) a_.state.Map().flags[which - 2] = value;
}

// The player's own setting of the minimal-effects option: the value the chat
// command and the options script last gave it, which a map does not change.
int ClientSession::MapFlag1Default() { return a_.toggles ? a_.toggles->minEffectMirror : 0; }

void ClientSession::ClearMapProperties() { a_.state.Map().properties.Clear(); }

void ClientSession::SetAirplaneLoading() {
  if (onAirplaneMove) onAirplaneMove();
}

void ClientSession::ResetStoreSearch() { a_.state.ResetStoreSearch(); }

void ClientSession::SetWorldFlag(int property) {
  CGameMode* game = a_.Game();
  if (!game || !game->World()) return;
  // The world keeps the PvP flag first, the property-9 flag second, the
  // property-19 flag third and the second battle flag fourth, as the game
  // mode reads them.
  game->World()->mapFlags[property == 9 ? 1 : 2] = 1;
}

void ClientSession::SetBattleFlag(int which) {
  CGameMode* game = a_.Game();
  // The world's PvP flag (first) and second battle flag (fourth).
  if (game && game->World() && (which == 0 || which == 1)) game->World()->mapFlags[which == 0 ? 0 : 3] = 1;
}

void ClientSession::SetBattleInput() {
  if (CGameMode* game = a_.Game()) game->battleInput = 1;
}

// The map's properties ask for the player's status looks, which come back
// once a map whichever asks first (the player's making, a body-state change).
void ClientSession::RestoreStatusEffects() {
  CWorld* world = a_.World();
  if (world && world->player) world->player->ApplyOwnStatusVisualsOnce();
}

void ClientSession::ShowOtherPlayers() { a_.state.SetHideOtherPlayers(0); }

// The job drawn for the player: a mounted or joined form shows as its own job.
int ClientSession::DisplayJob() { return a_.state.GetDisplayJob(); }

// The client state's map-property queries read its table that the map
// server's property packets fill.
ClientSession::ClientSession(ClientMapAccess& access) : a_(access) {
  a_.state.m_mapProperties = [&state = a_.state](int32_t map, int32_t property) {
    return state.Map().properties.GetProperty(map, property);
  };
}

ClientSession::~ClientSession() { a_.state.m_mapProperties = nullptr; }

void RegisterSession(ClientMapHandlers& map) {
  map.Add<ClientSession, SessionPort>();
  map.Add<ClientGame, GamePort>();
}
