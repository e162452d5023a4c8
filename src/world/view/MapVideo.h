#pragma once
// What the map's video clips are served with: the clip files of the game's
// files, the models' video textures of the model texture store (reached as
// render textures through the world's renderer port), the player of the world
// that plays them and the sound manager. While a map's clips are attached, a
// model texture whose name holds ".bik" is made at its clip's size, and the
// clips' frames are copied into it once per frame of the world.
#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "shell/VideoClip.h"

class CTexture;
class CVideoClipCache;
class CWorld;
class ModelTextureStore;
class WorldRenderer;

class MapVideoServices : public VideoClipServices {
 public:
  using FileReader = std::function<std::optional<std::string>(const std::string& name)>;
  // Files are read through readFile (unset: none), the sound manager is the
  // one sound answers while it exists (unset: none).
  MapVideoServices(ModelTextureStore& textures, WorldRenderer& renderer, FileReader readFile,
                   std::function<CSoundMgr*()> sound = {});
  ~MapVideoServices() override;
  MapVideoServices(const MapVideoServices&) = delete;
  MapVideoServices& operator=(const MapVideoServices&) = delete;

  // The world of the map being loaded and its clips; (null, null) when the
  // map is unloaded (the world has joined its loader thread then).
  void Attach(CWorld* world, CVideoClipCache* clips);

  std::optional<std::string> ReadGameFile(const std::string& name) override;
  // The render texture behind the model texture of that name (made now at
  // its clip's size when no model has asked for it yet); null when there is
  // none. The result serves until the next call.
  VideoFrameTexture* GetTexture(const std::string& name) override;
  bool GetPlayerPosition(float& x, float& y, float& z) override;
  CSoundMgr* Sound() override { return sound_ ? sound_() : nullptr; }
  const ErrorBoxRoute* ErrorBoxes() override { return errorBoxes; }
  // The route of the clips' error boxes (none: plain boxes).
  const ErrorBoxRoute* errorBoxes = nullptr;

 private:
  // A render texture's 32-bit pixels, locked for a frame's copy.
  class FrameTexture final : public VideoFrameTexture {
   public:
    bool Lock(VideoLockRecord& record) override;
    void Unlock() override;
    void UpdateMips(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    CTexture* texture = nullptr;
  };

  ModelTextureStore& textures_;
  WorldRenderer& renderer_;
  FileReader readFile_;
  std::function<CSoundMgr*()> sound_;
  std::atomic<CWorld*> world_{nullptr};
  // Read by the model-loader thread when a model resource asks for a texture.
  std::atomic<CVideoClipCache*> clips_{nullptr};
  FrameTexture frame_;
};
