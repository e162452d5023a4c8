#pragma once
// What the graphic settings window reads and changes of the client: the
// named options of the client state, the reactions of the running game to
// its switches, the sound volumes, and the render back end with its
// displays and modes.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/WindowContext.h"

namespace ui {

struct DisplayMode {
  int32_t width = 0, height = 0, depth = 0;
  std::string text;
};

class GraphicSettingsFacts : public WindowPort {
 public:
  // An option by its name ("/snap", "Trilinear", "SPRITEMODE" ...); 0 when unknown.
  virtual int32_t Option(const std::string& name) { (void)name; return 0; }
  virtual void SetOption(const std::string& name, int32_t value) { (void)name, (void)value; }
  // The value a reset puts back (the option script's default, else the fallback).
  virtual int32_t DefaultOption(const std::string& name, int32_t fallback) { (void)name; return fallback; }

  // What a switch changes in the running game at once.
  virtual void ApplyFog(bool on) { (void)on; }
  virtual void RefreshJobEffects() {}
  virtual void MapSnowEffect(bool on) { (void)on; }  // the Christmas maps' effect
  virtual void SetShading(bool on) { (void)on; }
  virtual void SetZoomOutDistance(float distance) { (void)distance; }
  virtual void MusicSwitched() {}

  // Volumes 0..127.
  virtual int32_t MusicVolume() { return 0; }
  virtual void SetMusicVolume(int32_t volume) { (void)volume; }
  virtual int32_t EffectVolume() { return 0; }
  virtual void SetEffectVolume(int32_t volume) { (void)volume; }

  // The render back ends (one: OpenGL), the displays of one and the modes of a display.
  virtual std::vector<std::string> BackEnds() { return {}; }
  virtual int32_t AppliedBackEnd() { return -1; }
  virtual std::vector<std::string> Displays(int32_t backEnd) { (void)backEnd; return {}; }
  virtual int32_t AppliedDisplay() { return -1; }
  virtual std::vector<DisplayMode> Modes(int32_t backEnd, int32_t display) { (void)backEnd, (void)display; return {}; }

  // The interface skins of the game folder's skin folder and the chosen one
  // (-1 the basic skin); choosing one lets the art be read again.
  virtual std::vector<std::string> Skins() { return {}; }
  virtual int32_t CurrentSkin() { return -1; }
  virtual std::string CurrentSkinName() { return "<Basic Skin>"; }
  virtual void SelectSkin(int32_t index) { (void)index; }

  // The quality settings that apply at once.
  virtual void SetSpriteQuality(bool first, bool second) { (void)first, (void)second; }
  virtual void SetTextureDivisor(int32_t divisor) { (void)divisor; }
  virtual int32_t TextureDivisor() { return 1; }
  virtual void ReloadTextures() {}
  virtual void ResetDevice() {}
  // The restart-level settings are stored: the client closes the connection and quits.
  virtual void QuitForRestart() {}
};

}  // namespace ui
