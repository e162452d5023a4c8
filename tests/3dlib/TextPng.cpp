/*
 * Stores pictures as 8-bit RGB PNG files, loads them again and counts the pixels in which two
 * pictures differ. A pixel is a 32-bit value with red in bits 16 to 23, green below it and blue
 * lowest. The top byte is neither stored nor compared, so a frame with alpha can match its file,
 * which loads with that byte zero.
 */
#include "TextPng.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>

namespace texttest {

bool WritePng(const std::string& path, const Image& image) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The order of the tests matters: png_jmpbuf needs a valid png. Later libpng errors come back
  // here too, so the cleanup is in one place.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(size_t(image.width) * 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint32_t p = image.pixels[size_t(y) * image.width + x];
      row[size_t(x) * 3] = uint8_t(p >> 16);
      row[size_t(x) * 3 + 1] = uint8_t(p >> 8);
      row[size_t(x) * 3 + 2] = uint8_t(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return true;
}

std::optional<Image> ReadPng(const std::string& path) {
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&reader, path.c_str())) return std::nullopt;
  // The format is set before PNG_IMAGE_SIZE, which computes the buffer size from it: three bytes a
  // pixel.
  reader.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(reader));
  if (!png_image_finish_read(&reader, nullptr, buffer.data(), 0, nullptr)) {
    png_image_free(&reader);
    return std::nullopt;
  }
  Image image;
  image.width = int(reader.width);
  image.height = int(reader.height);
  image.pixels.resize(size_t(image.width) * image.height);
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = uint32_t(buffer[i * 3]) << 16 | uint32_t(buffer[i * 3 + 1]) << 8 | buffer[i * 3 + 2];
  return image;
}

int CountDifferentPixels(const Image& a, const Image& b, int channelTolerance) {
  // -1 marks pictures of different sizes, apart from any real count.
  if (a.width != b.width || a.height != b.height) return -1;
  int count = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift = 0; shift <= 16; shift += 8) {
      int d = int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF);
      // With a tolerance of 12, a difference of 12 passes and 13 counts. The break counts a pixel
      // once, however many channels differ.
      if (std::abs(d) > channelTolerance) {
        ++count;
        break;
      }
    }
  return count;
}

}  // namespace texttest
