/*
 * Swaps the render objects' sink and model texture store into a resource manager on construction,
 * keeps the pointers it gets in exchange, and hands those back on destruction.
 */
#include "3dlib/RendererSetup.h"

#include "3dlib/RenderObjects.h"
#include "3dlib/RendererDcBridge.h"
#include "3dlib/RendererUploads.h"
#include "resource/ResMgr.h"

RenderLayerInstallation::RenderLayerInstallation(RenderObjects& objects, CResMgr& resources)
    : objects_(objects), resources_(resources) {
  previousSink_ = resources_.SetTextureSink(&objects_.uploads);
  previousModelTextures_ = resources_.SetModelTextures(&objects_.modelTextures);
}

RenderLayerInstallation::~RenderLayerInstallation() {
  // Undone in the reverse order of the constructor; nested installations on one manager must
  // likewise end innermost first.
  resources_.SetModelTextures(previousModelTextures_);
  resources_.SetTextureSink(previousSink_);
}

RenderTextureSink& RenderLayerInstallation::Sink() { return objects_.uploads; }
RendererDcBridge& RenderLayerInstallation::Bridge() { return objects_.surfaces; }
