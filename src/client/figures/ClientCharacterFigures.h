#pragma once
// The character windows (293, 294) in the running client: figures drawn
// through the character renderer and the window character drawing over the
// client state's looks, the player's worn look and headgears, and the game
// mode's world.
#include <functional>
#include <memory>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/character/UICharacterWindows.h"

class CClientState;
class CEffectMgr;
class CGameMode;
class WindowEffectStage;
class CharacterLooks;
class CRenderer;
class LayerFiles;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct ModesRecord;

class ClientCharacterFigures : public ui::CharacterFigureFacts, public ClientWindowFamilyFacts {
 public:
  ClientCharacterFigures(CClientState& state, std::function<CGameMode*()> game,
                         std::function<const CharacterLooks*()> looks, std::function<LayerFiles*()> files,
                         std::function<CRenderer*()> renderer, std::function<CEffectMgr*()> effects = {});
  ~ClientCharacterFigures() override;
  void DrawTargetFigure(UIWindow& window, const ui::FigureLook& look, int action, int motion) override;
  void DrawWindowFigure(UIWindow& window, const ui::FigureLook& look, int x, int y, int action, int motion) override;
  bool LaunchWindowEffect(int effectId) override;
  void RemoveWindowEffects() override;
  std::vector<RenderPrimQuad> WindowEffectQuads() override;
  bool GameWorld() override;
  bool PlayerLook(ui::FigureLook* out) override;
  std::vector<ui::WornHeadgear> WornHeadgears() override;
  int32_t ItemView(int32_t itemId) override;
  int ScreenWidth() override;
  int ScreenHeight() override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  std::function<const CharacterLooks*()> looks_;
  std::function<LayerFiles*()> files_;
  std::function<CRenderer*()> renderer_;
  std::function<CEffectMgr*()> effects_;
  // The render-target window's effects, on a stage with the window's camera.
  std::unique_ptr<WindowEffectStage> stage_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterCharacterWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                       ModesRecord& modes, WindowRegistry& registry);
