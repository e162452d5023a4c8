#include "client/game/ClientGameState.h"

#include <algorithm>
#include <cstdio>

#include "mode/game/GameMode.h"
#include "mode/game/overlay/StatusIcons.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/actors/Actor.h"
#include "world/actors/Player.h"
#include "state/map/MapProperty.h"
#include "world/view/World.h"

StatusIconList* ClientStateGame::Icons() const {
  return game_() && state_ ? &state_->StatusIcons() : nullptr;
}

bool ClientStateGame::IsGameModeRunning() { return game_() != nullptr; }

void ClientStateGame::SendModeMessage(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (CGameMode* game = game_()) game->SendMsg(message, a, b, c, d);
}

// The player's gauge shows the new values; the messenger group (34) and
// window 158 draw again.
void ClientStateGame::RefreshStatusDisplays() {
  if (CGameMode* game = game_()) game->RefreshPlayerStatusWindows();
}

bool ClientStateGame::HasStatusIcon(int iconId) {
  StatusIconList* icons = Icons();
  if (!icons) return false;
  const std::vector<StatusIcon>& list = icons->Icons();
  return std::any_of(list.begin(), list.end(), [iconId](const StatusIcon& icon) { return icon.status == iconId; });
}

void ClientStateGame::AddStatusIcon(int iconId) {
  StatusIconList* icons = Icons();
  if (!icons) return;
  StatusIcon icon;
  icon.status = iconId;
  icon.endless = true;
  icons->Add(icon);
}

void ClientStateGame::RemoveStatusIcon(int iconId) {
  if (StatusIconList* icons = Icons()) icons->Remove(iconId);
}

bool ClientStateGame::IsWorldLoaded() {
  CGameMode* game = game_();
  return game && game->World() && game->World()->player;
}

state::StateActor* ClientStateGame::GetActorOrPlayer(uint32_t accountId) {
  CGameMode* game = game_();
  CWorld* world = game ? game->World() : nullptr;
  CGameActor* actor = world && world->player
                          ? world->GetActorOrPlayer(accountId, static_cast<uint32_t>(world->player->gid))
                          : nullptr;
  if (!actor) return nullptr;
  actor_.actor = actor;
  return &actor_;
}

bool ClientStateGame::Actor::HasEffect(int effectId) { return actor && actor->HasEffect(effectId); }

void ClientStateGame::Actor::LaunchEffect(int effectId) {
  if (actor) actor->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

void ClientStateGame::Actor::SendMsg(ActorMsg message, intptr_t a, intptr_t b) {
  if (actor) actor->SendMsg(nullptr, message, a, b, 0, 0);
}

// --- the client state's queries ---

ClientStateQueries::Actor* ClientStateQueries::Actor::Take(const CGameActor* actor) {
  if (!actor) return nullptr;
  id = static_cast<uint32_t>(actor->gid);
  job = actor->job;
  level = static_cast<uint16_t>(actor->level);
  kind = static_cast<uint8_t>(actor->objectType);
  // The actor's linked actor is the one it aims at.
  linked = static_cast<uint32_t>(actor->targetGid);
  stateNumber = actor->state;
  guildId = actor->GetGuildId();
  return this;
}

CWorld* ClientStateQueries::World() const {
  CGameMode* game = sources_.game();
  return game ? game->World() : nullptr;
}

bool ClientStateQueries::IsGameModeRunning() { return sources_.game() != nullptr; }

state::QueryActor* ClientStateQueries::GetWorldActor(uint32_t id) {
  CWorld* world = World();
  return actor_.Take(world ? world->GetActor(id) : nullptr);
}

state::QueryActor* ClientStateQueries::GetWorldPlayer() {
  CWorld* world = World();
  return player_.Take(world ? world->player : nullptr);
}

std::string ClientStateQueries::GetActorName(uint32_t id) {
  CGameMode* game = sources_.game();
  const CActorNameCard* card = game ? game->nameCards.Find(id) : nullptr;
  return card ? card->texts[0] : std::string();
}

// The world keeps the property-9 flag (map types 8 and 18, property 9, type
// 3) second and the property-19 flag (map type 19) third.
int32_t ClientStateQueries::WorldType19Flag() {
  CWorld* world = World();
  return world ? world->mapFlags[2] : 0;
}

int32_t ClientStateQueries::WorldType8Flag() {
  CWorld* world = World();
  return world ? world->mapFlags[1] : 0;
}

int32_t ClientStateQueries::GetMapProperty(int32_t mapKey, int32_t property) {
  const CMapPropertyMgr* properties = sources_.state ? &sources_.state->Map().properties : nullptr;
  return properties ? properties->GetProperty(mapKey, property) : 0;
}

// The list's entries as the queries read them: a status without end carries
// the list's no-end time, 999999.
std::span<const state::ActiveStatusIcon> ClientStateQueries::ActiveStatusIcons() {
  icons_.clear();
  const StatusIconList* icons = sources_.game() && sources_.state ? &sources_.state->StatusIcons() : nullptr;
  if (!icons) return {};
  for (const StatusIcon& icon : icons->Icons()) {
    state::ActiveStatusIcon entry;
    entry.statusId = icon.status;
    entry.endTime = icon.endless ? 999999u : icon.endTime;
    entry.values[0] = icon.value;
    entry.values[1] = icon.total;
    entry.values[2] = icon.remaining;
    icons_.push_back(entry);
  }
  return icons_;
}

// The skill-tree pages are the skills the tree script declares, kept by the
// client state; the skill lists build their pages anew from the next
// declarations and keep the server's values. The remembered raises belong to
// the old tree and go with it: the next skill list sets the levels.
void ClientStateQueries::ClearSkillTreeView() {
  CClientState* state = sources_.state.get();
  if (!state) return;
  state->Skills().skillLists.Clear();
  state->Skills().lists.ClearLevelRaises();
}

namespace {

struct QueryWindowRow {
  int id;
  const char* windowClass;
};

QueryWindowRow RowOf(state::QueryWindow window) {
  switch (window) {
    case state::QueryWindow::NewSkillList: return {37, "UINewSkillListWnd"};
    case state::QueryWindow::ShortCut: return {36, "UIShortCutWnd"};
    case state::QueryWindow::QuickSlot:
      return {159, "UIQuikSlotWnd"};
    case state::QueryWindow::SkillList: return {114, "UISkillListWnd"};
    case state::QueryWindow::MerInfo: return {125, "UIMerInfoWnd"};
    case state::QueryWindow::QydexCompose: return {264, "UIQydexComposeWnd"};
  }
  return {-1, nullptr};
}

}  // namespace

bool ClientStateQueries::SendToWindow(state::QueryWindow window, WindowMsg message) {
  UIWindowMgr* windows = sources_.windows.get();
  const QueryWindowRow row = RowOf(window);
  if (!windows || !row.windowClass) return false;
  if (UIWindow* target = windows->GetWindow(row.id)) {
    target->SendMsg(nullptr, message);
    return true;
  }
  return false;
}
