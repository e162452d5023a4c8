#pragma once
// Connects a resource manager to the render objects for the lifetime of the
// scope: its loaders make their textures through the objects' uploads
// (uploads asked for on other threads wait for the thread that made the
// objects, which must be the main thread) and hold model textures from the
// objects' model texture store. The manager's previous sink and cache come
// back at the end.
#include "resource/ModelTexture.h"

class CResMgr;
class RenderTextureSink;
class RendererDcBridge;
class TextureSink;
struct RenderObjects;

class RenderLayerInstallation {
 public:
  RenderLayerInstallation(RenderObjects& objects, CResMgr& resources);
  ~RenderLayerInstallation();
  RenderLayerInstallation(const RenderLayerInstallation&) = delete;
  RenderLayerInstallation& operator=(const RenderLayerInstallation&) = delete;

  RenderTextureSink& Sink();
  RendererDcBridge& Bridge();

 private:
  RenderObjects& objects_;
  CResMgr& resources_;
  TextureSink* previousSink_ = nullptr;
  ModelTextureCache* previousModelTextures_ = nullptr;
};
