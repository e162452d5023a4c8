#pragma once
// The resources' texture interface over the render system's textures. Sprite
// files with 32-bit images are read on the main thread and on the world's
// model-loader thread; textures may only be made, filled and deleted on the
// render thread (the thread that made the sink). A texture asked for on
// another thread keeps its pixels and is uploaded on the render thread: at the
// start of the next rendered frame, or earlier when it is first drawn. A
// texture released on another thread is deleted there too.
#include <cstdint>
#include <memory>

#include "resource/TextureSink.h"

class CTexture;
class ModelTextureStore;
class TextureCache;

class RenderTextureSink : public TextureSink {
 public:
  // Textures are made through the cache (which outlives the sink's textures);
  // the model textures queued by other threads are made with the sink's own
  // uploads (none: null).
  explicit RenderTextureSink(TextureCache& textures, ModelTextureStore* modelTextures = nullptr);
  ~RenderTextureSink() override;

  std::unique_ptr<ResTexture> CreateTexture(int width, int height, int kind, const uint32_t* pixels) override;
  // Through the texture cache's rule for image textures (its reduction, with
  // the lower levels); made again in place on the render thread (elsewhere
  // nothing happens).
  std::unique_ptr<ResTexture> CreateModelTexture(int width, int height, int kind, const uint32_t* pixels) override;
  void RemakeModelTexture(ResTexture& texture, int width, int height, const uint32_t* pixels) override;

  // Uploads what other threads asked for and deletes what they released.
  // Render thread only (elsewhere nothing happens).
  void RunPending();
  // At the start of a frame, on the render thread: the model textures queued
  // by other threads, then RunPending.
  void RunFrameUploads();
  bool OnRenderThread() const;
  size_t PendingCount() const;

  class SinkTexture;
  struct Shared;

 private:
  // Shared with the textures, which may outlive the sink.
  std::shared_ptr<Shared> shared_;
  ModelTextureStore* modelTextures_ = nullptr;
};

// The render system's texture behind a resource texture, uploading it first
// when it is still waiting (render thread); null for other textures or when
// no texture can be made.
CTexture* TextureOfResTexture(const ResTexture* texture);

