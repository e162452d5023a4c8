/*
 * Connects the roulette window to the client's roulette feature and ends the round when the window
 * closes. The window reads its board, sprite mode and cursor through the facts object made here.
 */
#include "client/roulette/ClientRouletteWindows.h"

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "client/roulette/ClientRoulette.h"
#include "mode/game/GameMode.h"
#include "ui/manager/UIWindowMgr.h"

state::RouletteBoard* ClientRouletteWindows::Board() { return roulette_ ? &roulette_->Board() : nullptr; }

int ClientRouletteWindows::SpriteMode() { return run_.renderObjects_.display.spriteMode; }

// The game mode's cursor (the hand when no game mode runs).
int ClientRouletteWindows::CursorAction() {
  // Asked on each call, because the running mode can change while the facts object lives on.
  const CGameMode* game = run_.runningGame_();
  return game ? game->cursorAction : 2;
}

// The registry gets a plain pointer while the caller receives ownership, so the returned object
// must outlive the windows' use of it.
std::unique_ptr<ClientWindowFamilyFacts> RegisterRouletteWindowFamily(RunRecord& run, WindowsRecord& windows,
                                                                      MapRecord& map, WindowRegistry& registry) {
  ClientRoulette* roulette = map.mapPackets_ ? map.mapPackets_->Adapter<ClientRoulette>() : nullptr;
  auto facts = std::make_unique<ClientRouletteWindows>(roulette, run);
  RegisterRouletteWindows(registry, facts.get());
  // However the window closes, the round on the board ends with it.
  windows.windowMgr_->SetCloseHooks(
      WindowId::Roulette,
      CloseHooks{[&map](UIWindowMgr&) {
                   // The adapter is looked up again at closing time instead of being captured, and
                   // map itself is held by reference.
                   if (ClientRoulette* r = map.mapPackets_ ? map.mapPackets_->Adapter<ClientRoulette>() : nullptr)
                     r->ResetRoulette();
                 },
                 {}});
  return facts;
}
