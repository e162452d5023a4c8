#pragma once
// Sprite files (".spr"): numbered images, most of them 8-bit palette-indexed
// and kept run-length coded, some 32-bit with their own alpha and kept in
// textures. Palette files (".pal"): 256 colours used to recolour indexed
// sprites.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "resource/Res.h"
#include "resource/TextureSink.h"

// Converts 'count' palette entries of 4 bytes (red, green, blue, reserved) into
// 16-bit colours in 32-bit slots: bit 15 set, then 5 bits each of red, green
// and blue; the magenta of transparent pixels (red and blue 254 or more, green
// 3 or less) becomes 0x0421 with bit 15 clear.
void ConvertPalette16(uint32_t* out, const uint8_t* entries, size_t count);

// Run-length coding of indexed pixels: a byte other than 0 is one pixel of that
// index; a 0 is followed by a count N of pixels of index 0 (a count of 0 stands
// for one pixel). Runs may cross rows. The coder writes runs of at most 255
// and never the count 0.
void EncodeSprRle(const uint8_t* pixels, size_t count, std::vector<uint8_t>& out);
// Decodes at most 'count' pixels into 'out' (pixels the data does not cover
// become 0); returns the number of pixels the data gave, capped at 'count'.
size_t DecodeSprRle(const uint8_t* coded, size_t codedSize, uint8_t* out, size_t count);

struct SprImage {
  int16_t width = 0;   // stored width (halved when halvedWidth is 1)
  int16_t height = 0;  // stored height (halved when halvedHeight is 1)
  uint16_t halvedWidth = 0;
  uint16_t halvedHeight = 0;
  // RGBA images: the texture holding the pixels; null for indexed images.
  std::unique_ptr<ResTexture> texture;
  // RGBA images: the texture's pixels (width x height ARGB, top row first),
  // kept for the windows that paint the image into a bitmap surface.
  std::vector<uint32_t> rgbaPixels;
  // Indexed images: width x height indices, run-length coded. Always codes
  // exactly width x height pixels with no run past the end.
  std::vector<uint8_t> codedPixels;

  // Decodes the indices of an indexed image into width x height bytes.
  std::vector<uint8_t> DecodeIndices() const;
};

class CPaletteRes : public CRes {
 public:
  std::unique_ptr<CRes> Clone() const override { return std::make_unique<CPaletteRes>(); }
  bool Load(const char* fullName) override;
  bool LoadFromMemory(const uint8_t* data, size_t size);

  // The file as read: 256 entries of red, green, blue, reserved.
  const std::array<uint8_t, 1024>& GetRawColours() const { return rawColours_; }
  // The entries as 16-bit colours (ConvertPalette16).
  const uint32_t* GetColours() const { return colours_.data(); }

 private:
  std::array<uint8_t, 1024> rawColours_{};
  std::array<uint32_t, 256> colours_{};
};

class CSprRes : public CRes {
 public:
  enum ImageType { kIndexed = 0, kRgba = 1 };

  ~CSprRes() override;
  std::unique_ptr<CRes> Clone() const override { return std::make_unique<CSprRes>(); }
  bool Load(const char* fullName) override;
  void Reset() override;
  // Reads a sprite file image, its images reduced as asked; 'name' is used
  // in error boxes only. Load asks its manager for the reduction.
  bool LoadFromMemory(const char* name, const uint8_t* data, size_t size, SpriteReduction reduction = {});

  // Image 'index' of list 'type' (0 indexed, 1 RGBA), or null.
  const SprImage* GetImage(int type, int index) const;
  int GetImageCount(int type) const;
  const std::vector<std::unique_ptr<SprImage>>& GetImages(int type) const { return images_[type & 1]; }
  // The palette as 16-bit colours; all 0 when the file has none.
  const uint32_t* GetPalette() const { return palette_.data(); }
  // The palette as read (red, green, blue, reserved), all 0 when none.
  const std::array<uint8_t, 1024>& GetRawPalette() const { return rawPalette_; }
  int GetIndexedCount() const { return indexedCount_; }
  uint16_t GetVersion() const { return version_; }

 private:
  std::array<uint32_t, 256> palette_{};
  std::array<uint8_t, 1024> rawPalette_{};
  std::vector<std::unique_ptr<SprImage>> images_[2];
  int indexedCount_ = 0;
  uint16_t version_ = 0;
};
