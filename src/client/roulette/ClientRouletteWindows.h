#pragma once
// The roulette window the window manager opens, over the board of the
// client's roulette feature.
#include <memory>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/roulette/UIRoulletteWnd.h"

class ClientObjects;
class ClientRoulette;
class WindowRegistry;

class ClientRouletteWindows : public RouletteWindowData, public ClientWindowFamilyFacts {
 public:
  explicit ClientRouletteWindows(ClientRoulette* roulette) : roulette_(roulette) {}
  state::RouletteBoard* Board() override;

 private:
  ClientRoulette* roulette_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterRouletteWindowFamily(ClientObjects& root, WindowRegistry& registry);
