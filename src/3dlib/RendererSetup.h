#pragma once
// Installs the render layer's pieces where the layers below expect them: the
// resources' texture sink (uploads asked for on other threads wait for the
// installing thread, which must be the main thread) and the drawing contexts'
// render bridge.
#include <memory>

class DcRenderBridge;
class RenderTextureSink;
class RendererDcBridge;
class TextureSink;

// For the whole process (idempotent).
void InstallRenderLayer();

// For a scope (tests): the previous pieces come back at its end.
class RenderLayerInstallation {
 public:
  RenderLayerInstallation();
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
};
