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
  virtual int32_t Option(const std::string& name) = 0;
  virtual void SetOption(const std::string& name, int32_t value) = 0;
  // The value a reset puts back (the option script's default, else the fallback).
  virtual int32_t DefaultOption(const std::string& name, int32_t fallback) = 0;

  // What a switch changes in the running game at once.
  virtual void ApplyFog(bool on) = 0;
  virtual void RefreshJobEffects() = 0;
  virtual void MapSnowEffect(bool on) = 0;  // the Christmas maps' effect
  virtual void SetShading(bool on) = 0;
  virtual void SetZoomOutDistance(float distance) = 0;
  virtual void MusicSwitched() = 0;

  // Volumes 0..127.
  virtual int32_t MusicVolume() = 0;
  virtual void SetMusicVolume(int32_t volume) = 0;
  virtual int32_t EffectVolume() = 0;
  virtual void SetEffectVolume(int32_t volume) = 0;

  // The render back ends (one: OpenGL), the displays of one and the modes of a display.
  virtual std::vector<std::string> BackEnds() = 0;
  virtual int32_t AppliedBackEnd() = 0;
  virtual std::vector<std::string> Displays(int32_t backEnd) = 0;
  virtual int32_t AppliedDisplay() = 0;
  virtual std::vector<DisplayMode> Modes(int32_t backEnd, int32_t display) = 0;

  // The interface skins of the game folder's skin folder and the chosen one
  // (-1 the basic skin); choosing one lets the art be read again.
  virtual std::vector<std::string> Skins() = 0;
  virtual int32_t CurrentSkin() = 0;
  virtual std::string CurrentSkinName() = 0;
  virtual void SelectSkin(int32_t index) = 0;

  // The quality settings that apply at once.
  virtual void SetSpriteQuality(bool first, bool second) = 0;
  virtual void SetTextureDivisor(int32_t divisor) = 0;
  virtual int32_t TextureDivisor() = 0;
  virtual void ReloadTextures() = 0;
  virtual void ResetDevice() = 0;
  // The restart-level settings are stored: the client closes the connection and quits.
  virtual void QuitForRestart() = 0;
};

}  // namespace ui
