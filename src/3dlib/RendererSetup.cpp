#include "3dlib/RendererSetup.h"

#include "3dlib/RenderObjects.h"
#include "3dlib/RendererDcBridge.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/text/DCSurface.h"
#include "resource/ModelTexture.h"
#include "resource/TextureSink.h"

RenderLayerInstallation::RenderLayerInstallation(RenderObjects& objects)
    : sink_(std::make_unique<RenderTextureSink>(objects.textures, &objects.modelTextures)),
      bridge_(std::make_unique<RendererDcBridge>(objects)),
      modelTextures_(&objects.modelTextures) {
  previousSink_ = SetTextureSink(sink_.get());
  previousBridge_ = SetDcRenderBridge(bridge_.get());
}

RenderLayerInstallation::~RenderLayerInstallation() {
  SetDcRenderBridge(previousBridge_);
  SetTextureSink(previousSink_);
}
