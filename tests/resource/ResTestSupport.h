#pragma once
// Fixtures of the resource tests: a game folder in a temporary directory, a
// fake clock, recorded message boxes and textures, and small writers that build
// sprite, action and image files byte by byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "resource/ResMgr.h"
#include "resource/TextureSink.h"

namespace restest {

// Little-endian byte string builder.
class Bytes {
 public:
  Bytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  Bytes& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  Bytes& I16(int16_t v) { return U16(uint16_t(v)); }
  Bytes& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
  Bytes& I32(int32_t v) { return U32(uint32_t(v)); }
  Bytes& F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return U32(u);
  }
  Bytes& Raw(std::string_view s) {
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Raw(const std::vector<uint8_t>& v) {
    data.insert(data.end(), v.begin(), v.end());
    return *this;
  }
  Bytes& Fill(size_t n, uint8_t v = 0) {
    data.insert(data.end(), n, v);
    return *this;
  }
  std::vector<uint8_t> data;
};

// A game folder as current folder, with the clock, message boxes and textures
// of the test, and the test's own resource manager.
class ResTest : public ::testing::Test {
 protected:
  ResTest();
  ~ResTest() override;

  // Writes a file under the game folder's "data/" (name with '\' or '/').
  void WriteData(std::string_view name, const std::vector<uint8_t>& bytes);
  void WriteGameFile(std::string_view name, const std::vector<uint8_t>& bytes);
  // The texts of the recorded boxes.
  std::vector<std::string> BoxTexts() const;

  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::FakeClock clock_;
  platform::ScopedClock scopedClock_{&clock_};
  platform::RecordingMessageBoxSink boxes_;
  MemoryTextureSink textures_;
  CResMgr resources_;
};

// --- sprite and action files -------------------------------------------------

struct SprIndexed {
  int16_t w = 0, h = 0;
  std::vector<uint8_t> pixels;  // w x h indices (raw)
  std::vector<uint8_t> coded;   // when not empty, written as is (version 0x201)
};
struct SprRgba {
  int16_t w = 0, h = 0;
  std::vector<uint32_t> pixels;  // w x h ARGB, top row first
};
// A sprite file of the version; palette entries (r, g, b, x) * 256 for 0x101+.
std::vector<uint8_t> MakeSpr(uint16_t version, const std::vector<SprIndexed>& indexed,
                             const std::vector<SprRgba>& rgba = {}, const std::vector<uint8_t>& palette = {});

struct ActClipSpec {
  int32_t x = 0, y = 0, index = 0;
  uint32_t flags = 0;
  uint8_t colour[4] = {255, 255, 255, 255};
  float zoomX = 1.0f, zoomY = 1.0f;
  int32_t angle = 0, type = 0;
  int32_t w = 0, h = 0;  // version 0x205
};
struct ActMotionSpec {
  std::vector<ActClipSpec> clips;
  int32_t declaredClips = -1;  // >= 0: written as the clip count instead of clips.size()
  int32_t eventId = -1;
  std::vector<std::array<int32_t, 3>> anchors;  // x, y, attribute
};
struct ActSpec {
  uint16_t version = 0x205;
  std::vector<std::vector<ActMotionSpec>> actions;
  std::vector<std::string> events;
  std::vector<float> delays;  // written for 0x202+ (one per action)
};
std::vector<uint8_t> MakeAct(const ActSpec& spec);

// --- images ------------------------------------------------------------------

// 24-bit (pixels ARGB) or 8-bit (indices with a BGRX palette) BMP, bottom-up.
std::vector<uint8_t> MakeBmp24(int w, int h, const std::vector<uint32_t>& pixels);
std::vector<uint8_t> MakeBmp8(int w, int h, const std::vector<uint8_t>& indices, const std::vector<uint8_t>& paletteBgrx,
                              uint32_t coloursUsed);
// TGA type 2 or 10 (bits 24 or 32), bottom row first. RLE packs runs and may
// cross rows.
std::vector<uint8_t> MakeTga(int w, int h, int bits, bool rle, const std::vector<uint32_t>& pixels);
// PNG written with libpng: colour type and bit depth as given, rows of raw
// samples; trns is the tRNS chunk (empty for none).
std::vector<uint8_t> MakePng(int w, int h, int colourType, int bitDepth, const std::vector<std::vector<uint8_t>>& rows,
                             const std::vector<uint8_t>& paletteRgb = {}, const std::vector<uint8_t>& trns = {},
                             bool interlace = false, const std::vector<uint16_t>& trnsColour = {});
// JPEG of RGB pixels at the quality.
std::vector<uint8_t> MakeJpeg(int w, int h, const std::vector<uint32_t>& pixels, int quality);

// GIF pieces.
std::vector<uint8_t> GifLzwEncode(const std::vector<uint8_t>& indices, int minCodeSize);
struct GifImageSpec {
  int left = 0, top = 0, w = 0, h = 0;
  std::vector<uint8_t> indices;
  std::vector<uint8_t> localTableRgb;  // empty: global table
  bool gce = false;
  uint16_t delay = 0;
  bool transparent = false;
  uint8_t transparentIndex = 0;
  std::vector<uint8_t> lzw;  // when not empty, used as the LZW data (min code size 8... see minCode)
  int minCode = 0;           // 0: chosen from the table size
};
std::vector<uint8_t> MakeGif(int w, int h, const std::vector<uint8_t>& globalTableRgb, uint8_t background,
                             const std::vector<GifImageSpec>& images, int netscapeLoops = -1, bool trailer = true);

// zlib compress.
std::vector<uint8_t> Compress(const std::vector<uint8_t>& data);

}  // namespace restest
