/*
 * Converts between 0x00RRGGBB words and the packed RGB bytes of libpng's simplified interface, and
 * compares two pictures in the word form. Failures come back as values, not exceptions: false, an
 * empty optional or -1.
 */
#include "PngImage.h"

#include <png.h>

#include <cstdlib>

namespace pngimage {

bool WritePng(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != size_t(image.width) * size_t(image.height))
    return false;
  png_image writer{};
  writer.version = PNG_IMAGE_VERSION;
  writer.width = png_uint_32(image.width);
  writer.height = png_uint_32(image.height);
  writer.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(image.pixels.size() * 3);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const uint32_t p = image.pixels[i];
    // 0x00123456 becomes the bytes 0x12, 0x34, 0x56.
    rgb[i * 3] = uint8_t(p >> 16);
    rgb[i * 3 + 1] = uint8_t(p >> 8);
    rgb[i * 3 + 2] = uint8_t(p);
  }
  // A row stride of 0 tells libpng that the rows are packed without padding, top row first.
  return png_image_write_to_file(&writer, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

std::optional<Image> ReadPng(const std::string& path) {
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&reader, path.c_str())) return std::nullopt;
  // The format is set after the header is read and before the buffer is sized, because
  // PNG_IMAGE_SIZE depends on it: 2 x 2 pixels take 12 bytes.
  reader.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(reader));
  if (!png_image_finish_read(&reader, nullptr, buffer.data(), 0, nullptr)) {
    png_image_free(&reader);
    return std::nullopt;
  }
  Image image;
  image.width = int(reader.width);
  image.height = int(reader.height);
  image.pixels.resize(size_t(image.width) * size_t(image.height));
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = uint32_t(buffer[i * 3]) << 16 | uint32_t(buffer[i * 3 + 1]) << 8 | buffer[i * 3 + 2];
  return image;
}

int CountDifferentPixels(const Image& a, const Image& b, int channelTolerance) {
  if (a.width != b.width || a.height != b.height) return -1;
  int count = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift = 0; shift <= 16; shift += 8) {
      const int d = int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF);
      // The limit itself still passes: with a tolerance of 2, a difference of 2 is ignored and 3
      // counts.
      if (std::abs(d) > channelTolerance) {
        ++count;
        // Leaves the channel loop, so a pixel differing in several channels counts once.
        break;
      }
    }
  return count;
}

}  // namespace pngimage
