#pragma once
// The equipment swap panel's facts in the running client: the refusals of
// the running game mode, the swap request's cool-down, and the player
// dressed in the swap set drawn through the window character layers.
#include <cstdint>
#include <functional>

#include "ui/login/LoginRoadPorts.h"
#include "ui/swapset/SwapPanelPorts.h"

class CClientState;
class CGameMode;
class CharacterLooks;
class LayerFiles;

class ClientSwapPanelFacts : public ui::SwapPanelFacts {
 public:
  ClientSwapPanelFacts(CClientState& state, std::function<CGameMode*()> game,
                       std::function<const CharacterLooks*()> looks, std::function<LayerFiles*()> files)
      : state_(state), game_(std::move(game)), looks_(std::move(looks)), files_(std::move(files)) {}
  int SwapRefusal() override;
  bool SwapCoolingDown() override;
  void DrawFigure(UIWindow& window, const ui::SwapFigureViews& views, int x, int y, uint32_t startTime) override;
  uint32_t Now() override;
  // A character in a look of its own (the equipment window's figure), feet at (x, y).
  void DrawLook(UIWindow& window, const ui::WindowCharacterLook& look, int x, int y);

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  std::function<const CharacterLooks*()> looks_;
  std::function<LayerFiles*()> files_;
};
