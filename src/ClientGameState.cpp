/*
 * Links the client state to the running game mode. ClientStateGame fetches the game mode, icon
 * list and window manager through its callbacks at each use, so a mode that has ended is met as
 * null and the call does nothing or answers false or null. StandInStateQueries logs one notice and
 * then gives the base class's answers.
 */
#include "ClientGameState.h"

#include <algorithm>
#include <cstdio>

#include "mode/GameMode.h"
#include "mode/StatusIcons.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "world/Actor.h"
#include "world/Player.h"
#include "world/World.h"

bool ClientStateGame::IsGameModeRunning() { return game_() != nullptr; }

void ClientStateGame::SendModeMessage(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (CGameMode* game = game_()) game->SendMsg(message, a, b, c, d);
}

// The player's gauge shows the new values; the messenger group (34) and
// window 158 draw again.
void ClientStateGame::RefreshStatusDisplays() {
  CGameMode* game = game_();
  if (!game) return;
  // The gauge may be missing on its own; the windows below are redrawn all the same.
  if (game->hpSpGaugeWnd) game->hpSpGaugeWnd->SendMsg(nullptr, 60, 0, 0, 0, 0);
  if (UIWindowMgr* windows = windows_()) {
    for (int id : {34, 158})
      if (UIWindow* window = windows->GetWindow(id)) window->Invalidate();
  }
}

bool ClientStateGame::HasStatusIcon(int iconId) {
  // The icon list is asked for only while a game mode runs, so without one each icon reads as
  // absent.
  StatusIconList* icons = game_() ? icons_() : nullptr;
  if (!icons) return false;
  const std::vector<StatusIcon>& list = icons->Icons();
  return std::any_of(list.begin(), list.end(), [iconId](const StatusIcon& icon) { return icon.status == iconId; });
}

void ClientStateGame::AddStatusIcon(int iconId) {
  StatusIconList* icons = game_() ? icons_() : nullptr;
  if (!icons) return;
  // Only the status and the endless flag are set; other fields keep the defaults of StatusIcon.
  StatusIcon icon;
  icon.status = iconId;
  icon.endless = true;
  icons->Add(icon);
}

void ClientStateGame::RemoveStatusIcon(int iconId) {
  if (StatusIconList* icons = game_() ? icons_() : nullptr) icons->Remove(iconId);
}

bool ClientStateGame::IsWorldLoaded() {
  CGameMode* game = game_();
  // A world without its player does not count as loaded.
  return game && game->World() && game->World()->player;
}

state::StateActor* ClientStateGame::GetActorOrPlayer(uint32_t accountId) {
  CGameMode* game = game_();
  CWorld* world = game ? game->World() : nullptr;
  // The player must exist first, because its gid is an argument of the lookup.
  CGameActor* actor = world && world->player
                          ? world->GetActorOrPlayer(accountId, static_cast<uint32_t>(world->player->gid))
                          : nullptr;
  if (!actor) return nullptr;
  // The one adapter is pointed at the new actor. After looking up A and then B, both returned
  // pointers are the same and act on B. A failed lookup returns earlier and leaves the adapter as
  // it was.
  actor_.actor = actor;
  return &actor_;
}

bool ClientStateGame::Actor::HasEffect(int effectId) { return actor && actor->HasEffect(effectId); }

void ClientStateGame::Actor::LaunchEffect(int effectId) {
  if (actor) actor->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

void ClientStateGame::Actor::SendMsg(int message, intptr_t a, intptr_t b) {
  if (actor) actor->SendMsg(nullptr, message, a, b, 0, 0);
}

void StandInStateQueries::Say() {
  // The flag is shared by all queries of this object, so whichever comes first prints the notice.
  if (said_) return;
  said_ = true;
  std::fputs("tirnavel: the client state's world queries (actors, status icons, world flags, windows) are not "
             "wired to the game mode yet; they answer as with no game mode\n",
             stderr);
}

bool StandInStateQueries::IsGameModeRunning() {
  Say();
  // The qualified name calls the base class's version directly; a plain call would be virtual and
  // come back here without end. The queries below do the same.
  return QueryServices::IsGameModeRunning();
}
state::QueryActor* StandInStateQueries::GetWorldActor(uint32_t id) {
  Say();
  return QueryServices::GetWorldActor(id);
}
state::QueryActor* StandInStateQueries::GetWorldPlayer() {
  Say();
  return QueryServices::GetWorldPlayer();
}
std::string StandInStateQueries::GetActorName(uint32_t id) {
  Say();
  return QueryServices::GetActorName(id);
}
int32_t StandInStateQueries::WorldType19Flag() {
  Say();
  return QueryServices::WorldType19Flag();
}
int32_t StandInStateQueries::WorldType8Flag() {
  Say();
  return QueryServices::WorldType8Flag();
}
int32_t StandInStateQueries::GetMapProperty(int32_t mapKey, int32_t property) {
  Say();
  return QueryServices::GetMapProperty(mapKey, property);
}
std::span<const state::ActiveStatusIcon> StandInStateQueries::ActiveStatusIcons() {
  Say();
  // The span owns nothing; it is a view of storage that must outlive its use by the caller.
  return QueryServices::ActiveStatusIcons();
}
void StandInStateQueries::ClearSkillTreeView() {
  Say();
  QueryServices::ClearSkillTreeView();
}
bool StandInStateQueries::SendToWindow(state::QueryWindow window, int message) {
  Say();
  return QueryServices::SendToWindow(window, message);
}
