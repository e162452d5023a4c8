/*
 * Answers the battle packet handlers from the client state and the world, and carries their
 * results to the state, the actors and the renderer. World, player, actor, game mode and renderer
 * are each checked for null before use, so a packet that comes while one is absent is harmless.
 */
#include "client/battle/ClientBattle.h"

#include "3dlib/Renderer.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "state/ClientState.h"
#include "world/actors/Player.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"

bool ClientBattle::OnBattleMap() {
  if (a_.state.Map().Flag(3) != 0) return true;
  CWorld* world = a_.World();
  return world && world->mapFlags[0] != 0;
}

// An empty result means there is no world or player yet, which keeps it apart from a rank of 0.
std::optional<int32_t> ClientBattle::PlayerRank() {
  CWorld* world = a_.World();
  if (!world || !world->player) return std::nullopt;
  return world->player->value114A;
}

// Zero stands for no first-rank time.
void ClientBattle::SetFirstRankTime(bool now) { a_.state.Battle().firstRankTime = now ? platform::GetTickMs() : 0; }


void ClientBattle::ShowRankEffect(uint32_t id, int effect, int32_t rank) {
  CGameActor* actor = a_.Actor(id);
  if (!actor) return;
  if (AttachedEffect* made = actor->LaunchEffect(effect, 0, 0, 0, 0))
    made->SendEffectMsg(actor, EffectMsg::Level, rank, 0);
}

// The state is written before the renderer is looked for, so the scores are kept even when nothing
// can draw them yet.
void ClientBattle::SetTeamScores(int32_t teamA, int32_t teamB) {
  a_.state.Battle().teamScoreA = teamA;
  a_.state.Battle().teamScoreB = teamB;
  CGameMode* game = a_.Game();
  WorldRenderer* scene = game ? game->Game().world.renderer : nullptr;
  CRenderer* renderer = scene ? scene->Renderer() : nullptr;
  if (!renderer) return;
  renderer->Overlays().teamScoreA = teamA;
  renderer->Overlays().teamScoreB = teamB;
}

void RegisterBattle(ClientMapHandlers& map) {
  map.Add<ClientBattle, BattlePort>();
}
