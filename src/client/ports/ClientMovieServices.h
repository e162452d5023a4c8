#pragma once
// The movie window's textures and music.
#include <cstdint>
#include <functional>
#include <memory>

#include "client/ports/SoundPorts.h"
#include "ui/media/UIVideoWnd.h"

class CSoundMgr;
class ErrorBoxRoute;
class TextureCache;

// The movie window's textures (made by the texture cache's renderer) and the
// music volume of the sound manager.
class ClientMovieServices : public ui::MovieServices {
 public:
  ClientMovieServices(SoundManagerControl& sound, TextureCache& textures) : sound_(sound), textures_(textures) {}
  std::unique_ptr<ui::MovieTexture> MakeTexture(int width, int height) override;
  int32_t MusicVolume() override;
  void SetMusicVolume(int32_t volume) override;
  const ErrorBoxRoute* ErrorBoxes() override { return errorBoxes; }
  const ErrorBoxRoute* errorBoxes = nullptr;

 private:
  SoundManagerControl& sound_;
  TextureCache& textures_;
 public:
  VideoClipServices* ClipServices() override { return nullptr; }
};
