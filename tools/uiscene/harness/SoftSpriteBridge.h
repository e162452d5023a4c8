#pragma once
// The harness's stand-in for the renderer's texture side of window drawing:
// indexed sprite images become 16-bit textures in memory (one per image and
// palette) so that windows draw sprites into their surfaces without a GPU.
#include <map>
#include <memory>
#include <utility>

#include "3dlib/text/DCSurface.h"

namespace uiharness {

class SoftSpriteBridge : public DcRenderBridge {
 public:
  SoftSpriteBridge();
  ~SoftSpriteBridge() override;
  SoftSpriteBridge(const SoftSpriteBridge&) = delete;
  SoftSpriteBridge& operator=(const SoftSpriteBridge&) = delete;

  std::unique_ptr<DcSurface> CreateEmptyTexture(int, int, int) override { return nullptr; }
  std::unique_ptr<DcSurface> CreateTexture(int, int, const uint32_t*, int, bool, bool) override { return nullptr; }
  std::shared_ptr<DcSurface> CreateSurface(int, int) override { return nullptr; }
  DcSurface* GetImageTexture(const ResTexture*) override { return nullptr; }
  DcSurface* GetAtlasImage(const SprImage& image, const uint32_t* palette, float* u, float* v) override;

 private:
  std::map<std::pair<const SprImage*, const uint32_t*>, std::unique_ptr<DcSurface>> images_;
};

}  // namespace uiharness
