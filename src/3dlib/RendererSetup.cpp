#include "3dlib/RendererSetup.h"

#include <mutex>

#include "3dlib/text/DCSurface.h"
#include "3dlib/dx9/DeviceDX9.h"
#include "3dlib/dx7/RendererDX7.h"
#include "3dlib/dx9/RendererDX9.h"
#include "3dlib/RendererDcBridge.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/dx9/Texture9DX9.h"
#include "resource/ModelTexture.h"
#include "resource/TextureSink.h"

namespace {

Dx9ObjectMakers MakersDX9() {
  Dx9ObjectMakers makers;
  makers.renderer = [](DeviceDX9& device) -> CRenderer* { return new CRendererDX9(device); };
  makers.surface = [](DeviceDX9& device, uint32_t w, uint32_t h) -> CSurface* { return new CSurfaceDX9(&device, w, h); };
  makers.texture = [](DeviceDX9& device, uint32_t w, uint32_t h, int32_t kind, bool mips,
                      bool staticUpload) -> CTexture* { return new CTextureDX9(&device, w, h, kind, mips, staticUpload); };
  makers.sharedTexture = [](DeviceDX9& device) -> CTexture* { return new CTextureDX9(&device); };
  makers.backBufferSurface = [](DeviceDX9& device, gfx9::Surface* back) -> CSurface* {
    return new CSurfaceDX9(&device, back);
  };
  return makers;
}

CRenderer* MakeRendererDX7(DeviceDX7& device) { return new CRendererDX7(device); }

}  // namespace

void InstallRenderLayer() {
  static std::once_flag once;
  std::call_once(once, [] {
    SetDx9ObjectMakers(MakersDX9());
    SetRendererMakerDX7(MakeRendererDX7);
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
  previousMakers_ = SetDx9ObjectMakers(MakersDX9());
  previousMakerDX7_ = SetRendererMakerDX7(MakeRendererDX7);
  previousSink_ = SetTextureSink(sink_.get());
  previousBridge_ = SetDcRenderBridge(bridge_.get());
}

RenderLayerInstallation::~RenderLayerInstallation() {
  SetDcRenderBridge(previousBridge_);
  SetTextureSink(previousSink_);
  SetRendererMakerDX7(std::move(previousMakerDX7_));
  SetDx9ObjectMakers(std::move(previousMakers_));
}
