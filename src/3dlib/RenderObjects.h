#pragma once
// The render side's long-lived objects, owned together by whoever draws (the
// client, a drawing tool, a test): the display options, the render system,
// the texture caches of image files and of models. Made in that order and
// taken down in reverse; whatever draws is handed these objects (or the
// renderer in use) by its owner.
#include "3dlib/CursorDraw.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/RendererHooks.h"
#include "3dlib/RenderSystem.h"
#include "3dlib/TextureCache.h"
#include "3dlib/text/FontCache.h"
#include "resource/ModelTexture.h"

class CRenderer;
class CResMgr;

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

  // What the renderers ask of the subsystems above (the owner fills the answers).
  RendererQueries queries;
  // What the modes' screenshots take from the client state, and their counter.
  ScreenshotSources screenshots;
  // The fonts of the text drawn on the screen and into the windows.
  FontCache fonts;
  DisplaySettings display;
  RenderSystem system{display};
  TextureCache textures;
  // Made on the thread that makes the objects: the main thread.
  ModelTextureStore modelTextures;
};
