#pragma once
// Textures that resource loaders create (the RGBA images of sprite files) go
// through this interface, so that nothing here talks to the rendering layer or
// to GL. The rendering layer installs a sink that makes real textures (and
// queues uploads made off the main thread); until it does, and in tests and
// tools, a MemoryTextureSink keeps the pixels in memory.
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
};

// The sink in force (a process-wide MemoryTextureSink until one is installed).
TextureSink& GetTextureSink();
// Installs a sink (null restores the default); returns the previous one.
TextureSink* SetTextureSink(TextureSink* sink);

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

// Makes MemoryTextures and counts them; tests install one to see what a
// loader created.
class MemoryTextureSink : public TextureSink {
 public:
  std::unique_ptr<ResTexture> CreateTexture(int width, int height, int kind, const uint32_t* pixels) override;
  size_t GetCreatedCount() const;

 private:
  mutable std::mutex mutex_;
  size_t created_ = 0;
};

// Installs a sink for the lifetime of the scope.
class ScopedTextureSink {
 public:
  explicit ScopedTextureSink(TextureSink* sink) : previous_(SetTextureSink(sink)) {}
  ~ScopedTextureSink() { SetTextureSink(previous_); }
  ScopedTextureSink(const ScopedTextureSink&) = delete;
  ScopedTextureSink& operator=(const ScopedTextureSink&) = delete;

 private:
  TextureSink* previous_;
};
