/*
 * Lends a newly created renderer pointers to the members of this struct, which must outlive it,
 * and has the render system destroy it.
 */
#include "3dlib/RenderObjects.h"

#include "3dlib/Renderer.h"

CRenderer* RenderObjects::MakeRenderer() {
  CRenderer* renderer = system.CreateRenderer();
  if (renderer) {
    renderer->SetTextures(&textures);
    renderer->SetClientInfo(clientInfo);
    renderer->SetUploads(&uploads);
    renderer->SetQueries(&queries);
    renderer->SetFrameEnd(&frameEnd);
  }
  return renderer;
}

void RenderObjects::DestroyRenderer() {
  if (CRenderer* renderer = system.Renderer()) system.DestroyObject(renderer);
}
