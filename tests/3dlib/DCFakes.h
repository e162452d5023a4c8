/*
 * Stands in for the render system so that drawing code can run without a graphics device and be
 * checked afterwards. Code under test asks FakeBridge for textures and surfaces and gets
 * FakeSurface objects, while the bridge keeps a pointer to each for the test to inspect. Copies,
 * fills and draws are only logged and leave the texel memory alone. Texels for reading go the
 * other way: a test writes them with SetTexel16, and the code under test sees them through Lock.
 */
#pragma once
// Fake render-system surfaces and textures for the drawing-context tests: they
// keep their texels in memory and record what was copied into and drawn from
// them.
#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/text/DC.h"
#include "fakes/3dlib/text/DCSurfaceFakes.h"

namespace dctest {

struct CopyCall {
  // The pitch is logged as passed, so 0 stays 0 here even though the rows were gathered at the
  // width.
  int x, y, width, height, pitch;
  bool keyed;
  std::vector<uint32_t> pixels;  // width x height, gathered with the pitch
};

struct DrawCall {
  int x, y, width, height;
  intptr_t argument;
};

class FakeSurface : public FakeDcSurface {
 public:
  FakeSurface(int width, int height, int kind) : width_(width), height_(height), kind_(kind) {
    int bytes = (kind == kDcKind8888) ? 4 : 2;
    texels_.assign(size_t(width) * height * bytes, 0);
  }
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  int GetKind() const override { return kind_; }
  bool Create(int width, int height) override {
    ++creates;
    width_ = width;
    height_ = height;
    return true;
  }
  // Counts failed attempts too, and resets the caller's lock before failing so no stale pointer or
  // size survives in it.
  bool Lock(DcLock& lock) override {
    ++locks;
    lock = DcLock{};
    if (failLock) return false;
    lock.ok = true;
    lock.bits = texels_.data();
    // Bytes per row, unlike the pitch of CopyFromMemory, which counts pixels: a 3-wide 16-bit
    // surface gives 6.
    lock.pitch = width_ * ((kind_ == kDcKind8888) ? 4 : 2);
    lock.width = width_;
    lock.height = height_;
    return true;
  }
  void Unlock() override { ++unlocks; }
  bool GetDC(DcCanvas*& canvas) override {
    canvas = &canvas_;
    return true;
  }
  void ReleaseDC(DcCanvas*) override { ++releases; }
  void CopyFromMemory(int x, int y, int width, int height, const uint32_t* pixels, bool keyed, int pitch) override {
    CopyCall call{x, y, width, height, pitch, keyed, {}};
    // Pitch 0 means tightly packed rows. With width 88 and pitch 600, row 1 starts at pixel 600,
    // not 88.
    int step = pitch ? pitch : width;
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) call.pixels.push_back(pixels[size_t(r) * step + c]);
    copies.push_back(std::move(call));
  }
  void ColorFill(const DcRect* rect, uint32_t colour) override {
    // A null rectangle is logged as four times -1, keeping fills and fillColours the same length.
    fills.push_back(rect ? *rect : DcRect{-1, -1, -1, -1});
    fillColours.push_back(colour);
  }
  void DrawImage(int x, int y, int width, int height, intptr_t argument) override {
    draws.push_back({x, y, width, height, argument});
  }

  void SetTexel16(int x, int y, uint16_t value) {
    // Two bytes per texel, so this suits the 16-bit kinds only; x and y must lie inside the
    // surface.
    std::memcpy(texels_.data() + (size_t(y) * width_ + x) * 2, &value, 2);
  }

  std::vector<CopyCall> copies;
  std::vector<DrawCall> draws;
  std::vector<DcRect> fills;
  std::vector<uint32_t> fillColours;
  int locks = 0, unlocks = 0, creates = 0, releases = 0;
  bool failLock = false;

 private:
  int width_, height_, kind_;
  std::vector<uint8_t> texels_;
  DcCanvas canvas_;
};

class FakeBridge : public DcRenderBridge {
 public:
  std::unique_ptr<DcSurface> CreateEmptyTexture(int width, int height, int kind) override {
    auto texture = std::make_unique<FakeSurface>(width, height, kind);
    made.push_back(texture.get());
    return texture;
  }
  std::unique_ptr<DcSurface> CreateTexture(int width, int height, const uint32_t* pixels, int kind, bool keyed,
                                           bool keepSize) override {
    auto texture = std::make_unique<FakeSurface>(width, height, kind);
    // Logs the initial pixels as the first copy, so a later refill of the same texture is the
    // second.
    texture->CopyFromMemory(0, 0, width, height, pixels, keyed, 0);
    lastKeepSize = keepSize;
    made.push_back(texture.get());
    return texture;
  }
  std::shared_ptr<DcSurface> CreateSurface(int width, int height) override {
    auto surface = std::make_shared<FakeSurface>(width, height, kDcKind8888);
    lastSurface = surface;
    return surface;
  }
  DcSurface* GetImageTexture(const ResTexture* texture) override {
    lastImageTexture = texture;
    return imageTexture;
  }
  DcSurface* GetAtlasImage(const SprImage& image, const uint32_t* palette, float* u, float* v) override {
    lastAtlasImage = &image;
    lastAtlasPalette = palette;
    *u = atlasU;
    *v = atlasV;
    return atlasTexture;
  }

  // These pointers are valid only while the receivers keep their textures alive.
  std::vector<FakeSurface*> made;  // owned by whoever got them
  // Shared with the receiver, so the surface can still be inspected after the receiver lets go.
  std::shared_ptr<FakeSurface> lastSurface;
  bool lastKeepSize = false;
  DcSurface* imageTexture = nullptr;
  const ResTexture* lastImageTexture = nullptr;
  DcSurface* atlasTexture = nullptr;
  const SprImage* lastAtlasImage = nullptr;
  const uint32_t* lastAtlasPalette = nullptr;
  float atlasU = 0.0f, atlasV = 0.0f;
};

}  // namespace dctest
