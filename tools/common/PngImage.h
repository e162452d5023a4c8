#pragma once
// Pictures for goldens and tools: 32-bit 0x00RRGGBB pixels, rows top to
// bottom, written and read as 8-bit RGB PNG files (the alpha byte is not
// stored).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pngimage {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// False when the picture is empty, its pixels do not fill it, or the file
// cannot be written.
bool WritePng(const std::string& path, const Image& image);
std::optional<Image> ReadPng(const std::string& path);

// The number of pixels whose red, green or blue differ by more than
// 'channelTolerance'; -1 when the sizes differ.
int CountDifferentPixels(const Image& a, const Image& b, int channelTolerance);

}  // namespace pngimage
