#pragma once
// Textures that resource loaders create (the RGBA images of sprite files) go
// through this interface, so that nothing here talks to the rendering layer or
// to GL. The resource manager hands loaders its sink: the rendering layer's,
// which makes real textures (and queues uploads made off the main thread),
// while one is connected; otherwise, and in tests and tools, a
// MemoryTextureSink that keeps the pixels in memory.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// A texture owned by a resource; destroying it releases the texture.
class ResTexture {
 public:
  virtual ~ResTexture() = default;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  // Format kind: 0 A1R5G5B5, 1 A4R4G4B4, 2 R5G6B5 with colour key, 4 A8R8G8B8.
  virtual int GetKind() const = 0;
};

class TextureSink {
 public:
  virtual ~TextureSink() = default;
  // A texture of width x height of that format kind, filled from 'pixels'
  // (width x height 32-bit ARGB values, top row first). Null on failure.
  virtual std::unique_ptr<ResTexture> CreateTexture(int width, int height, int kind, const uint32_t* pixels) = 0;
  // A 3D model's texture of an image of width x height: made smaller by the
  // user's texture reduction and given its lower levels, as the textures of
  // image files are. Null on failure.
  virtual std::unique_ptr<ResTexture> CreateModelTexture(int width, int height, int kind,
                                                         const uint32_t* pixels) = 0;
  // Makes a model texture again from its image (width x height pixels) at the
  // reduction of the moment; the texture object stays the same.
  virtual void RemakeModelTexture(ResTexture& texture, int width, int height, const uint32_t* pixels) = 0;
};

// A texture that only keeps its pixels.
class MemoryTexture : public ResTexture {
 public:
  MemoryTexture(int width, int height, int kind, const uint32_t* pixels);
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  int GetKind() const override { return kind_; }
  const std::vector<uint32_t>& GetPixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  int kind_;
  std::vector<uint32_t> pixels_;
};

// Makes MemoryTextures and counts them; tests hand one to their resource
// manager to see what a loader created.
class MemoryTextureSink : public TextureSink {
 public:
  std::unique_ptr<ResTexture> CreateTexture(int width, int height, int kind, const uint32_t* pixels) override;
  // Memory keeps a model texture's image whole (there is no reduction to
  // follow); made again, it keeps the image's pixels of the moment.
  std::unique_ptr<ResTexture> CreateModelTexture(int width, int height, int kind, const uint32_t* pixels) override {
    return CreateTexture(width, height, kind, pixels);
  }
  void RemakeModelTexture(ResTexture& texture, int width, int height, const uint32_t* pixels) override;
  size_t GetCreatedCount() const;

 private:
  mutable std::mutex mutex_;
  size_t created_ = 0;
};
