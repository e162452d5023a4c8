#include "client/roulette/ClientRouletteWindows.h"

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "client/roulette/ClientRoulette.h"
#include "mode/game/GameMode.h"
#include "ui/manager/UIWindowMgr.h"

state::RouletteBoard* ClientRouletteWindows::Board() { return roulette_ ? &roulette_->Board() : nullptr; }

int ClientRouletteWindows::SpriteMode() { return root_.run.renderObjects_.display.spriteMode; }

// The game mode's cursor (the hand when no game mode runs).
int ClientRouletteWindows::CursorAction() {
  const CGameMode* game = root_.RunningGameMode();
  return game ? game->cursorAction : 2;
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterRouletteWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  ClientRoulette* roulette = root.map.mapPackets_ ? root.map.mapPackets_->Adapter<ClientRoulette>() : nullptr;
  auto facts = std::make_unique<ClientRouletteWindows>(roulette, root);
  RegisterRouletteWindows(registry, facts.get());
  // However the window closes, the round on the board ends with it.
  root.windows.windowMgr_->SetCloseHooks(WindowId::Roulette, CloseHooks{[&root](UIWindowMgr&) {
                                   if (ClientRoulette* r = root.map.mapPackets_ ? root.map.mapPackets_->Adapter<ClientRoulette>() : nullptr)
                                     r->ResetRoulette();
                                 },
                                                                {}});
  return facts;
}
