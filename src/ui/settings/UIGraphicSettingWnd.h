#pragma once
// The game settings window (305): the basic tab's switches, which act at
// once, the music and effect volumes, the map title and damage display, the
// zoom-out and the mail reception switch (0x0B93); the advanced tab's render
// back end, display and mode, sprite and texture quality, full screen, mouse
// lock and trilinear filtering, which the Apply button puts into effect (at
// once, or when the client starts again), and the emblem frame.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/settings/SettingsWindowPorts.h"

class UIBasicButton;
class UIBitmapButton;
class UIButton;
class UICheckBox;
class UIScrollBar;
class UITabControl;
class WindowRegistry;

class UIGraphicSettingWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::GraphicSetting;
  static constexpr int kWidth = 400, kHeight = 370;
  static constexpr int kReset = 358, kApply = 266, kClose = 196, kCancel = 180, kCommandList = 505;
  static constexpr int kSkinList = 263, kBackEndList = 574, kDisplayList = 509, kModeList = 510;
  static constexpr int kSwitch = 208, kTheme = 564;
  // The switches, in the order of the window's boxes.
  enum Switch : int {
    kSnap, kSkillSnap, kItemSnap, kFog, kAura, kAura2, kEffect, kLightmap, kNoCtrl, kNoShift, kMusic, kSound,
    kZoomOut, kExtendDamage, kShowMapName, kEmblemFrame, kMail, kFullScreen, kMouseLock, kTrilinear, kSwitchCount
  };
  // The sliders.
  enum Slider : int { kMusicVolume, kEffectVolume, kSpriteMode, kTextureMode, kSliderCount };

  explicit UIGraphicSettingWnd(ui::GraphicSettingsFacts& facts) : facts_(facts) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // Writes the window's place into its layout record.
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  UICheckBox* SwitchBox(Switch which) const { return boxes_[which]; }
  UICheckBox* ThemeBox() const { return theme_; }
  UIScrollBar* SliderBar(Slider which) const { return sliders_[which]; }
  // 0 nothing to apply, 1 applies at once, 2 needs a restart.
  int UpdateApplyState();
  // Apply as the button does once the question is answered yes.
  void ApplyNow();
  void ResetNow();
  int32_t SpriteMode() const { return spriteMode_; }
  const std::vector<std::string>& BackEnds() const { return backEnds_; }
  const std::vector<std::string>& Displays() const { return displays_; }
  const std::vector<ui::DisplayMode>& Modes() const { return modes_; }
  int SelectedMode() const { return mode_.selected; }

 private:
  struct Choice {
    int applied = -1, selected = -1;
  };
  void RefreshFromSettings();
  void LayoutTab();
  void SwitchChanged(UICheckBox* box, int state);
  intptr_t SliderChanged(UIScrollBar* bar, int delta);
  void SelectBackEnd();
  void SelectDisplay();
  void OpenList(int control);
  void ChooseFromList(int control, int index);
  int FindMode(int32_t width, int32_t height, int32_t depth) const;
  bool Answered(int message);

  ui::GraphicSettingsFacts& facts_;
  UITabControl* tabs_ = nullptr;
  UICheckBox* boxes_[kSwitchCount] = {};
  UIScrollBar* sliders_[kSliderCount] = {};
  UIBitmapButton* apply_ = nullptr;
  UIBitmapButton* reset_ = nullptr;
  UIBitmapButton* closeButton_ = nullptr;
  UIButton* lists_[3] = {};  // back end, display, mode
  UIButton* skinList_ = nullptr;
  UICheckBox* theme_ = nullptr;
  UIBasicButton* commandList_ = nullptr;
  int tab_ = 0;
  class LayoutRecord* layout_ = nullptr;
  int32_t spriteMode_ = 0, textureMode_ = 0;
  std::vector<std::string> backEnds_, displays_;
  std::vector<ui::DisplayMode> modes_;
  Choice backEnd_, display_, mode_;
  int openList_ = 0;
  // The answer a test gives the Apply and Reset questions (the message box
  // answers through the window manager otherwise).
 public:
  int questionAnswer = 0;  // 0 ask, 182 yes, 183 no
};

void RegisterGraphicSettingWindow(WindowRegistry& registry, ui::GraphicSettingsFacts* facts);
