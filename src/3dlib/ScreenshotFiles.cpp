#include "3dlib/ScreenshotFiles.h"

#include <turbojpeg.h>

#include <cstring>

#include "platform/FileSystem.h"

namespace {

void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(int32_t width, int32_t height, const uint8_t* bgrRows) {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0 || !bgrRows) return out;
  uint64_t total = Bmp24FileSize(width, height);
  if (total > 0xFFFFFFFFu) return out;
  size_t rowBytes = static_cast<size_t>(width) * 3;
  size_t rowSize = (rowBytes + 3) / 4 * 4;
  out.assign(static_cast<size_t>(total), 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<uint32_t>(total));
  Put32(out, 10, 54);
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<uint32_t>(width));
  Put32(out, 22, static_cast<uint32_t>(height));
  Put16(out, 26, 1);
  Put16(out, 28, 24);
  // Compression, image size, resolutions and colour counts stay 0.
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* src = bgrRows + static_cast<size_t>(height - 1 - y) * rowBytes;
    std::memcpy(out.data() + 54 + static_cast<size_t>(y) * rowSize, src, rowBytes);
  }
  return out;
}

std::vector<uint8_t> EncodeJpeg(int32_t width, int32_t height, const uint8_t* bgrRows, int quality) {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0 || !bgrRows) return out;
  tjhandle tj = tjInitCompress();
  if (!tj) return out;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (tjCompress2(tj, bgrRows, width, width * 3, height, TJPF_BGR, &buffer, &size, TJSAMP_420, quality, 0) == 0 &&
      buffer && size > 0) {
    out.assign(buffer, buffer + size);
  }
  if (buffer) tjFree(buffer);
  tjDestroy(tj);
  return out;
}

bool WriteScreenshotFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return false;
  return platform::WriteFileAtomic(path, bytes.data(), bytes.size());
}
