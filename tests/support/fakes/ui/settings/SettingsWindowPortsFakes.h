/*
 * Stands in for the graphics and sound settings port with fixed answers, and with setters that
 * drop what they are given. The class has no fields, so nothing links a setter to its getter:
 * after SetOption with 5, Option still gives 0 for that name. A test that follows a value from
 * being set to being read has to override both sides of the pair.
 */
#pragma once
// The neutral answers of the ports of ui/settings/SettingsWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/settings/SettingsWindowPorts.h"

namespace ui {

class FakeGraphicSettingsFacts : public GraphicSettingsFacts {
 public:
  int32_t Option(const std::string& name) override { (void)name; return 0; }
  void SetOption(const std::string& name, int32_t value) override { (void)name, (void)value; }
  // Hands back the caller's own fallback, so a fallback of 3 comes out as 3 although Option
  // answers 0 for the same name.
  int32_t DefaultOption(const std::string& name, int32_t fallback) override { (void)name; return fallback; }
  void ApplyFog(bool on) override { (void)on; }
  void RefreshJobEffects() override {}
  void MapSnowEffect(bool on) override { (void)on; }
  void SetShading(bool on) override { (void)on; }
  void SetZoomOutDistance(float distance) override { (void)distance; }
  void MusicSwitched() override {}
  int32_t MusicVolume() override { return 0; }
  void SetMusicVolume(int32_t volume) override { (void)volume; }
  int32_t EffectVolume() override { return 0; }
  void SetEffectVolume(int32_t volume) override { (void)volume; }
  std::vector<std::string> BackEnds() override { return {}; }
  // BackEnds is empty, so -1 serves as an index that points at no entry; displays and skins pair
  // up the same way.
  int32_t AppliedBackEnd() override { return -1; }
  std::vector<std::string> Displays(int32_t backEnd) override { (void)backEnd; return {}; }
  int32_t AppliedDisplay() override { return -1; }
  std::vector<DisplayMode> Modes(int32_t backEnd, int32_t display) override { (void)backEnd, (void)display; return {}; }
  std::vector<std::string> Skins() override { return {}; }
  int32_t CurrentSkin() override { return -1; }
  std::string CurrentSkinName() override { return "<Basic Skin>"; }
  void SelectSkin(int32_t index) override { (void)index; }
  void SetSpriteQuality(bool first, bool second) override { (void)first, (void)second; }
  void SetTextureDivisor(int32_t divisor) override { (void)divisor; }
  // A size divided by 1 stays unchanged, whereas 0 would make an integer division undefined.
  int32_t TextureDivisor() override { return 1; }
  void ReloadTextures() override {}
  void ResetDevice() override {}
  void QuitForRestart() override {}
};

}  // namespace ui
