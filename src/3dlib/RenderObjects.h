#pragma once
// The render side's long-lived objects, owned together by whoever draws (the
// client, a drawing tool, a test): the display options, the render system,
// the texture caches of image files and of models, the resources' texture
// uploads and the drawing contexts' bridge. Made in that order and taken down
// in reverse; whatever draws is handed these objects (or the renderer in use)
// by its owner.
#include "3dlib/CursorDraw.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/RenderSystem.h"
#include "3dlib/RendererDcBridge.h"
#include "3dlib/RendererHooks.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/TextureCache.h"
#include "resource/ModelTexture.h"

class CRenderer;
class CResMgr;
struct ClientInfoSettings;

struct RenderObjects {
  // Both texture caches read their images through the resource manager (null:
  // none; it can be set later with SetImages).
  explicit RenderObjects(CResMgr* images = nullptr) : textures(system, images), modelTextures(images) {}
  RenderObjects(const RenderObjects&) = delete;
  RenderObjects& operator=(const RenderObjects&) = delete;

  void SetImages(CResMgr* images) {
    textures.SetImages(images);
    modelTextures.SetImages(images);
  }
  // Makes the renderer of the started render system (it becomes the one in
  // use) and hands it the texture cache; null without a started system.
  CRenderer* MakeRenderer();
  // Destroys the renderer in use, if any.
  void DestroyRenderer();
  // The renderer in use (null before MakeRenderer and after DestroyRenderer).
  CRenderer* Renderer() const { return system.Renderer(); }

  // The run's edition settings the renderer reads (null: the defaults).
  const ClientInfoSettings* clientInfo = nullptr;
  DisplaySettings display;
  RenderSystem system{display};
  TextureCache textures;
  // Made on the thread that makes the objects: the main thread.
  ModelTextureStore modelTextures;
  // The resources' textures over the texture cache; that same thread is its
  // render thread. The renderer runs its uploads at the start of each scene.
  RenderTextureSink uploads{textures, &modelTextures};
  // The drawing contexts' surfaces and textures over these objects.
  RendererDcBridge surfaces{*this};
  // What the renderers ask of the game; their owner fills the answers in.
  RendererQueries queries;
  // What the renderers run when their draw lists are cleared.
  FrameEndHook frameEnd;
  // What the modes' screenshots take from the game, and the run's count of them.
  ScreenshotSources screenshots;
  int32_t screenshotCounter = 0;
};
