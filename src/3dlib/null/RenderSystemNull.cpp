/*
 * Hands out the null back end's renderer, surfaces and textures; what its Create methods return
 * belongs to the caller. The shared texture is the exception: the system makes it at the first
 * request and keeps it until Shutdown or destruction. ScopedNullRenderer starts such a system
 * inside render objects of its own and takes it down again.
 */
#include "3dlib/null/RenderSystemNull.h"

#include "3dlib/RenderObjects.h"
#include "3dlib/null/RendererNull.h"
#include "3dlib/null/SurfaceNull.h"

CRenderSystemNull::CRenderSystemNull(int32_t width, int32_t height, NullTexels texels)
    : width_(width), height_(height), texels_(texels) {}

CRenderSystemNull::~CRenderSystemNull() { delete sharedTexture_; }

HResult CRenderSystemNull::Shutdown() {
  delete sharedTexture_;
  // Set to null so that the destructor or a second Shutdown deletes nothing twice, and a later
  // GetSharedTexture makes a new texture.
  sharedTexture_ = nullptr;
  return kOk;
}

CRenderer* CRenderSystemNull::CreateRenderer() {
  auto* renderer = new CRendererNull();
  renderer->SetSize(width_, height_);
  renderer->SetTexels(texels_);
  return renderer;
}

void CRenderSystemNull::DestroyObject(CRenderer* object) { delete object; }
void CRenderSystemNull::DestroyObject(CSurface* object) { delete object; }

CSurface* CRenderSystemNull::CreateSurface(uint32_t width, uint32_t height) { return new CSurfaceNull(width, height); }

CTexture* CRenderSystemNull::CreateTexture(uint32_t width, uint32_t height, int32_t kind, bool, bool) {
  return new CTextureNull(width, height, kind, texels_);
}

CSurface* CRenderSystemNull::CreateWallpaperSurface(uint32_t width, uint32_t height) {
  return new CTextureNull(width, height, kTexKind1555, texels_);
}

CTexture* CRenderSystemNull::GetSharedTexture() {
  if (!sharedTexture_) sharedTexture_ = new CTextureNull();
  return sharedTexture_;
}

ScopedNullRenderer::ScopedNullRenderer(int32_t width, int32_t height) : objects_(std::make_unique<RenderObjects>()) {
  objects_->system.InitNull(width, height);
  // The cast relies on InitNull having run just above: MakeRenderer then goes to the null back
  // end.
  renderer_ = static_cast<CRendererNull*>(objects_->MakeRenderer());
}

ScopedNullRenderer::~ScopedNullRenderer() {
  // The textures are dropped while the renderer and the system still stand; objects_ itself is
  // freed after this body.
  objects_->textures.Clear();
  objects_->DestroyRenderer();
  objects_->system.Shutdown();
}
