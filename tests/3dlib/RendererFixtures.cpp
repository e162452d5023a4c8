/*
 * Builds sprite, action and bitmap files as bytes in memory, and loads the first two through the
 * resource classes, so tests need no files on disk. A Writer appends the fields in file order and
 * nothing is patched afterwards, so each size or count has to be known before its data is written.
 * The loaders hand the caller an owned resource, or null when loading fails.
 */
#include "RendererFixtures.h"

#include <cstring>

#include "resource/ActRes.h"
#include "resource/SprRes.h"

namespace rtest {

namespace {

// Values go out low byte first whatever the machine's byte order: U16(0x201) writes 01 02. Each
// call returns the writer, so calls can be chained.
struct Writer {
  std::vector<uint8_t> data;
  Writer& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  Writer& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  Writer& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
  Writer& I32(int32_t v) { return U32(uint32_t(v)); }
  Writer& F32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return U32(v);
  }
  Writer& Raw(const void* p, size_t n) {
    auto* b = static_cast<const uint8_t*>(p);
    data.insert(data.end(), b, b + n);
    return *this;
  }
};

}  // namespace

// Index 0 doubles as the run mark, so even a single one takes two bytes. The count is one byte and
// runs split at 255: 5, 0, 0, 0, 7 becomes 5, 0, 3, 7, and 300 zeros become 0, 255, 0, 45.
std::vector<uint8_t> CodeIndices(const std::vector<uint8_t>& indices) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < indices.size();) {
    if (indices[i] != 0) {
      out.push_back(indices[i++]);
      continue;
    }
    size_t run = 0;
    while (i < indices.size() && indices[i] == 0 && run < 255) {
      ++run;
      ++i;
    }
    out.push_back(0);
    out.push_back(uint8_t(run));
  }
  return out;
}

std::vector<uint8_t> MakeSprFile(const std::vector<IndexedImage>& indexed, const std::vector<RgbaImage>& rgba,
                                 const std::vector<uint32_t>& paletteRgb) {
  Writer w;
  w.Raw("SP", 2).U16(0x201).U16(uint16_t(indexed.size())).U16(uint16_t(rgba.size()));
  for (const IndexedImage& img : indexed) {
    std::vector<uint8_t> coded = CodeIndices(img.indices);
    // The coded length is a 16-bit field, so an image must code to at most 65535 bytes.
    w.U16(uint16_t(img.w)).U16(uint16_t(img.h)).U16(uint16_t(coded.size())).Raw(coded.data(), coded.size());
  }
  for (const RgbaImage& img : rgba) {
    w.U16(uint16_t(img.w)).U16(uint16_t(img.h));
    // Bottom row first; each pixel alpha, blue, green, red.
    for (int y = img.h - 1; y >= 0; --y) {
      for (int x = 0; x < img.w; ++x) {
        uint32_t p = img.pixels[size_t(y) * img.w + x];
        w.U8(uint8_t(p >> 24)).U8(uint8_t(p)).U8(uint8_t(p >> 8)).U8(uint8_t(p >> 16));
      }
    }
  }
  for (int i = 0; i < 256; ++i) {
    // Entries beyond the given colours are black, as the table is written with 256 entries in any
    // case.
    uint32_t c = i < int(paletteRgb.size()) ? paletteRgb[i] : 0;
    w.U8(uint8_t(c >> 16)).U8(uint8_t(c >> 8)).U8(uint8_t(c)).U8(0);
  }
  return w.data;
}

std::vector<uint8_t> MakeActFile(const std::vector<std::vector<std::vector<ClipSpec>>>& actions) {
  Writer w;
  w.Raw("AC", 2).U16(0x205).U16(uint16_t(actions.size()));
  for (int i = 0; i < 10; ++i) w.U8(0);
  for (const auto& action : actions) {
    w.I32(int32_t(action.size()));
    for (const auto& motion : action) {
      for (int i = 0; i < 8; ++i) w.I32(0);
      w.I32(int32_t(motion.size()));
      for (const ClipSpec& c : motion) {
        w.I32(c.x).I32(c.y).I32(c.index).U32(c.flags);
        w.U8(255).U8(255).U8(255).U8(255);
        w.F32(c.zoomX).F32(c.zoomY).I32(0).I32(c.type).I32(0).I32(0);
      }
      w.I32(-1);  // event
      w.I32(0);   // anchors
    }
  }
  w.U32(0);  // events
  // One float for each action, matching the action count in the header.
  for (size_t i = 0; i < actions.size(); ++i) w.F32(4.0f);
  return w.data;
}

std::unique_ptr<CSprRes> LoadSpr(const std::vector<uint8_t>& file, CResMgr* manager) {
  auto spr = std::make_unique<CSprRes>();
  // The manager makes the textures of 32-bit images, so it is set before loading.
  spr->SetManager(manager);
  if (!spr->LoadFromMemory("test.spr", file.data(), file.size())) return nullptr;
  return spr;
}

std::unique_ptr<CActRes> LoadAct(const std::vector<uint8_t>& file) {
  auto act = std::make_unique<CActRes>();
  if (!act->LoadFromMemory("test.act", file.data(), file.size())) return nullptr;
  return act;
}

std::vector<uint8_t> MakeBmp24(int w, int h, const std::vector<uint32_t>& pixels) {
  // BMP rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes, the stride is 12, and the
  // loop below adds 3 zeros.
  const int stride = (w * 3 + 3) & ~3;
  Writer b;
  b.Raw("BM", 2).U32(uint32_t(54 + stride * h)).U32(0).U32(54);
  b.U32(40).I32(w).I32(h).U16(1).U16(24).U32(0).U32(uint32_t(stride * h)).U32(0).U32(0).U32(0).U32(0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      uint32_t p = pixels[size_t(y) * w + x];
      b.U8(uint8_t(p)).U8(uint8_t(p >> 8)).U8(uint8_t(p >> 16));
    }
    for (int i = w * 3; i < stride; ++i) b.U8(0);
  }
  return b.data;
}

std::vector<uint8_t> MakeBmp24(int w, int h, uint32_t rgb) {
  return MakeBmp24(w, h, std::vector<uint32_t>(size_t(w) * h, rgb));
}

IndexedImage SolidImage(int16_t w, int16_t h, uint8_t index) {
  IndexedImage img;
  img.w = w;
  img.h = h;
  img.indices.assign(size_t(w) * h, index);
  return img;
}

}  // namespace rtest
