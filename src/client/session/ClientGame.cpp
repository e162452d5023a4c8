/*
 * Carries the map-server handlers' requests to the running game mode. Most methods look the mode
 * up on each call and do nothing without one, and the queries then return a neutral value. The
 * digit display, the clan record and the two root-set callbacks are reached separately and are
 * optional too.
 */
#include "client/session/ClientGame.h"

#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "script/ChampionMonster.h"

void ClientGame::ClearMapState() {
  if (CGameMode* game = a_.Game()) game->InitMapState();
}

// The copy gives ChangeMode a zero-terminated name, which a string_view does not promise.
void ClientGame::ChangeMode(int type, std::string_view name) { a_.modes.ChangeMode(type, std::string(name).c_str()); }

void ClientGame::ConnectMapServer(const MapServerChange& change) {
  if (CGameMode* game = a_.Game()) game->ConnectMapServer(change);
}

bool ClientGame::PlayReplayEvent(std::span<const uint8_t> event) {
  CGameMode* game = a_.Game();
  return game && game->PlayReplayEvent(event);
}

// A non-empty text takes the place of a: its address is sent as the first parameter and a is
// ignored. The copy dies when this method returns, so a receiver that needs the text later must
// copy it.
void ClientGame::ModeMsg(GameModeMsg message, intptr_t a, std::string_view text) {
  CMode* game = a_.modes.GetGameMode();
  if (!game) return;
  if (!text.empty()) {
    const std::string copy(text);
    game->SendMsg(static_cast<int>(message), reinterpret_cast<intptr_t>(copy.c_str()), 0, 0, 0);
    return;
  }
  game->SendMsg(static_cast<int>(message), a, 0, 0, 0);
}

void ClientGame::SetInputLock(bool on) {
  if (CGameMode* game = a_.Game()) {
    game->leavingMap = on ? 1 : 0;
    // Stamped on locking; unlocking leaves the last time in place.
    if (on) game->leavingMapTime = platform::GetTickMs();
  }
}

// The player's death blocks the requests (requestsBlocked) until the
// resurrection.
void ClientGame::SetDead(bool on) {
  if (CGameMode* game = a_.Game()) game->requestsBlocked = on ? 1 : 0;
}

int ClientGame::ServerTimeAnswers() {
  CGameMode* game = a_.Game();
  return game ? game->serverTimeAnswers : 0;
}

void ClientGame::CountServerTimeAnswer() {
  if (CGameMode* game = a_.Game()) {
    ++game->serverTimeAnswers;
    game->serverTimeAnswered = 1;
  }
}

uint32_t ClientGame::TimeRequestSent() {
  CGameMode* game = a_.Game();
  // Without a game mode the current tick stands in, so a time measured from it comes out near
  // zero.
  return game ? game->lastTimeSyncTime : platform::GetTickMs();
}

void ClientGame::FadeOut() {
  if (CGameMode* game = a_.Game()) game->FadeOut(false);
}

void ClientGame::ResetWorldForTeleport() {
  if (CGameMode* game = a_.Game()) game->ResetWorldObjects();
}

void ClientGame::SetCameraDestination(float range, float rotation, float latitude) {
  CGameMode* game = a_.Game();
  // Just the camera's targets are written below, not its present position.
  if (!game || !game->View()) return;
  game->View()->targetDistance = range;
  game->View()->targetRotation = rotation;
  game->View()->targetLatitude = latitude;
}

void ClientGame::ShowDigits(std::optional<std::pair<int, int32_t>> set) {
  OverlayTimer* timer = a_.overlayTimer ? a_.overlayTimer() : nullptr;
  if (!timer) return;
  // An empty set shows the display again with the kind and value it last had.
  if (set) {
    timer->kind = set->first;
    timer->value = static_cast<uint32_t>(set->second);
  }
  timer->shown = 1;
}

void ClientGame::ReplayHandOver() {
  if (replayHandOver) replayHandOver();
}

// The navigation guide resets and the clan record empties.
void ClientGame::ResetGuideAndClan() {
  if (resetNavigationGuide) resetNavigationGuide();
  if (CClanInfoMgr* clan = a_.clanInfo ? a_.clanInfo() : nullptr) clan->Clear();
}

void ClientGame::ClearPendingUse() {
  if (CGameMode* game = a_.Game()) game->itemUseRequestPending = 0;
}
