/*
 * Decodes indexed sprite images into 16-bit surfaces and hands out pointers to them. GetAtlasImage
 * builds each surface on first request and keeps it in images_, so the pointers last as long as
 * the bridge. Callers read the texels through Lock.
 */
#include "harness/SoftSpriteBridge.h"

#include <vector>

#include "3dlib/text/DC.h"
#include "resource/SprRes.h"
#include "fakes/3dlib/text/DCSurfaceFakes.h"

namespace uiharness {
namespace {

// A 1555 texture of one sprite image.
class ImageSurface : public FakeDcSurface {
 public:
  ImageSurface(int width, int height) : width_(width), height_(height), texels_(size_t(width) * height) {}
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  int GetKind() const override { return kDcKind1555; }
  bool Lock(DcLock& lock) override {
    lock.ok = true;
    lock.bits = reinterpret_cast<uint8_t*>(texels_.data());
    // In bytes, two per texel.
    lock.pitch = width_ * 2;
    lock.width = width_;
    lock.height = height_;
    return true;
  }
  void CopyFromMemory(int, int, int, int, const uint32_t*, bool, int) override {}
  std::vector<uint16_t>& Texels() { return texels_; }

 private:
  int width_, height_;
  std::vector<uint16_t> texels_;
};

}  // namespace

SoftSpriteBridge::SoftSpriteBridge() = default;

SoftSpriteBridge::~SoftSpriteBridge() = default;

DcSurface* SoftSpriteBridge::GetAtlasImage(const SprImage& image, const uint32_t* palette, float* u, float* v) {
  *u = *v = 0.0f;
  if (!palette || image.width <= 0 || image.height <= 0) return nullptr;
  // Keyed by address, so an image or palette altered in place still yields the surface decoded
  // first.
  auto& slot = images_[{&image, palette}];
  if (!slot) {
    auto surface = std::make_unique<ImageSurface>(image.width, image.height);
    const std::vector<uint8_t> indices = image.DecodeIndices();
    // Index 0 becomes a clear texel; others get the top bit set as opaque, so 0x7C00 is stored as
    // 0xFC00.
    for (size_t i = 0; i < indices.size() && i < surface->Texels().size(); ++i)
      surface->Texels()[i] = indices[i] == 0 ? 0 : uint16_t(palette[indices[i]] | 0x8000u);
    slot = std::move(surface);
  }
  return slot.get();
}

}  // namespace uiharness
