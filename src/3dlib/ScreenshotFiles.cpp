/*
 * Encodes pixel rows into a complete BMP or JPEG in memory, then writes the bytes in one call. An
 * empty vector stands for failure throughout, and the writer turns it into false.
 */
#include "3dlib/ScreenshotFiles.h"

#include <turbojpeg.h>

#include <cstring>

#include "platform/ByteWriter.h"
#include "platform/FileSystem.h"

std::vector<uint8_t> EncodeBmp24(int32_t width, int32_t height, const uint8_t* bgrRows) {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0 || !bgrRows) return out;
  uint64_t total = Bmp24FileSize(width, height);
  // The header's size field has only 32 bits.
  if (total > 0xFFFFFFFFu) return out;
  size_t rowBytes = static_cast<size_t>(width) * 3;
  // Rounds up to a multiple of 4: a width of 5 has 15 bytes of pixels, a row of 16 and one byte of
  // padding.
  size_t rowSize = (rowBytes + 3) / 4 * 4;
  out.reserve(static_cast<size_t>(total));
  platform::ByteWriter w(out);
  w.U8('B');
  w.U8('M');
  w.U32(static_cast<uint32_t>(total));
  w.U32(0);  // reserved
  w.U32(54);
  w.U32(40);
  w.I32(width);
  w.I32(height);
  w.U16(1);
  w.U16(24);
  w.Fill(24);  // compression, image size, resolutions and colour counts stay 0
  for (int32_t y = 0; y < height; ++y) {
    // The last source row goes first, because a positive height in the header means bottom-up
    // rows.
    w.Bytes(bgrRows + static_cast<size_t>(height - 1 - y) * rowBytes, rowBytes);
    w.Fill(rowSize - rowBytes);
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
  // The library allocates the buffer, as it was passed in null, so it has to be freed with tjFree,
  // also after a failed compression.
  if (buffer) tjFree(buffer);
  tjDestroy(tj);
  return out;
}

bool WriteScreenshotFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return false;
  return platform::WriteFileAtomic(path, bytes.data(), bytes.size());
}
