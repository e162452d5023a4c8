#pragma once
// The overlays' canvas over the process's renderer and texture cache: images
// by file name, flat quads and triangles on the 2D list, sprite-font glyphs
// from the resource manager the texture cache reads through.
#include "mode/game/overlay/PlayOverlaysPorts.h"

struct RenderObjects;

class RendererOverlayCanvas : public OverlayCanvas {
 public:
  // Draws on the objects' renderer in use with their texture cache and art.
  explicit RendererOverlayCanvas(RenderObjects& objects) : objects_(objects) {}
  void Image(const std::string& name, int32_t left, int32_t top, int32_t right, int32_t bottom, int angle,
             uint32_t argb, float depth, float u0, float v0, float u1, float v1) override;
  void Flat(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t argb, float depth) override;
  void Triangle(float x, float y, float s, uint32_t argb) override;
  void Glyph(const std::string& font, int action, int motion, float x, float y, float zoom, uint32_t argb) override;
  int MotionCount(const std::string& font, int action) override;
  int FirstImageHeight(const std::string& font) override;
  void FullSizeImages(bool on) override { fullSize_ = on; }

 private:
  template <class T>
  const T* FontPart(const std::string& font, const char* extension) const;

  RenderObjects& objects_;
  bool fullSize_ = false;
};
