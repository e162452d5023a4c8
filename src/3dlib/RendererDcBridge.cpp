/*
 * Wraps the render system's surfaces and textures as the drawing surfaces that text and picture
 * code writes to, and hands them out through a bridge. An adapter either deletes its surface,
 * shares it or merely points at it, and the way it was constructed decides which. Textures made on
 * request belong to the caller through their adapter, while cached and atlas textures are lent
 * through adapters the bridge keeps. Drawing goes through a canvas aimed at the surface's pixels
 * between GetDC and ReleaseDC, and one adapter has at most one canvas out at a time.
 */
#include "3dlib/RendererDcBridge.h"

#include "3dlib/text/DCCanvas.h"
#include "3dlib/RenderObjects.h"
#include "3dlib/Renderer.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/Surface.h"
#include "3dlib/TextureAtlas.h"
#include "3dlib/TextureCache.h"
#include "resource/SprRes.h"

SurfaceDcAdapter::SurfaceDcAdapter(CSurface* surface, bool owned) : surface_(surface), owned_(owned) {}

// The raw pointer is taken from the parameter before the move empties it; this relies on surface_
// being declared ahead of shared_ in the class.
SurfaceDcAdapter::SurfaceDcAdapter(std::shared_ptr<CSurface> shared)
    : surface_(shared.get()), owned_(false), shared_(std::move(shared)) {}

SurfaceDcAdapter::~SurfaceDcAdapter() {
  // A canvas still out is given back while the surface exists, so this has to come before the
  // delete. A shared surface is let go only after this body, when the members are destroyed.
  if (dcOut_ && surface_) surface_->ReleaseDC(view_);
  if (owned_) delete surface_;
}

int SurfaceDcAdapter::GetWidth() const { return surface_ ? static_cast<int>(surface_->GetWidth()) : 0; }
int SurfaceDcAdapter::GetHeight() const { return surface_ ? static_cast<int>(surface_->GetHeight()) : 0; }

int SurfaceDcAdapter::GetKind() const {
  // A surface that is not a texture, or none at all, fails the cast and reports the 32-bit kind.
  auto* texture = dynamic_cast<CTexture*>(surface_);
  return texture ? texture->kind : kDcKind8888;
}

bool SurfaceDcAdapter::Create(int width, int height) {
  // The sizes are tested while still signed: -1 would turn into 4294967295 in the cast.
  return surface_ && width > 0 && height > 0 &&
         surface_->Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
}

bool SurfaceDcAdapter::Lock(DcLock& lock) {
  // Cleared first, so a failed lock leaves no bits or pitch of an earlier one behind.
  lock = DcLock{};
  if (!surface_) return false;
  SurfaceLock s = surface_->Lock();
  if (!s.locked) return false;
  lock.ok = true;
  lock.bits = s.bits;
  lock.pitch = s.pitch;
  lock.width = s.width;
  lock.height = s.height;
  return true;
}

void SurfaceDcAdapter::Unlock() {
  if (surface_) surface_->Unlock();
}

bool SurfaceDcAdapter::GetDC(DcCanvas*& canvas) {
  canvas = nullptr;
  if (!surface_ || dcOut_) return false;
  PixelView view;
  if (!surface_->GetDC(&view)) return false;
  // The canvas addresses whole 32-bit pixels, so the byte pitch must divide by 4: 1024 bytes
  // become 256 pixels a row, 1026 are refused. The surface's DC is already out here and has to go
  // back on refusal.
  if (view.bitsPerPixel != 32 || !view.bits || view.pitch % 4 != 0) {
    surface_->ReleaseDC(view);
    return false;
  }
  // Made on first use and kept, so later calls hand out the same canvas.
  if (!canvas_) canvas_ = std::make_unique<DcCanvas>();
  canvas_->SetTarget(reinterpret_cast<uint32_t*>(view.bits), view.width, view.height, view.pitch / 4);
  view_ = view;
  dcOut_ = true;
  canvas = canvas_.get();
  return true;
}

void SurfaceDcAdapter::ReleaseDC(DcCanvas* canvas) {
  // Only the canvas that is out is accepted; null, a foreign canvas or a second release does
  // nothing.
  if (!dcOut_ || canvas != canvas_.get()) return;
  // The canvas outlives the release, so it is detached before the pixels it points at are given
  // back.
  canvas_->SetTarget(nullptr, 0, 0, 0);
  dcOut_ = false;
  surface_->ReleaseDC(view_);
}

void SurfaceDcAdapter::CopyFromMemory(int x, int y, int width, int height, const uint32_t* pixels, bool keyed,
                                      int pitch) {
  if (surface_) surface_->CopyFromMemory(x, y, width, height, pixels, keyed, pitch);
}

void SurfaceDcAdapter::ColorFill(const DcRect* rect, uint32_t colour) {
  if (!surface_) return;
  if (rect) {
    DevRect r{rect->left, rect->top, rect->right, rect->bottom};
    surface_->ColorFill(&r, colour);
  } else {
    surface_->ColorFill(nullptr, colour);
  }
}

void SurfaceDcAdapter::DrawImage(int x, int y, int width, int height, intptr_t argument) {
  if (surface_) surface_->DrawImage(x, y, width, height, static_cast<uint32_t>(argument));
}

// ------------------------------------------------------------------ bridge

RendererDcBridge::RendererDcBridge(RenderObjects& objects) : objects_(objects) {}
RendererDcBridge::~RendererDcBridge() = default;

std::unique_ptr<DcSurface> RendererDcBridge::CreateEmptyTexture(int width, int height, int kind) {
  if (width <= 0 || height <= 0) return nullptr;
  CTexture* texture =
      objects_.textures.CreateEmptyTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), kind);
  if (!texture) return nullptr;
  return std::make_unique<SurfaceDcAdapter>(texture, true);
}

std::unique_ptr<DcSurface> RendererDcBridge::CreateTexture(int width, int height, const uint32_t* pixels, int kind,
                                                           bool keyed, bool keepSize) {
  if (width <= 0 || height <= 0) return nullptr;
  CTexture* texture = objects_.textures.CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                                      pixels, kind, keyed, keepSize, false, false);
  if (!texture) return nullptr;
  return std::make_unique<SurfaceDcAdapter>(texture, true);
}

std::shared_ptr<DcSurface> RendererDcBridge::CreateSurface(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  CSurface* surface = objects_.system.CreateSurface(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  if (!surface) return nullptr;
  return std::make_shared<SurfaceDcAdapter>(surface, true);
}

DcSurface* RendererDcBridge::Borrow(CTexture* texture) {
  if (!texture) return nullptr;
  // One adapter per texture, so repeated requests return the same pointer. The bridge owns the
  // adapter and callers must not delete it.
  auto& slot = borrowed_[texture];
  if (!slot) slot = std::make_unique<SurfaceDcAdapter>(texture, false);
  return slot.get();
}

DcSurface* RendererDcBridge::GetImageTexture(const ResTexture* texture) { return Borrow(TextureOfResTexture(texture)); }

DcSurface* RendererDcBridge::GetAtlasImage(const SprImage& image, const uint32_t* palette, float* u, float* v) {
  CRenderer* renderer = objects_.Renderer();
  if (!renderer) return nullptr;
  AtlasCell cell;
  CTexture* texture = renderer->Atlas().Find(&image, palette, &cell);
  // Either call fills in the cell. If both fail, u and v are left untouched.
  if (!texture) texture = renderer->Atlas().Insert(&image, palette, &cell);
  if (!texture) return nullptr;
  // The cell's place in 256ths, so that 256 x u is its left column on any sheet.
  if (u) *u = static_cast<float>(cell.x) / 256.0f;
  // A cell at row 96 gives 0.375.
  if (v) *v = static_cast<float>(cell.y) / 256.0f;
  return Borrow(texture);
}
