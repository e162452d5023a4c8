#include "client/ports/ShellModeAccess.h"

#include <cstdio>

#include "mode/game/GameMode.h"
#include "navigation/NaviMgr.h"
#include "navigation/NavigationRequests.h"
#include "shell/MainWindow.h"
#include "shell/Mode.h"
#include "state/ClientState.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

int ShellModeAccess::CurrentModeType() {
  if (!runner_ || !runner_->currentMode) return -1;
  return runner_->modeType;
}

intptr_t ShellModeAccess::SendModeMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (!runner_ || !runner_->currentMode) return 0;
  return runner_->currentMode->SendMsg(message, a, b, c, d);
}

void ShellModeAccess::RunModeFrame() {
  if (runner_ && runner_->currentMode) runner_->currentMode->OnUpdate();
}

void ShellModeAccess::SetCursorAction(int action) {
  if (runner_ && runner_->currentMode) runner_->currentMode->SetCursorAction(action);
}

bool ShellModeAccess::ProgramClosing() { return window_ && window_->closeRequested; }

void ShellModeAccess::OnFirstKeyPress(uint32_t) {
  if (state_) state_->SendPendingRequest();
}

void ShellModeAccess::CloseConnection() { network_.DisconnectConnection(); }

void ShellModeAccess::ShowBalloonText(const std::string& text, int x, int y, int32_t colour, bool markup,
                                      bool underscores) {
  if (runner_ && runner_->currentMode)
    runner_->currentMode->ShowBalloonText(text.c_str(), x, y, uint32_t(colour), markup ? 1 : 0, underscores);
}

bool ShellModeAccess::ActorScreenPoint(uint32_t actorId, int* x, int* y, float* scale) {
  auto* game = runner_ ? dynamic_cast<CGameMode*>(runner_->GetGameMode()) : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  if (!world) return false;
  const uint32_t playerId = world->player ? static_cast<uint32_t>(world->player->gid) : 0;
  CGameActor* actor = world->GetActorOrPlayer(actorId, playerId);
  if (!actor) return false;
  *x = actor->screenX;
  *y = actor->screenY;
  *scale = actor->screenScale;
  return true;
}

void ShellModeAccess::RelaunchPlayerStatusAura() {
  auto* game = runner_ ? dynamic_cast<CGameMode*>(runner_->GetGameMode()) : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  if (!world || !world->player) return;
  world->player->SendMsg(nullptr, ActorMsg::EndEffect, 164);
  world->player->LaunchStatusAura();
}

void ShellModeAccess::RestoreNaviRoute(const std::vector<uint8_t>& route) {
  if (navigation_ && navigation_->Manager().LoadResults(route)) return;
  if (routeNamed_) return;
  routeNamed_ = true;
  std::fprintf(stderr, "replay: a navigation block of %zu bytes is %s\n", route.size(),
               navigation_ ? "damaged and is dropped" : "dropped: this client has no navigation service");
}
