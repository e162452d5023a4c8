#pragma once
// Still images (".bmp", ".tga", ".jpg", ".png"): every decoder produces a width,
// a height and top-down 32-bit pixels 0xAARRGGBB, plus a flag telling whether
// the alpha byte carries real transparency.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/MemoryAdvice.h"
#include "resource/Res.h"

// Pixel storage that a decoder fills completely: growing it leaves the new
// pixels as they are, rather than clearing what is about to be written.
using PixelArray = std::vector<uint32_t, platform::UnwrittenAllocator<uint32_t>>;

class CBitmapRes : public CRes {
 public:
  // The pixel GetPixel answers outside the image.
  static constexpr uint32_t kOutsidePixel = 0x00FF0000;

  std::unique_ptr<CRes> Clone() const override { return std::make_unique<CBitmapRes>(); }
  bool Load(const char* fullName) override;
  void Reset() override;
  // Decodes by the name's extension (".bmp", ".tga", ".jpg", ".png"); exact24
  // asks for an image of exactly 24 x 24 pixels (BMP only).
  virtual bool LoadFromBuffer(const char* name, const uint8_t* data, size_t size, bool exact24);

  bool LoadBmp(const uint8_t* data, size_t size, bool exact24);
  bool LoadTga(const uint8_t* data, size_t size);
  bool LoadJpeg(const uint8_t* data, size_t size);
  bool LoadPng(const uint8_t* data, size_t size, const char* name = nullptr);

  // Reset, then an opaque white image of that size.
  void CreateBlank(int width, int height);

  // The pixel at column x, row y; kOutsidePixel outside the image.
  uint32_t GetPixel(int x, int y) const;
  // Builds the shaded copy once (kind 1: floor 120; 2, 3, 4: red, green or
  // blue 200; others plain grey with the floor 100). False when there are no
  // pixels or the copy exists. The copy is a cache beside the image.
  bool MakeShadedCopy(int kind) const;
  void FreeShadedCopy() const { shaded_.clear(); shaded_.shrink_to_fit(); }

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  bool HasAlpha() const { return alpha_ != 0; }
  // width x height pixels, row 0 at the top; null when empty.
  const uint32_t* GetPixels() const { return pixels_; }
  const uint32_t* GetShadedPixels() const { return shaded_.empty() ? nullptr : shaded_.data(); }

 protected:
  // Makes an owned pixel array of width x height (contents undefined).
  uint32_t* AllocatePixels(int width, int height);
  void FreeOwnedPixels();

  int alpha_ = 0;
  int width_ = 0;
  int height_ = 0;
  // The current pixels: the owned array, or (animated images) a frame's array.
  uint32_t* pixels_ = nullptr;
  PixelArray owned_;
  mutable std::vector<uint32_t> shaded_;

 private:
  bool LoadScrambledBmp(const uint8_t* data, size_t size, bool exact24);
};

// The scrambled bitmap variant ("Pelluvondras"), written for tools and tests.
// kind 0: 24-bit pixels (ARGB input, alpha dropped); kind 1: 8-bit indices with
// a palette of 4-byte entries (blue, green, red, reserved). Returns an empty
// vector when the size cannot be stored.
std::vector<uint8_t> EncodeScrambledBitmap24(int width, int height, const uint32_t* pixels);
std::vector<uint8_t> EncodeScrambledBitmap8(int width, int height, const uint8_t* indices,
                                            const std::vector<uint8_t>& paletteBgrx);
