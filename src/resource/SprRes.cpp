/*
 * Turns sprite and palette files into images ready for use. CSprRes::Load passes the file's bytes
 * and the manager's reduction to LoadFromMemory, which checks the header, takes the palette from
 * the end of the file, then reads the indexed images and after them the RGBA ones. Indexed images
 * end up run-length coded whatever the file version, so DecodeIndices has one format to handle.
 * RGBA images end up as a texture with a copy of its pixels. A failure among the images empties
 * both lists, so no half-read sprite remains.
 */
#include "resource/SprRes.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ByteReader.h"
#include "resource/ResMgr.h"
#include "resource/ResSupport.h"

using platform::ByteReader;


namespace {

// True when the coded data give exactly 'count' pixels (trailing bytes after
// them are allowed), no run passes the end and no run has the count 0: such
// data are kept byte for byte.
bool IsCleanRle(const uint8_t* coded, size_t size, size_t count) {
  // For 5 pixels the bytes 7 0 4 pass (1 + 4), while 7 0 5 give 6 and fail.
  size_t produced = 0;
  size_t i = 0;
  while (produced < count) {
    if (i >= size) return false;
    uint8_t b = coded[i++];
    if (b != 0) {
      ++produced;
      continue;
    }
    // A 0 as the very last byte has no count after it, so the data must be coded anew.
    if (i >= size) return false;
    uint8_t n = coded[i++];
    if (n == 0) return false;
    produced += n;
  }
  return produced == count;
}

// Keeps every second column and row in the halved directions.
std::vector<uint8_t> Reduce(const uint8_t* pixels, int width, int height, int outW, int outH, bool halveW,
                            bool halveH) {
  // An odd last column or row is dropped: a width of 5 is halved to 2, which keeps columns 0 and
  // 2.
  std::vector<uint8_t> out(size_t(outW) * size_t(outH));
  for (int y = 0; y < outH; ++y) {
    const uint8_t* row = pixels + size_t(halveH ? y * 2 : y) * size_t(width);
    uint8_t* dst = out.data() + size_t(y) * size_t(outW);
    for (int x = 0; x < outW; ++x) dst[x] = row[halveW ? x * 2 : x];
  }
  (void)height;
  return out;
}

// Said once for each file, however often it is asked for again.
void IllegalFormat(const CRes& res, const char* name) {
  const std::string shown = name ? name : "";
  if (!res.FirstReport("Illegal File Format\n" + shown)) return;
  resdetail::ErrorBox(res.ErrorBoxes(), "Illegal File Format");
  resdetail::ErrorBox(res.ErrorBoxes(), shown);
}
}  // namespace

void ConvertPalette16(uint32_t* out, const uint8_t* entries, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint8_t r = entries[i * 4], g = entries[i * 4 + 1], b = entries[i * 4 + 2];
    if (r >= 254 && g <= 3 && b >= 254) {
      out[i] = 0x0421;
    } else {
      // Each channel loses its low 3 bits: red 255, green 128, blue 0 become 31, 16 and 0, which
      // gives 0xFE00.
      out[i] = 0x8000u | uint32_t(r >> 3) << 10 | uint32_t(g >> 3) << 5 | uint32_t(b >> 3);
    }
  }
}

// The output is cleared first, so it must not be the buffer that holds the pixels. 300 pixels of
// index 0 become 0 255 0 45, as a count has to fit in one byte.
void EncodeSprRle(const uint8_t* pixels, size_t count, std::vector<uint8_t>& out) {
  out.clear();
  out.reserve(count / 2 + 16);
  size_t i = 0;
  while (i < count) {
    if (pixels[i] != 0) {
      out.push_back(pixels[i++]);
      continue;
    }
    size_t run = 0;
    while (i < count && pixels[i] == 0 && run < 255) {
      ++run;
      ++i;
    }
    out.push_back(0);
    out.push_back(uint8_t(run));
  }
}

// Stops when either the pixels or the data run out, so it takes broken data too and never writes
// past 'count'.
size_t DecodeSprRle(const uint8_t* coded, size_t codedSize, uint8_t* out, size_t count) {
  size_t produced = 0;
  size_t i = 0;
  while (produced < count && i < codedSize) {
    uint8_t b = coded[i++];
    if (b != 0) {
      out[produced++] = b;
      continue;
    }
    // A 0 at the very end of the data, with no count behind it, also stands for one pixel.
    size_t n = 1;
    if (i < codedSize) {
      n = coded[i++];
      if (n == 0) n = 1;
    }
    // The last run is cut to the room left: for 4 pixels, 7 0 9 gives one 7 and three zeros.
    if (n > count - produced) n = count - produced;
    std::memset(out + produced, 0, n);
    produced += n;
  }
  // These filled pixels are not part of the returned number, so a caller can tell short data from
  // complete data.
  if (produced < count) std::memset(out + produced, 0, count - produced);
  return produced;
}

std::vector<uint8_t> SprImage::DecodeIndices() const {
  // Negative sizes are turned into 0 before the conversion to size_t, which would make them huge.
  size_t count = size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0);
  std::vector<uint8_t> out(count);
  DecodeSprRle(codedPixels.data(), codedPixels.size(), out.data(), count);
  return out;
}

// --- palette file ---------------------------------------------------------

bool CPaletteRes::Load(const char* fullName) {
  resdetail::ResFile file;
  if (!file.Open(Files(), fullName)) {
    ReportMissingFile("CPaletteRes :: Cannot find File : ", fullName);
    return false;
  }
  return LoadFromMemory(file.Data(), file.Size());
}

bool CPaletteRes::LoadFromMemory(const uint8_t* data, size_t size) {
  // A shorter file is not rejected: the entries it lacks stay 0.
  ByteReader in(data, size);
  rawColours_.fill(0);
  // Bytes past 1024 are ignored. A file of 768 bytes fills entries 0 to 191.
  in.Read(rawColours_.data(), std::min(in.Size(), rawColours_.size()));
  ConvertPalette16(colours_.data(), rawColours_.data(), 256);
  return true;
}

// --- sprite file ----------------------------------------------------------

CSprRes::~CSprRes() { Reset(); }

void CSprRes::Reset() {
  images_[0].clear();
  images_[1].clear();
}

// The image stays owned by the resource: the pointer is good only until Reset or the next
// successful start of a load.
const SprImage* CSprRes::GetImage(int type, int index) const {
  if (type < 0 || type > 1 || index < 0 || index >= int(images_[type].size())) return nullptr;
  return images_[type][index].get();
}

int CSprRes::GetImageCount(int type) const {
  if (type < 0 || type > 1) return 0;
  return int(images_[type].size());
}

bool CSprRes::Load(const char* fullName) {
  resdetail::ResFile file;
  const bool opened = file.Open(Files(), fullName);
  // A file that is there with no byte in it says so, not that it is missing.
  if (opened ? file.Size() == 0 : resdetail::ResFileIsEmptyOnDisk(fullName)) {
    ReportMissingFile("Spr :: Empty File : ", fullName);
    return false;
  }
  if (!opened) {
    ReportMissingFile("Spr :: Cannot find File : ", fullName);
    return false;
  }
  // Without a manager the images keep their full size.
  return LoadFromMemory(fullName, file.Data(), file.Size(),
                        GetManager() ? GetManager()->GetSpriteReduction() : SpriteReduction{});
}

bool CSprRes::LoadFromMemory(const char* name, const uint8_t* data, size_t size, SpriteReduction reduction) {
  ByteReader in(data, size);
  uint16_t magic = 0, version = 0, indexedCount = 0, rgbaCount = 0;
  if (!in.U16(magic) || !in.U16(version) || !in.U16(indexedCount) || magic != 0x5053) {
    IllegalFormat(*this, name);
    return false;
  }
  if (version > 0x201) {
    if (FirstReport(std::string("Unsupported Version\n") + (name ? name : "")))
      resdetail::ErrorBox(ErrorBoxes(), "Unsupported Version. Content may be corrupted");
    return false;
  }
  // Earlier images are dropped only here, so a file refused for its magic or version leaves them
  // in place.
  Reset();
  version_ = version;
  indexedCount_ = indexedCount;
  // The version decides the layout: from 0x101 on there is a palette, from 0x200 on a count of
  // RGBA images, and at 0x201 the indexed pixels are run-length coded.
  if (version >= 0x101) {
    // The palette is the file's last 1024 bytes.
    ByteReader tail(data, size);
    // The 6 bytes are the three header fields already read, which the palette must not overlap. A
    // second reader is used so that the first stays at the images.
    if (size < 6 + 1024 || !tail.Seek(size - 1024) || !tail.Read(rawPalette_.data(), 1024)) {
      IllegalFormat(*this, name);
      return false;
    }
    ConvertPalette16(palette_.data(), rawPalette_.data(), 256);
  }
  // For older versions the count stays 0 and the RGBA loop below does nothing.
  if (version >= 0x200 && !in.U16(rgbaCount)) {
    IllegalFormat(*this, name);
    return false;
  }
  const bool halveW = reduction.halveWidth;
  const bool halveH = reduction.halveHeight;
  const bool reduce = halveW || halveH;

  std::vector<uint8_t> raw;
  images_[0].reserve(indexedCount);
  for (int i = 0; i < indexedCount; ++i) {
    int16_t w = 0, h = 0;
    // The signs are checked before the sizes are multiplied as size_t.
    if (!in.I16(w) || !in.I16(h) || w < 0 || h < 0) {
      Reset();
      IllegalFormat(*this, name);
      return false;
    }
    const size_t count = size_t(w) * size_t(h);
    const uint8_t* coded = nullptr;
    size_t codedSize = 0;
    const uint8_t* indices = nullptr;
    if (version == 0x201) {
      uint16_t length = 0;
      if (!in.U16(length) || !(coded = in.Take(length))) {
        Reset();
        IllegalFormat(*this, name);
        return false;
      }
      codedSize = length;
      // Each two coded bytes give at most 255 pixels: an image far larger than
      // its data can give is broken, not short.
      if (count > (codedSize / 2 + 1) * 255) {
        Reset();
        IllegalFormat(*this, name);
        return false;
      }
    } else if (!(indices = in.Take(count))) {
      Reset();
      IllegalFormat(*this, name);
      return false;
    }
    auto image = std::make_unique<SprImage>();
    image->width = w;
    image->height = h;
    // Coded bytes are copied only when no reduction is asked and they pass the check. All others
    // are decoded and coded again, which makes the stored runs cover exactly the image.
    if (!reduce && coded && IsCleanRle(coded, codedSize, count)) {
      image->codedPixels.assign(coded, coded + codedSize);
    } else {
      if (coded) {
        // One buffer serves all images; 'indices' points into it only until the next image is
        // decoded.
        raw.resize(count);
        DecodeSprRle(coded, codedSize, raw.data(), count);
        indices = raw.data();
      }
      if (reduce) {
        // A side of 1 is halved to 0, which leaves an image without pixels.
        int outW = halveW ? w / 2 : w;
        int outH = halveH ? h / 2 : h;
        std::vector<uint8_t> reduced = Reduce(indices, w, h, outW, outH, halveW, halveH);
        EncodeSprRle(reduced.data(), reduced.size(), image->codedPixels);
        image->width = int16_t(outW);
        image->height = int16_t(outH);
        image->halvedWidth = halveW ? 1 : 0;
        image->halvedHeight = halveH ? 1 : 0;
      } else {
        EncodeSprRle(indices, count, image->codedPixels);
      }
    }
    images_[0].push_back(std::move(image));
  }

  std::vector<uint32_t> pixels;
  std::vector<uint32_t> reduced;
  images_[1].reserve(rgbaCount);
  for (int i = 0; i < rgbaCount; ++i) {
    int16_t w = 0, h = 0;
    const uint8_t* src = nullptr;
    if (!in.I16(w) || !in.I16(h) || w < 0 || h < 0 || !(src = in.Take(size_t(w) * size_t(h) * 4))) {
      Reset();
      IllegalFormat(*this, name);
      return false;
    }
    // The file stores the bottom row first; each pixel as alpha, blue, green, red.
    pixels.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
      // With 3 rows, output row 0 comes from stored row 2.
      const uint8_t* row = src + size_t(h - 1 - y) * size_t(w) * 4;
      uint32_t* dst = pixels.data() + size_t(y) * size_t(w);
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = row + x * 4;
        // The stored bytes 80 10 20 30 (hex) become 0x80302010.
        dst[x] = uint32_t(p[0]) << 24 | uint32_t(p[3]) << 16 | uint32_t(p[2]) << 8 | p[1];
      }
    }
    int outW = halveW ? w / 2 : w;
    int outH = halveH ? h / 2 : h;
    const uint32_t* texturePixels = pixels.data();
    if (reduce) {
      // The smaller texture takes every second column and row of the image.
      reduced.resize(size_t(outW) * size_t(outH));
      for (int y = 0; y < outH; ++y) {
        const uint32_t* row = pixels.data() + size_t(halveH ? y * 2 : y) * size_t(w);
        for (int x = 0; x < outW; ++x) reduced[size_t(y) * size_t(outW) + x] = row[halveW ? x * 2 : x];
      }
      texturePixels = reduced.data();
    }
    auto image = std::make_unique<SprImage>();
    image->texture = GetManager() ? GetManager()->Textures().CreateTexture(outW, outH, 1, texturePixels)
                                   : std::make_unique<MemoryTexture>(outW, outH, 1, texturePixels);
    // The pixels are copied because both work buffers are overwritten by the next image.
    image->rgbaPixels.assign(texturePixels, texturePixels + size_t(outW) * size_t(outH));
    image->width = int16_t(outW);
    image->height = int16_t(outH);
    image->halvedWidth = halveW ? 1 : 0;
    image->halvedHeight = halveH ? 1 : 0;
    images_[1].push_back(std::move(image));
  }
  return true;
}
