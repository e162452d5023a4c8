/*
 * Gives resource tests a temporary game folder with a loaded manager, and builds the sprite,
 * action, image and compressed inputs they need in memory. Most builders append fields to a
 * little-endian Bytes buffer in file order, while PNG, JPEG and zlib data come from their
 * libraries. A test usually passes a builder's result to WriteData, which writes it below the
 * fixture's folder. Version numbers and override fields decide which parts are written, so a
 * caller can also produce files whose counts or coded data disagree with their contents. Pixels
 * given as 32-bit ARGB start with the top row.
 */
#include "ResTestSupport.h"

#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <map>

#include "resource/EmblemRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"

namespace restest {

ResTest::ResTest() {
  resources_.SetTextureSink(&textures_);
  // Reads the folder as it stands before the test body runs; files a test writes come after this
  // call.
  resources_.LoadNameTable();
  dir_.MakeDir("data");
}

ResTest::~ResTest() {
  // Runs while textures_, clock_ and the folder still exist, because members are destroyed only
  // after this body.
  resources_.UnloadAll();
}

void ResTest::WriteGameFile(std::string_view name, const std::vector<uint8_t>& bytes) {
  std::string path(name);
  // Names may use either separator; turning '\' into '/' makes "data\a\b.spr" a nested path rather
  // than one file name with backslashes in it.
  std::replace(path.begin(), path.end(), '\\', '/');
  dir_.WriteFile(path, bytes);
}

void ResTest::WriteData(std::string_view name, const std::vector<uint8_t>& bytes) {
  WriteGameFile("data/" + std::string(name), bytes);
}

std::vector<std::string> ResTest::BoxTexts() const {
  std::vector<std::string> out;
  for (const auto& box : boxes_.Boxes()) out.push_back(box.text);
  return out;
}

// --- sprites and actions -----------------------------------------------------

std::vector<uint8_t> MakeSpr(uint16_t version, const std::vector<SprIndexed>& indexed, const std::vector<SprRgba>& rgba,
                             const std::vector<uint8_t>& palette) {
  Bytes b;
  b.Raw("SP").U16(version).U16(uint16_t(indexed.size()));
  // The second count exists only from 0x200 on, so for older versions the rgba images are dropped
  // entirely, here and below.
  if (version >= 0x200) b.U16(uint16_t(rgba.size()));
  for (const SprIndexed& img : indexed) {
    b.I16(img.w).I16(img.h);
    if (version >= 0x201) {
      // Supplied coded bytes bypass the encoder, which lets a test store a broken or unusual run
      // stream. The 16-bit length in front limits one image to 65535 coded bytes.
      std::vector<uint8_t> coded = img.coded;
      if (coded.empty()) EncodeSprRle(img.pixels.data(), img.pixels.size(), coded);
      b.U16(uint16_t(coded.size())).Raw(coded);
    } else {
      b.Raw(img.pixels);
    }
  }
  if (version >= 0x200) {
    for (const SprRgba& img : rgba) {
      b.I16(img.w).I16(img.h);
      for (int y = img.h - 1; y >= 0; --y) {
        for (int x = 0; x < img.w; ++x) {
          uint32_t p = img.pixels[size_t(y) * img.w + x];
          // Byte order is A, B, G, R, and rows run bottom up: ARGB 0x80FF0000 is stored as 80 00
          // 00 FF.
          b.U8(uint8_t(p >> 24)).U8(uint8_t(p)).U8(uint8_t(p >> 8)).U8(uint8_t(p >> 16));
        }
      }
    }
  }
  if (version >= 0x101) {
    std::vector<uint8_t> pal = palette;
    // The palette closes the file and always takes 256 * 4 bytes: a short or empty one is padded
    // with zeros, a longer one is cut.
    pal.resize(1024, 0);
    b.Raw(pal);
  }
  return b.data;
}

std::vector<uint8_t> MakeAct(const ActSpec& spec) {
  Bytes b;
  b.Raw("AC").U16(spec.version).U16(uint16_t(spec.actions.size())).Fill(10);
  const uint16_t v = spec.version;
  for (const auto& action : spec.actions) {
    b.I32(int32_t(action.size()));
    for (const ActMotionSpec& m : action) {
      for (int i = 0; i < 8; ++i) b.I32(i);
      // A declaredClips of 0 or more replaces only the count. With declaredClips 5 and one clip,
      // the file says 5 but a single clip follows.
      b.I32(m.declaredClips >= 0 ? m.declaredClips : int32_t(m.clips.size()));
      for (const ActClipSpec& c : m.clips) {
        b.I32(c.x).I32(c.y).I32(c.index).U32(c.flags);
        if (v >= 0x200) {
          for (uint8_t x : c.colour) b.U8(x);
          // Before 0x204 one zoom value is stored, taken from zoomX, and zoomY is ignored.
          if (v < 0x204) {
            b.F32(c.zoomX);
          } else {
            b.F32(c.zoomX).F32(c.zoomY);
          }
          b.I32(c.angle).I32(c.type);
          if (v >= 0x205) b.I32(c.w).I32(c.h);
        }
      }
      if (v >= 0x200) b.I32(m.eventId);
      if (v >= 0x203) {
        b.I32(int32_t(m.anchors.size()));
        for (const auto& a : m.anchors) b.U32(0).I32(a[0]).I32(a[1]).I32(a[2]);
      }
    }
  }
  if (v >= 0x201) {
    b.U32(uint32_t(spec.events.size()));
    for (const std::string& e : spec.events) {
      // Event names fill fixed 40-byte fields. Longer names are cut, and a name of exactly 40
      // characters has no terminating zero.
      std::string field = e.substr(0, 40);
      b.Raw(field).Fill(40 - field.size());
    }
  }
  if (v >= 0x202) {
    // No count is written, so the caller must supply one delay per action to keep the file
    // consistent.
    for (float d : spec.delays) b.F32(d);
  }
  return b.data;
}

// --- images ------------------------------------------------------------------

std::vector<uint8_t> MakeBmp24(int w, int h, const std::vector<uint32_t>& pixels) {
  // BMP rows are padded to a multiple of 4 bytes: for w = 2, 6 bytes of pixels become a stride of
  // 8, with 2 bytes of fill.
  const int stride = (w * 3 + 3) & ~3;
  Bytes b;
  b.Raw("BM").U32(uint32_t(54 + stride * h)).U32(0).U32(54);
  b.U32(40).I32(w).I32(h).U16(1).U16(24).U32(0).U32(uint32_t(stride * h)).U32(2835).U32(2835).U32(0).U32(0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      uint32_t p = pixels[size_t(y) * w + x];
      b.U8(uint8_t(p)).U8(uint8_t(p >> 8)).U8(uint8_t(p >> 16));
    }
    b.Fill(size_t(stride - w * 3));
  }
  return b.data;
}

std::vector<uint8_t> MakeBmp8(int w, int h, const std::vector<uint8_t>& indices, const std::vector<uint8_t>& paletteBgrx,
                              uint32_t coloursUsed) {
  const int stride = (w + 3) & ~3;
  // Pixel data starts after the 54 header bytes and the palette as passed. coloursUsed goes into
  // the header unchecked, so it may differ from the real palette length.
  const uint32_t offset = 54 + uint32_t(paletteBgrx.size());
  Bytes b;
  b.Raw("BM").U32(offset + uint32_t(stride * h)).U32(0).U32(offset);
  b.U32(40).I32(w).I32(h).U16(1).U16(8).U32(0).U32(uint32_t(stride * h)).U32(2835).U32(2835).U32(coloursUsed).U32(0);
  b.Raw(paletteBgrx);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) b.U8(indices[size_t(y) * w + x]);
    b.Fill(size_t(stride - w));
  }
  return b.data;
}

std::vector<uint8_t> MakeTga(int w, int h, int bits, bool rle, const std::vector<uint32_t>& pixels) {
  Bytes b;
  // The first byte announces a 3-byte image ID, the "abc" after the 18-byte header, so a reader
  // must skip it to reach the pixels.
  b.U8(3).U8(0).U8(rle ? 10 : 2).Fill(9).U16(uint16_t(w)).U16(uint16_t(h)).U8(uint8_t(bits)).U8(0).Raw("abc");
  std::vector<uint32_t> order;  // bottom row first
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) order.push_back(pixels[size_t(y) * w + x]);
  auto put = [&](uint32_t p) {
    b.U8(uint8_t(p)).U8(uint8_t(p >> 8)).U8(uint8_t(p >> 16));
    if (bits == 32) b.U8(uint8_t(p >> 24));
  };
  if (!rle) {
    for (uint32_t p : order) put(p);
    return b.data;
  }
  size_t i = 0;
  while (i < order.size()) {
    size_t run = 1;
    while (i + run < order.size() && run < 128 && order[i + run] == order[i]) ++run;
    if (run > 1) {
      b.U8(uint8_t(0x80 | (run - 1)));
      put(order[i]);
      i += run;
      continue;
    }
    // A literal packet ends at a pixel equal to the one before it, so it takes the first pixel of
    // the next run. A B B B becomes 01 A B, then 81 B.
    size_t lit = 1;
    while (i + lit < order.size() && lit < 128 && order[i + lit] != order[i + lit - 1]) ++lit;
    b.U8(uint8_t(lit - 1));
    for (size_t k = 0; k < lit; ++k) put(order[i + k]);
    i += lit;
  }
  return b.data;
}

namespace {
// libpng hands over the output in several pieces; each is appended to the vector registered as the
// io pointer.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
// Memory output needs no flushing, but a null callback would let libpng install its default, which
// treats the io pointer as a FILE.
void PngFlush(png_structp) {}
}  // namespace

std::vector<uint8_t> MakePng(int w, int h, int colourType, int bitDepth, const std::vector<std::vector<uint8_t>>& rows,
                             const std::vector<uint8_t>& paletteRgb, const std::vector<uint8_t>& trns, bool interlace,
                             const std::vector<uint16_t>& trnsColour) {
  auto* out = new std::vector<uint8_t>();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here. The out pointer is set before setjmp and not
  // changed afterwards, so it still holds its value for the delete.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    delete out;
    ADD_FAILURE() << "png write failed";
    return {};
  }
  png_set_write_fn(png, out, PngWrite, PngFlush);
  png_set_IHDR(png, info, uint32_t(w), uint32_t(h), bitDepth, colourType,
               interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!paletteRgb.empty()) {
    std::vector<png_color> pal(paletteRgb.size() / 3);
    for (size_t i = 0; i < pal.size(); ++i) pal[i] = {paletteRgb[i * 3], paletteRgb[i * 3 + 1], paletteRgb[i * 3 + 2]};
    png_set_PLTE(png, info, pal.data(), int(pal.size()));
  }
  if (!trns.empty()) png_set_tRNS(png, info, trns.data(), int(trns.size()), nullptr);
  // Colour key for images without a palette: one value sets gray, three set red, green and blue.
  // The trns argument instead holds alpha values for palette entries.
  if (!trnsColour.empty()) {
    png_color_16 c{};
    c.gray = trnsColour[0];
    if (trnsColour.size() >= 3) {
      c.red = trnsColour[0];
      c.green = trnsColour[1];
      c.blue = trnsColour[2];
    }
    png_set_tRNS(png, info, nullptr, 0, &c);
  }
  png_write_info(png, info);
  // PNG stores the high byte first, so row bytes 34 12 are written as 12 34. The swap applies to
  // row data and is set after the header chunks are written.
  if (bitDepth == 16) png_set_swap(png);  // rows hold little-endian samples
  // png_write_image makes all Adam7 passes itself, so it needs the whole image: rows must hold h
  // entries, each long enough for w samples.
  std::vector<png_bytep> pointers;
  for (const auto& r : rows) pointers.push_back(const_cast<png_bytep>(r.data()));
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::vector<uint8_t> result = std::move(*out);
  delete out;
  return result;
}

std::vector<uint8_t> MakeJpeg(int w, int h, const std::vector<uint32_t>& pixels, int quality) {
  std::vector<uint8_t> rgb;
  for (uint32_t p : pixels) {
    rgb.push_back(uint8_t(p >> 16));
    rgb.push_back(uint8_t(p >> 8));
    rgb.push_back(uint8_t(p));
  }
  tjhandle tj = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // A null buffer makes TurboJPEG allocate the output, hence tjFree below. Alpha is gone and 4:2:0
  // halves the chroma resolution, so decoded colours are only close to the input. A failure gives
  // an empty vector.
  int rc = tjCompress2(tj, rgb.data(), w, w * 3, h, TJPF_RGB, &jpeg, &size, TJSAMP_420, quality, 0);
  std::vector<uint8_t> out;
  if (rc == 0) out.assign(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(tj);
  return out;
}

// Packs codes low bit first, starting with a clear code. Indices must be below 1 << minCodeSize,
// or they collide with the control codes. With size 2, the indices 1 1 1 give codes 4, 1, 6, 5 of
// 3 bits each, stored as 8C 0B.
std::vector<uint8_t> GifLzwEncode(const std::vector<uint8_t>& indices, int minCodeSize) {
  const int clear = 1 << minCodeSize;
  std::vector<uint8_t> out;
  uint32_t acc = 0;
  int bits = 0;
  int next = clear + 2;
  std::map<std::pair<int, int>, int> dict;
  auto bitlen = [](int v) {
    int n = 0;
    while (v) {
      ++n;
      v >>= 1;
    }
    return n;
  };
  // The decoder adds each entry one code later than the encoder, so the width follows next - 1.
  // With size 2, codes grow to 4 bits when next reaches 9, not 8.
  auto width = [&] { return std::min(12, std::max(minCodeSize + 1, bitlen(next - 1))); };
  auto emit = [&](int code) {
    acc |= uint32_t(code) << bits;
    bits += width();
    while (bits >= 8) {
      out.push_back(uint8_t(acc));
      acc >>= 8;
      bits -= 8;
    }
  };
  emit(clear);
  int w = -1;
  for (uint8_t c : indices) {
    if (w < 0) {
      w = c;
      continue;
    }
    auto it = dict.find({w, c});
    if (it != dict.end()) {
      w = it->second;
      continue;
    }
    emit(w);
    if (next < 4096) {
      dict[{w, c}] = next++;
    }
    if (next == 4096) {
      // The clear code must go out before next is reset, since the decoder still reads it at 12
      // bits.
      emit(clear);
      dict.clear();
      next = clear + 2;
    }
    w = c;
  }
  if (w >= 0) emit(w);
  // The end code is read with the width the decoder has after the last entry.
  if (w >= 0 && next < 4096) ++next;
  emit(clear + 1);
  if (bits > 0) out.push_back(uint8_t(acc));
  return out;
}

namespace {
// GIF tables hold 2 << sizeBits colours, so the copy is padded with black: 3 colours give sizeBits
// 1 and 4 entries, 12 bytes.
void PutTable(Bytes& b, std::vector<uint8_t> table, int& sizeBits) {
  size_t entries = table.size() / 3;
  sizeBits = 0;
  while ((size_t(2) << sizeBits) < entries) ++sizeBits;
  table.resize((size_t(2) << sizeBits) * 3, 0);
  b.Raw(table);
}
// Each block's length must fit in one byte: 300 bytes become blocks of 255 and 45. The closing
// zero is written even for empty data.
void PutSubBlocks(Bytes& b, const std::vector<uint8_t>& data) {
  for (size_t i = 0; i < data.size(); i += 255) {
    size_t n = std::min<size_t>(255, data.size() - i);
    b.U8(uint8_t(n));
    b.data.insert(b.data.end(), data.begin() + long(i), data.begin() + long(i + n));
  }
  b.U8(0);
}
}  // namespace

std::vector<uint8_t> MakeGif(int w, int h, const std::vector<uint8_t>& globalTableRgb, uint8_t background,
                             const std::vector<GifImageSpec>& images, int netscapeLoops, bool trailer) {
  Bytes b;
  b.Raw("GIF89a").U16(uint16_t(w)).U16(uint16_t(h));
  int bitsG = 0;
  if (!globalTableRgb.empty()) {
    size_t entries = globalTableRgb.size() / 3;
    while ((size_t(2) << bitsG) < entries) ++bitsG;
    // The size bits go into this flag byte ahead of the table, so they are worked out before
    // PutTable computes them again.
    b.U8(uint8_t(0x80 | 0x70 | bitsG)).U8(background).U8(0);
    PutTable(b, globalTableRgb, bitsG);
  } else {
    b.U8(0).U8(background).U8(0);
  }
  // A count of 0 still writes the extension; only a negative one leaves it out.
  if (netscapeLoops >= 0) {
    b.U8(0x21).U8(0xFF).U8(11).Raw("NETSCAPE2.0").U8(3).U8(1).U16(uint16_t(netscapeLoops)).U8(0);
  }
  for (const GifImageSpec& img : images) {
    if (img.gce) {
      b.U8(0x21).U8(0xF9).U8(4).U8(img.transparent ? 1 : 0).U16(img.delay).U8(img.transparentIndex).U8(0);
    }
    b.U8(0x2C).U16(uint16_t(img.left)).U16(uint16_t(img.top)).U16(uint16_t(img.w)).U16(uint16_t(img.h));
    int bits = bitsG;
    if (!img.localTableRgb.empty()) {
      size_t entries = img.localTableRgb.size() / 3;
      bits = 0;
      while ((size_t(2) << bits) < entries) ++bits;
      b.U8(uint8_t(0x80 | bits));
      PutTable(b, img.localTableRgb, bits);
    } else {
      b.U8(0);
    }
    // The code size follows the table in use but is at least 2, the GIF minimum: 2 colours give 2,
    // 256 give 8.
    int minCode = img.minCode ? img.minCode : std::max(2, bits + 1);
    b.U8(uint8_t(minCode));
    PutSubBlocks(b, img.lzw.empty() ? GifLzwEncode(img.indices, minCode) : img.lzw);
  }
  if (trailer) b.U8(0x3B);
  return b.data;
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& data) {
  // size enters compress as the buffer's capacity and returns as the length used, so the vector
  // must be cut to it afterwards.
  uLongf size = compressBound(uLong(data.size()));
  std::vector<uint8_t> out(size);
  compress(out.data(), &size, data.data(), uLong(data.size()));
  out.resize(size);
  return out;
}

}  // namespace restest
