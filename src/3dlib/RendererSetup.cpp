#include "3dlib/RendererSetup.h"

#include <mutex>

#include "3dlib/RendererDcBridge.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/text/DCSurface.h"
#include "resource/ModelTexture.h"
#include "resource/TextureSink.h"

void InstallRenderLayer() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Both live for the whole process: resources may outlive any scope.
    static auto* sink = new RenderTextureSink();
    SetTextureSink(sink);
    static auto* bridge = new RendererDcBridge();
    SetDcRenderBridge(bridge);
    // Model textures queued on the loader thread are made on this thread.
    GetModelTextureStore().BindToCurrentThread();
  });
}

RenderLayerInstallation::RenderLayerInstallation()
    : sink_(std::make_unique<RenderTextureSink>()), bridge_(std::make_unique<RendererDcBridge>()) {
  previousSink_ = SetTextureSink(sink_.get());
  previousBridge_ = SetDcRenderBridge(bridge_.get());
}

RenderLayerInstallation::~RenderLayerInstallation() {
  SetDcRenderBridge(previousBridge_);
  SetTextureSink(previousSink_);
}
