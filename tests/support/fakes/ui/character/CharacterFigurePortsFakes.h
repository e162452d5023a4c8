#pragma once
// The neutral answers of the ports of ui/character/CharacterFigurePorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/character/CharacterFigurePorts.h"

namespace ui {

class FakeCharacterFigureFacts : public CharacterFigureFacts {
 public:
  void DrawTargetFigure(UIWindow& window, const FigureLook& look, int action, int motion) override {
    (void)window, (void)look, (void)action, (void)motion;
  }
  void DrawWindowFigure(UIWindow& window, const FigureLook& look, int x, int y, int action, int motion) override {
    (void)window, (void)look, (void)x, (void)y, (void)action, (void)motion;
  }
  bool LaunchWindowEffect(int effectId) override { (void)effectId; return false; }
  void RemoveWindowEffects() override {}
  std::vector<RenderPrimQuad> WindowEffectQuads() override { return {}; }
  bool GameWorld() override { return false; }
  bool PlayerLook(FigureLook* out) override { (void)out; return false; }
  std::vector<WornHeadgear> WornHeadgears() override { return {}; }
  int32_t ItemView(int32_t itemId) override { (void)itemId; return 0; }
  int ScreenWidth() override { return 1024; }
  int ScreenHeight() override { return 768; }
};

}  // namespace ui
