#pragma once
// The windows that show a dressed character of their own:
// - the render-target window (293): a fixed sample character through the
//   character renderer over black, with its effect, drawn anew every frame;
// - the equipment preview (294): the player in the present clothing, a
//   headgear or robe tried on from the item description window, two arrows
//   to turn the figure and a button back to the worn look.
#include <cstdint>

#include "ui/character/CharacterFigurePorts.h"
#include "ui/character/PreviewHeadgears.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIBasicButton;
class UIBitmapButton;
class WindowRegistry;

class UIRenderTargetWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::RenderTarget;
  static constexpr int kSampleEffect = 1090;

  explicit UIRenderTargetWnd(ui::CharacterFigureFacts& facts) : facts_(facts) {}
  ~UIRenderTargetWnd() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override { Invalidate(); }
  void OnDraw() override;

  // The sample character the window shows.
  static ui::FigureLook SampleLook();
  const ui::FigureLook& Look() const { return look_; }
  bool EffectLaunched() const { return effect_; }
  // The effect quads placed by the last draw.
  int EffectQuads() const { return effectQuads_; }

 private:
  ui::CharacterFigureFacts& facts_;
  ui::FigureLook look_;
  const int action_ = 4, motion_ = 0;
  bool effect_ = false;
  int effectQuads_ = 0;
};

class UIPreviewEquipWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::PreviewEquip;
  static constexpr int kWidth = 280, kHeight = 260;
  static constexpr int kClose = 196, kReset = 358, kTurnLeft = 379, kTurnRight = 380;

  explicit UIPreviewEquipWnd(ui::CharacterFigureFacts& facts) : facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnProcess() override { Invalidate(); }
  void OnDraw() override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Back to the player's worn look (the direction stays).
  void ResetToPlayer();
  int Direction() const { return direction_; }
  const ui::FigureLook& Look() const { return look_; }
  const ui::PreviewHeadgears& Headgears() const { return places_; }
  bool HasFigure() const { return figure_; }
  // Where the figure's feet stand in the window.
  int FigureX() const { return (width_ - 5) / 2; }
  int FigureY() const { return (height_ + 136) / 2; }

 private:
  void ApplyPlaces();

  ui::CharacterFigureFacts& facts_;
  LayoutRecord* layout_ = nullptr;
  ui::FigureLook look_;
  ui::PreviewHeadgears places_;
  int direction_ = 0;
  bool figure_ = false;
  UIBitmapButton* turnLeft_ = nullptr;
  UIBitmapButton* turnRight_ = nullptr;
  UIBasicButton* reset_ = nullptr;
};

void RegisterCharacterWindows(WindowRegistry& registry, ui::CharacterFigureFacts* facts);
