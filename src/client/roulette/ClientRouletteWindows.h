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
  ClientRouletteWindows(ClientRoulette* roulette, ClientObjects& root) : roulette_(roulette), root_(root) {}
  state::RouletteBoard* Board() override;
  int SpriteMode() override;
  int CursorAction() override;

 private:
  ClientRoulette* roulette_;
  ClientObjects& root_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterRouletteWindowFamily(ClientObjects& root, WindowRegistry& registry);
