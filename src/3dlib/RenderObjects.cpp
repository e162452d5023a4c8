#include "3dlib/RenderObjects.h"

#include "3dlib/Renderer.h"

CRenderer* RenderObjects::MakeRenderer() {
  CRenderer* renderer = system.CreateRenderer();
  if (renderer) {
    renderer->SetTextures(&textures);
    renderer->SetUploads(&uploads);
    renderer->SetQueries(&queries);
  }
  return renderer;
}

void RenderObjects::DestroyRenderer() {
  if (CRenderer* renderer = system.Renderer()) system.DestroyObject(renderer);
}
