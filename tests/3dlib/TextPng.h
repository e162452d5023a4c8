#pragma once
// Golden images of drawn text: 8-bit RGB PNG files written and read with
// libpng. Pixels are 32-bit ARGB; the alpha byte is not stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace texttest {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom
};

bool WritePng(const std::string& path, const Image& image);
std::optional<Image> ReadPng(const std::string& path);

// The number of pixels whose red, green or blue differ by more than
// 'channelTolerance'; -1 when the sizes differ.
int CountDifferentPixels(const Image& a, const Image& b, int channelTolerance);

}  // namespace texttest
