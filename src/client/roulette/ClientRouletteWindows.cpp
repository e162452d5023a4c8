#include "client/roulette/ClientRouletteWindows.h"

#include "client/ClientObjects.h"
#include "client/roulette/ClientRoulette.h"

state::RouletteBoard* ClientRouletteWindows::Board() { return roulette_ ? &roulette_->Board() : nullptr; }

std::unique_ptr<ClientWindowFamilyFacts> RegisterRouletteWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  ClientRoulette* roulette = root.mapPackets_ ? root.mapPackets_->Adapter<ClientRoulette>() : nullptr;
  auto facts = std::make_unique<ClientRouletteWindows>(roulette);
  RegisterRouletteWindows(registry, facts.get());
  return facts;
}
