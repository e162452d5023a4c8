#include "resource/BitmapRes.h"

#include <png.h>

#include <cstdio>  // before jpeglib.h, which uses FILE
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/MessageBox.h"
#include "resource/ResMgr.h"
#include "resource/ResSupport.h"

using platform::ByteReader;
using platform::ByteWriter;

namespace {

constexpr char kScrambledSignature[12] = {'P', 'e', 'l', 'l', 'u', 'v', 'o', 'n', 'd', 'r', 'a', 's'};
// The scrambled variant's dimension word: (word >> 1) + kScrambleConstant holds
// the width in the upper 16 bits and the height plus one in the lower 16 bits.
constexpr uint32_t kScrambleConstant = 0xC35A1B27u;
constexpr uint32_t kBlackPixel = 0xFF000000u;

// The debugger output: standard error, quiet in headless runs and tests.
void DebugText(const char* text) {
  if (!platform::IsHeadless()) std::fprintf(stderr, "%s\n", text);
}

uint32_t Opaque(uint8_t r, uint8_t g, uint8_t b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b; }
}  // namespace

uint32_t* CBitmapRes::AllocatePixels(int width, int height) {
  owned_.assign(size_t(width) * size_t(height), 0);
  width_ = width;
  height_ = height;
  pixels_ = owned_.empty() ? nullptr : owned_.data();
  return owned_.data();
}

void CBitmapRes::FreeOwnedPixels() {
  if (pixels_ == owned_.data()) pixels_ = nullptr;
  owned_.clear();
  owned_.shrink_to_fit();
}

void CBitmapRes::Reset() {
  FreeOwnedPixels();
  pixels_ = nullptr;
  FreeShadedCopy();
  width_ = 0;
  height_ = 0;
  alpha_ = 0;
}

bool CBitmapRes::Load(const char* fullName) {
  if (!fullName) return false;
  resdetail::ResFile file;
  if (!file.Open(Files(), fullName)) return false;
  return LoadFromBuffer(fullName, file.Data(), file.Size(), false);
}

bool CBitmapRes::LoadFromBuffer(const char* name, const uint8_t* data, size_t size, bool exact24) {
  if (!name) return false;
  std::string_view nameView(name);
  if (nameView.rfind('.') == std::string_view::npos) return false;
  std::string_view ext = resdetail::ExtensionOf(nameView);
  if (resdetail::EqualsNoCase(ext, "bmp")) return LoadBmp(data, size, exact24);
  if (resdetail::EqualsNoCase(ext, "tga")) return LoadTga(data, size);
  if (resdetail::EqualsNoCase(ext, "jpg")) return LoadJpeg(data, size);
  if (resdetail::EqualsNoCase(ext, "png")) return LoadPng(data, size, name);
  resdetail::ErrorBox(ErrorBoxes(), "Unsupport fileformat!");
  return false;
}

void CBitmapRes::CreateBlank(int width, int height) {
  Reset();
  if (width <= 0 || height <= 0) return;
  uint32_t* p = AllocatePixels(width, height);
  std::fill(p, p + size_t(width) * size_t(height), 0xFFFFFFFFu);
}

uint32_t CBitmapRes::GetPixel(int x, int y) const {
  if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return kOutsidePixel;
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

bool CBitmapRes::MakeShadedCopy(int kind) const {
  if (!pixels_ || !shaded_.empty()) return false;
  size_t count = size_t(width_) * size_t(height_);
  shaded_.resize(count);
  const uint32_t floor = kind == 1 ? 120 : 100;
  for (size_t i = 0; i < count; ++i) {
    uint32_t p = pixels_[i];
    if ((p & 0x00FFFFFFu) == 0x00FF00FFu) {
      shaded_[i] = p;
      continue;
    }
    uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    uint32_t level = std::max((r + g + b) / 3, floor);
    r = g = b = level;
    if (kind == 2) r = 200;
    if (kind == 3) g = 200;
    if (kind == 4) b = 200;
    shaded_[i] = (p & 0xFF000000u) | r << 16 | g << 8 | b;
  }
  return true;
}

// --- BMP ------------------------------------------------------------------

bool CBitmapRes::LoadBmp(const uint8_t* data, size_t size, bool exact24) {
  Reset();
  if (!data) return false;
  if (size >= 12 && std::memcmp(data, kScrambledSignature, 12) == 0) return LoadScrambledBmp(data, size, exact24);
  ByteReader in(data, size);
  if (size < 54 || in.U8() != 'B' || in.U8() != 'M') return false;
  in.Skip(8);  // file size, reserved
  const uint32_t offset = in.U32();
  in.Skip(4);  // header size
  const int32_t width = in.I32();
  const int32_t height = in.I32();
  in.Skip(2);  // planes
  const uint16_t bpp = in.U16();
  in.Skip(16);  // compression, image size, resolutions
  const uint32_t coloursUsed = in.U32();
  if (bpp != 24 && bpp != 8) {
    DebugText("Only 16M or 8bit color format supported");
    return false;
  }
  if (exact24 && (width != 24 || height != 24)) return false;
  if (width <= 0 || height <= 0 || !resdetail::ImageSizeAllowed(uint64_t(width), uint64_t(height))) return false;

  uint32_t palette[256];
  uint64_t stride, rowBytes;
  uint32_t entries = 0;
  if (bpp == 8) {
    const uint64_t declared = coloursUsed ? coloursUsed : 256;
    if (offset > 54 + declared * 4) return false;
    entries = uint32_t(std::min<uint64_t>(declared, 256));
    if (54 + uint64_t(entries) * 4 > size) return false;
    in.Seek(54);
    for (uint32_t i = 0; i < 256; ++i) {
      // Indices beyond the colour table are drawn black.
      const uint8_t* e = i < entries ? in.Take(4) : nullptr;
      palette[i] = e ? Opaque(e[2], e[1], e[0]) : kBlackPixel;
    }
    rowBytes = uint64_t(width);
    stride = (uint64_t(width) + 3) & ~uint64_t(3);
  } else {
    if (offset > 54) return false;
    rowBytes = uint64_t(width) * 3;
    stride = (rowBytes + 3) & ~uint64_t(3);
  }
  // The last row may come without its padding.
  if (uint64_t(offset) + stride * uint64_t(height - 1) + rowBytes > size) return false;

  uint32_t* out = AllocatePixels(width, height);
  for (int32_t y = 0; y < height; ++y) {
    in.Seek(offset + stride * uint64_t(height - 1 - y));
    const uint8_t* row = in.Take(rowBytes);  // within the bytes checked above
    uint32_t* dst = out + size_t(y) * size_t(width);
    if (bpp == 8) {
      for (int32_t x = 0; x < width; ++x) dst[x] = palette[row[x]];
    } else {
      for (int32_t x = 0; x < width; ++x) dst[x] = Opaque(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
  }
  alpha_ = 0;
  return true;
}

bool CBitmapRes::LoadScrambledBmp(const uint8_t* data, size_t size, bool exact24) {
  if (size < 17) return false;
  ByteReader in(data, size);
  in.Skip(sizeof kScrambledSignature);
  const uint32_t dims = (in.U32() >> 1) + kScrambleConstant;
  const int32_t width = int32_t(dims >> 16);
  const int32_t height = int32_t(dims & 0xFFFF) - 1;
  const uint8_t kind = in.U8();
  if (kind > 1) {
    DebugText("Only 16M or 8bit color format supported");
    return false;
  }
  if (exact24 && (width != 24 || height != 24)) return false;
  if (width <= 0 || height <= 0 || !resdetail::ImageSizeAllowed(uint64_t(width), uint64_t(height))) return false;
  const uint64_t count = uint64_t(width) * uint64_t(height);
  if (kind == 1) {
    if (size < 21) return false;
    const uint32_t declared = in.U32();
    const uint64_t n = declared ? declared : 256;
    const uint64_t rowsAt = 21 + n * 4;
    const uint64_t stride = (uint64_t(width) + 3) & ~uint64_t(3);
    if (rowsAt + stride * uint64_t(height - 1) + uint64_t(width) > size) return false;
    const uint8_t* plane1 = in.Take(n * 2);
    const uint8_t* plane2 = in.Take(n * 2);
    uint32_t palette[256];
    for (uint32_t i = 0; i < 256; ++i) {
      // plane 1 holds green and reserved, plane 2 red and blue.
      palette[i] = i < n ? Opaque(plane2[i * 2], plane1[i * 2], plane2[i * 2 + 1]) : kBlackPixel;
    }
    uint32_t* out = AllocatePixels(width, height);
    for (int32_t y = 0; y < height; ++y) {
      in.Seek(rowsAt + stride * uint64_t(height - 1 - y));
      const uint8_t* row = in.Take(size_t(width));
      uint32_t* dst = out + size_t(y) * size_t(width);
      for (int32_t x = 0; x < width; ++x) dst[x] = palette[row[x]];
    }
  } else {
    if (17 + count * 3 > size) return false;
    // Top row first; plane 1 holds red and blue of pixel k at 2k and 2k + 1,
    // plane 2 its green at k.
    const uint8_t* plane1 = in.Take(count * 2);
    const uint8_t* plane2 = in.Take(count);
    uint32_t* out = AllocatePixels(width, height);
    for (uint64_t k = 0; k < count; ++k) out[k] = Opaque(plane1[k * 2], plane2[k], plane1[k * 2 + 1]);
  }
  alpha_ = 0;
  return true;
}

namespace {
void WriteScrambledHeader(ByteWriter& out, int width, int height, uint8_t kind) {
  out.Bytes(kScrambledSignature, sizeof kScrambledSignature);
  const uint32_t dims = uint32_t(width) << 16 | uint32_t(height + 1);
  out.U32((dims - kScrambleConstant) << 1);
  out.U8(kind);
}
bool ScrambledSizeOk(int width, int height) {
  // The dimension word keeps 31 bits: widths up to 16383 survive the round trip.
  return width > 0 && height > 0 && width < 16384 && height < 0xFFFF;
}
}  // namespace

std::vector<uint8_t> EncodeScrambledBitmap24(int width, int height, const uint32_t* pixels) {
  if (!ScrambledSizeOk(width, height)) return {};
  const size_t count = size_t(width) * size_t(height);
  std::vector<uint8_t> out;
  out.reserve(17 + count * 3);
  ByteWriter w(out);
  WriteScrambledHeader(w, width, height, 0);
  // Plane 1: red and blue of each pixel; plane 2: green.
  for (size_t k = 0; k < count; ++k) {
    w.U8(uint8_t(pixels[k] >> 16));
    w.U8(uint8_t(pixels[k]));
  }
  for (size_t k = 0; k < count; ++k) w.U8(uint8_t(pixels[k] >> 8));
  return out;
}

std::vector<uint8_t> EncodeScrambledBitmap8(int width, int height, const uint8_t* indices,
                                            const std::vector<uint8_t>& paletteBgrx) {
  const size_t n = paletteBgrx.size() / 4;
  if (!ScrambledSizeOk(width, height) || n == 0 || n > 256) return {};
  std::vector<uint8_t> out;
  ByteWriter w(out);
  WriteScrambledHeader(w, width, height, 1);
  w.U32(n == 256 ? 0 : uint32_t(n));
  // Plane 1: green and reserved of each entry; plane 2: red and blue.
  for (size_t i = 0; i < n; ++i) {
    w.U8(paletteBgrx[i * 4 + 1]);
    w.U8(paletteBgrx[i * 4 + 3]);
  }
  for (size_t i = 0; i < n; ++i) {
    w.U8(paletteBgrx[i * 4 + 2]);
    w.U8(paletteBgrx[i * 4]);
  }
  const size_t stride = (size_t(width) + 3) & ~size_t(3);
  for (int y = height - 1; y >= 0; --y) {
    w.Bytes(indices + size_t(y) * size_t(width), size_t(width));
    w.Fill(stride - size_t(width));
  }
  return out;
}

// --- TGA ------------------------------------------------------------------

bool CBitmapRes::LoadTga(const uint8_t* data, size_t size) {
  Reset();
  if (!data || size < 18) return false;
  ByteReader in(data, size);
  const uint8_t idLength = in.U8();
  const uint8_t mapType = in.U8();
  const uint8_t imageType = in.U8();
  if (mapType != 0 || (imageType != 2 && imageType != 10)) return false;
  in.Skip(9);  // colour map fields, origin
  const int width = in.U16();
  const int height = in.U16();
  const size_t bytesPerPixel = in.U8() == 32 ? 4 : 3;
  in.Skip(1);  // image descriptor
  if (!resdetail::ImageSizeAllowed(uint64_t(width), uint64_t(height))) return false;
  if (!in.Skip(idLength)) return false;
  const size_t count = size_t(width) * size_t(height);
  alpha_ = 1;
  width_ = width;
  height_ = height;
  if (count == 0) return true;

  const size_t remaining = in.Remaining();
  if (imageType == 2 ? count * bytesPerPixel > remaining : count > remaining * 128) {
    width_ = height_ = 0;
    return false;
  }
  uint32_t* out = AllocatePixels(width, height);
  auto readPixel = [&](const uint8_t* p) {
    uint32_t a = bytesPerPixel == 4 ? p[3] : 255;
    return a << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  };
  // Pixels in file order: bottom row first. Run-length packets may run on into
  // the next row; none may run past the image.
  auto at = [&](size_t k) { return out + size_t(height - 1 - k / size_t(width)) * size_t(width) + k % size_t(width); };
  if (imageType == 2) {
    // The pixel count was checked against what remains.
    for (size_t k = 0; k < count; ++k) *at(k) = readPixel(in.Take(bytesPerPixel));
    return true;
  }
  size_t k = 0;
  while (k < count) {
    uint8_t packet = 0;
    if (!in.U8(packet)) {
      Reset();
      return false;
    }
    const size_t n = std::min<size_t>((packet & 0x7F) + 1, count - k);
    if (packet & 0x80) {
      const uint8_t* p = in.Take(bytesPerPixel);
      if (!p) {
        Reset();
        return false;
      }
      const uint32_t pixel = readPixel(p);
      for (size_t i = 0; i < n; ++i) *at(k++) = pixel;
    } else {
      if (!in.Has(n * bytesPerPixel)) {
        Reset();
        return false;
      }
      for (size_t i = 0; i < n; ++i) *at(k++) = readPixel(in.Take(bytesPerPixel));
    }
  }
  return true;
}

// --- JPEG -----------------------------------------------------------------

namespace {

// The library's errors leave the decoder by a long jump; its warnings (damaged
// data that it can still decode) are counted and the picture kept, as the
// loader has always done. Nothing is printed.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};
[[noreturn]] void JpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr) {}

// Near-magenta is the transparent colour of JPEG art: red and blue of 254 or
// more and green below 4 (one masked compare: the top seven bits of red and
// blue set, the top six of green clear). Copies count pixels, keyed; in and
// out do not overlap. Eight pixels at a time: a block of fixed length is made
// into vector compares and selects at every optimisation level (a loop of
// unknown length only at the highest), then the rest one by one.
inline uint32_t KeyedPixel(uint32_t p) { return (p & 0x00FEFCFEu) == 0x00FE00FEu ? 0x000A0A0Au : p; }
void KeyNearMagenta(uint32_t* __restrict out, const uint32_t* __restrict in, size_t count) {
  size_t i = 0;
  for (; i + 8 <= count; i += 8)
    for (size_t k = 0; k < 8; ++k) out[i + k] = KeyedPixel(in[i + k]);
  for (; i < count; ++i) out[i] = KeyedPixel(in[i]);
}

// Rows decoded at a time.
constexpr JDIMENSION kJpegBand = 16;

struct JpegJob {
  PixelArray pixels;
  uint32_t width = 0;
  uint32_t height = 0;
  // The band the library decodes into (kJpegBand rows of bandStride pixels,
  // from bandStart on). libjpeg-turbo's vector colour conversion writes a row
  // that starts on a 32-byte boundary with stores that bypass the cache; the
  // rows here start 16 bytes past one, so that the band is still in the cache
  // when it is keyed into the pixels.
  PixelArray band;
  size_t bandStart = 0;
  size_t bandStride = 0;

  // False when there is no memory for them.
  bool Allocate(uint32_t w, uint32_t h) {
    try {
      pixels.resize(size_t(w) * size_t(h));
      bandStride = (size_t(w) + 7) / 8 * 8;  // rows a multiple of 32 bytes apart
      band.resize(kJpegBand * bandStride + 8);
    } catch (const std::bad_alloc&) {
      return false;
    }
    const auto address = reinterpret_cast<uintptr_t>(band.data());
    bandStart = ((16 - address % 32) % 32) / sizeof(uint32_t);
    width = w;
    height = h;
    return true;
  }
};

// Decodes into job: blue, green, red and an alpha of 255 are the bytes of
// 0xFFRRGGBB, decoded a band of rows at a time and keyed into the pixels while
// the band is in the cache. False on any library error or an image too large.
// Only plain data live across the library's error jump.
bool DecodeJpeg(const uint8_t* data, size_t size, JpegJob* job) {
  jpeg_decompress_struct info{};
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegErrorExit;
  errors.manager.output_message = JpegQuiet;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!resdetail::ImageSizeAllowed(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  if (!job->Allocate(info.output_width, info.output_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  const size_t width = job->width;
  uint32_t* const band = job->band.data() + job->bandStart;
  JSAMPROW rows[kJpegBand];
  for (JDIMENSION r = 0; r < kJpegBand; ++r) rows[r] = reinterpret_cast<JSAMPROW>(band + r * job->bandStride);
  while (info.output_scanline < job->height) {
    const JDIMENSION first = info.output_scanline;
    const JDIMENSION got = jpeg_read_scanlines(&info, rows, std::min<JDIMENSION>(kJpegBand, job->height - first));
    if (got == 0) {  // the source never suspends: nothing more will come
      jpeg_destroy_decompress(&info);
      return false;
    }
    for (JDIMENSION r = 0; r < got; ++r)
      KeyNearMagenta(job->pixels.data() + (first + r) * width, band + r * job->bandStride, width);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool CBitmapRes::LoadJpeg(const uint8_t* data, size_t size) {
  Reset();
  if (!data || size == 0) return false;
  auto job = std::make_unique<JpegJob>();
  if (!DecodeJpeg(data, size, job.get())) return false;
  owned_ = std::move(job->pixels);
  width_ = int(job->width);
  height_ = int(job->height);
  pixels_ = owned_.data();
  alpha_ = 0;
  return true;
}

// --- PNG ------------------------------------------------------------------

namespace {
void PngRead(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<ByteReader*>(png_get_io_ptr(png));
  if (!source->Read(out, length)) png_error(png, "read past the end of the data");
}

void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

struct PngJob {
  PixelArray pixels;
  std::vector<png_bytep> rows;
  uint32_t width = 0;
  uint32_t height = 0;
};

// Decodes into job (RGBA as 0xAARRGGBB); false on any library error. Only plain
// data live across the library's error jump.
bool DecodePng(const uint8_t* data, size_t size, PngJob* job) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  png_infop endInfo = png_create_info_struct(png);
  ByteReader source(data, size);
  if (!info || !endInfo) {
    png_destroy_read_struct(&png, &info, &endInfo);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, &endInfo);
    return false;
  }
  png_set_read_fn(png, &source, PngRead);
  png_set_user_limits(png, resdetail::kMaxImageSide, resdetail::kMaxImageSide);
  png_read_info(png, info);
  const uint32_t width = png_get_image_width(png, info);
  const uint32_t height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || !resdetail::ImageSizeAllowed(width, height)) png_error(png, "image too large");
  const int colourType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  png_set_interlace_handling(png);
  png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_RGB || colourType == PNG_COLOR_TYPE_PALETTE)
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Blue, green, red, alpha bytes: one little-endian 0xAARRGGBB word per pixel.
  png_set_bgr(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row layout");
  job->pixels.resize(size_t(width) * size_t(height));
  job->rows.resize(height);
  for (uint32_t y = 0; y < height; ++y)
    job->rows[y] = reinterpret_cast<png_bytep>(job->pixels.data() + size_t(y) * width);
  png_read_image(png, job->rows.data());
  job->width = width;
  job->height = height;
  png_destroy_read_struct(&png, &info, &endInfo);
  return true;
}
}  // namespace

bool CBitmapRes::LoadPng(const uint8_t* data, size_t size, const char* name) {
  (void)name;
  Reset();
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  auto job = std::make_unique<PngJob>();
  if (!DecodePng(data, size, job.get())) return false;
  static_assert(sizeof(uint32_t) == 4);
  uint32_t probe = 0x01020304;
  uint8_t first;
  std::memcpy(&first, &probe, 1);
  if (first != 0x04) {
    // Big-endian hosts: the bytes came as blue, green, red, alpha.
    for (uint32_t& p : job->pixels) p = __builtin_bswap32(p);
  }
  owned_ = std::move(job->pixels);
  width_ = int(job->width);
  height_ = int(job->height);
  pixels_ = owned_.data();
  alpha_ = 1;
  return true;
}
