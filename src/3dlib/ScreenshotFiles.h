#pragma once
// The picture files of the screenshots: a 24-bit BMP (54-byte header, rows
// from the bottom one up, each padded to a multiple of 4 bytes) and a
// baseline JPEG (libjpeg-turbo), both from 24-bit rows of blue, green and red
// bytes given top row first.
#include <cstdint>
#include <string>
#include <vector>

// The BMP file of a picture; empty for sizes of 0 or below.
std::vector<uint8_t> EncodeBmp24(int32_t width, int32_t height, const uint8_t* bgrRows);
// The JPEG file of a picture at the given quality; empty when the encoder fails.
std::vector<uint8_t> EncodeJpeg(int32_t width, int32_t height, const uint8_t* bgrRows, int quality = 75);
// Writes a whole file (a game-style path: '\' separators, case-insensitive
// folders); false when it cannot be written.
bool WriteScreenshotFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The size in bytes of a 24-bit BMP of width x height.
constexpr uint64_t Bmp24FileSize(int32_t width, int32_t height) {
  return 54 + (static_cast<uint64_t>(width) * 3 + 3) / 4 * 4 * static_cast<uint64_t>(height);
}
