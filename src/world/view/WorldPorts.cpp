/*
 * Serves the world's renderer port by passing each request to the shared render objects, their
 * texture cache or the resource textures' lookup; it keeps no state beyond that reference.
 */
#include "world/view/WorldPorts.h"

#include "3dlib/Renderer.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/Surface.h"
#include "3dlib/RenderObjects.h"
#include "resource/ModelTexture.h"

CRenderer* RenderLayerWorldRenderer::Renderer() { return objects_.Renderer(); }

CTexture* RenderLayerWorldRenderer::GetTexture(const char* name) {
  return objects_.textures.GetTexture(name, false, false, true, false);
}

CTexture* RenderLayerWorldRenderer::CreateTexture(int width, int height, const uint32_t* pixels) {
  // Checked before the casts, since a negative size would turn into a huge unsigned one.
  if (width <= 0 || height <= 0 || !pixels) return nullptr;
  return objects_.textures.CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), pixels,
                                         kTexKind8888, false, false, true, false);
}

// Meant for textures from CreateTexture, which the caller owns; null is harmless.
void RenderLayerWorldRenderer::DeleteTexture(CTexture* texture) { delete texture; }

CTexture* RenderLayerWorldRenderer::ModelTextureOf(ModelTexture* texture) {
  return texture ? TextureOfResTexture(texture->GetTexture()) : nullptr;
}

void RenderLayerWorldRenderer::PurgeTextures() { objects_.textures.Purge(); }
