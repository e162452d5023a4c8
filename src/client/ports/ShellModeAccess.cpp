/*
 * Carries the windows' requests to the running mode, the main window, the client state and the
 * connection. The shell that holds the runner and the main window is made later, so both are
 * looked up on each use, and a missing shell or mode turns a request into nothing or a neutral
 * answer. Requests that suit any mode go through currentMode; those that need the world or the
 * game's request state first cast GetGameMode() to CGameMode.
 */
#include "client/ports/ShellModeAccess.h"

#include <cstdio>

#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "mode/login/LoginValues.h"
#include "navigation/NaviMgr.h"
#include "navigation/NavigationRequests.h"
#include "shell/MainWindow.h"
#include "shell/Mode.h"
#include "shell/Shell.h"
#include "state/ClientState.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

CModeRunner* ShellModeAccess::Runner() const { return shell_ ? &shell_->modes : nullptr; }
CMainWindow* ShellModeAccess::MainWindow() const { return shell_ ? &shell_->mainWindow : nullptr; }

// -1 stands for no running mode. The runner's modeType is passed on only while currentMode is set.
int ShellModeAccess::CurrentModeType() {
  if (!Runner() || !Runner()->currentMode) return -1;
  return Runner()->modeType;
}

// A result of 0 can also mean that no mode took the message.
intptr_t ShellModeAccess::SendModeMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (!Runner() || !Runner()->currentMode) return 0;
  return Runner()->currentMode->SendMsg(message, a, b, c, d);
}

void ShellModeAccess::RunModeFrame() {
  if (Runner() && Runner()->currentMode) Runner()->currentMode->OnUpdate();
}

void ShellModeAccess::SetCursorAction(int action) {
  if (Runner() && Runner()->currentMode) Runner()->currentMode->SetCursorAction(action);
}

bool ShellModeAccess::LoginReturnFlag() { return login_.loginWindowShown; }

bool ShellModeAccess::ProgramClosing() { return MainWindow() && MainWindow()->closeRequested; }

// The key is ignored, and nothing here tests that the press is the first: each call goes through
// to SendPendingRequest(), so the caller decides when it is due.
void ShellModeAccess::OnFirstKeyPress(uint32_t) {
  if (state_) state_->SendPendingRequest();
}

void ShellModeAccess::CloseConnection() { network_.DisconnectConnection(); }

void ShellModeAccess::ClearChatCommandFlag() {
  if (CommandToggles* toggles = slash_ ? slash_->Toggles() : nullptr) toggles->Set(CmdSwitch::kAutoMsg, 0);
}

void ShellModeAccess::ClearReplayDropWait() {
  if (auto* game = Runner() ? dynamic_cast<CGameMode*>(Runner()->GetGameMode()) : nullptr)
    game->requestState.dropAllowed = 0;
}

// The colour keeps its bits when it turns unsigned, so -1 arrives as 0xFFFFFFFF.
void ShellModeAccess::ShowBalloonText(const std::string& text, int x, int y, int32_t colour, bool markup,
                                      bool underscores) {
  if (Runner() && Runner()->currentMode)
    Runner()->currentMode->ShowBalloonText(text.c_str(), x, y, uint32_t(colour), markup ? 1 : 0, underscores);
}

void ShellModeAccess::ShowImageBalloon(const std::string& bitmap, int x, int y) {
  if (Runner() && Runner()->currentMode) Runner()->currentMode->ShowPictureBalloon(bitmap.c_str(), x, y);
}

// The three outputs are written only when the result is true; on false they keep what the caller
// had in them.
bool ShellModeAccess::ActorScreenPoint(uint32_t actorId, int* x, int* y, float* scale) {
  auto* game = Runner() ? dynamic_cast<CGameMode*>(Runner()->GetGameMode()) : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  if (!world) return false;
  // With no player in the world the lookup is given 0 as the player's id.
  const uint32_t playerId = world->player ? static_cast<uint32_t>(world->player->gid) : 0;
  CGameActor* actor = world->GetActorOrPlayer(actorId, playerId);
  if (!actor) return false;
  *x = actor->screenX;
  *y = actor->screenY;
  *scale = actor->screenScale;
  return true;
}

void ShellModeAccess::RelaunchPlayerStatusAura() {
  auto* game = Runner() ? dynamic_cast<CGameMode*>(Runner()->GetGameMode()) : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  if (!world || !world->player) return;
  // The end message goes out before the launch, so that it cannot reach what the launch starts.
  world->player->SendMsg(nullptr, ActorMsg::EndEffect, 164);
  world->player->LaunchStatusAura();
}

// A block that loads returns at once and prints nothing. The first one that fails is reported and
// sets routeNamed_, which covers both reasons: once a block was dropped for want of a service, a
// later damaged one is dropped silently.
void ShellModeAccess::RestoreNaviRoute(const std::vector<uint8_t>& route) {
  NavigationRequests* navigation = Navigation();
  if (navigation && navigation->Manager().LoadResults(route)) return;
  if (routeNamed_) return;
  routeNamed_ = true;
  std::fprintf(stderr, "replay: a navigation block of %zu bytes is %s\n", route.size(),
               navigation ? "damaged and is dropped" : "dropped: this client has no navigation service");
}
