/*
 * Copies the pixels it is given, so the caller's buffer is not needed after the call. Creations
 * are counted under a lock; remaking a texture replaces its content in place and leaves the count
 * alone.
 */
#include "resource/TextureSink.h"

MemoryTexture::MemoryTexture(int width, int height, int kind, const uint32_t* pixels)
    : width_(width), height_(height), kind_(kind) {
  // A negative side counts as 0 before the cast, which would otherwise make it huge: -1 by 4 gives
  // no pixels.
  size_t count = size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0);
  if (pixels) pixels_.assign(pixels, pixels + count);
  else pixels_.assign(count, 0);
}

std::unique_ptr<ResTexture> MemoryTextureSink::CreateTexture(int width, int height, int kind,
                                                             const uint32_t* pixels) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    ++created_;
  }
  return std::make_unique<MemoryTexture>(width, height, kind, pixels);
}

void MemoryTextureSink::RemakeModelTexture(ResTexture& texture, int width, int height, const uint32_t* pixels) {
  // A texture of another class stays as it is.
  if (auto* memory = dynamic_cast<MemoryTexture*>(&texture))
    *memory = MemoryTexture(width, height, memory->GetKind(), pixels);
}

size_t MemoryTextureSink::GetCreatedCount() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return created_;
}
