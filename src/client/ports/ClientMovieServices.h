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

// The movie window's textures (made by the texture cache's renderer), the
// music volume of the sound manager, and its clip's services: the clips of the
// run share one set (game files from the archives, the sound manager's back
// end for the sound track, whose volume message 159 sets).
class ClientMovieServices : public ui::MovieServices {
 public:
  ClientMovieServices(SoundManagerControl& sound, TextureCache& textures, VideoClipServices& clips)
      : sound_(sound), textures_(textures), clips_(clips) {}
  std::unique_ptr<ui::MovieTexture> MakeTexture(int width, int height) override;
  int32_t MusicVolume() override;
  void SetMusicVolume(int32_t volume) override;
  const ErrorBoxRoute* ErrorBoxes() override { return errorBoxes; }
  const ErrorBoxRoute* errorBoxes = nullptr;
  VideoClipServices* ClipServices() override { return &clips_; }

 private:
  SoundManagerControl& sound_;
  TextureCache& textures_;
  VideoClipServices& clips_;
};
