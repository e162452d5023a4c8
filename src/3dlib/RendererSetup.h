#pragma once
// Installs the render layer's pieces where the layers below expect them: the
// resources' texture sink (uploads asked for on other threads wait for the
// installing thread, which must be the main thread), the drawing contexts'
// render bridge and the model resources' texture cache, all over the render
// objects handed in. The previous pieces come back at the end of the scope.
#include <memory>

#include "resource/ModelTexture.h"

class DcRenderBridge;
class RenderTextureSink;
class RendererDcBridge;
class TextureSink;
struct RenderObjects;

class RenderLayerInstallation {
 public:
  explicit RenderLayerInstallation(RenderObjects& objects);
  ~RenderLayerInstallation();
  RenderLayerInstallation(const RenderLayerInstallation&) = delete;
  RenderLayerInstallation& operator=(const RenderLayerInstallation&) = delete;

  RenderTextureSink& Sink() { return *sink_; }
  RendererDcBridge& Bridge() { return *bridge_; }

 private:
  std::unique_ptr<RenderTextureSink> sink_;
  std::unique_ptr<RendererDcBridge> bridge_;
  TextureSink* previousSink_ = nullptr;
  DcRenderBridge* previousBridge_ = nullptr;
  ScopedModelTextureCache modelTextures_;
};
