#pragma once
// Small sprite and action files written by the tests themselves, for the
// atlas, the act-motion drawing, the cursor and the golden frames.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CActRes;
class CSprRes;
class CResMgr;

namespace rtest {

struct IndexedImage {
  int16_t w = 0, h = 0;
  std::vector<uint8_t> indices;  // w x h, top row first; 0 is transparent
};
struct RgbaImage {
  int16_t w = 0, h = 0;
  std::vector<uint32_t> pixels;  // w x h ARGB, top row first
};
// Run-length codes indices (a 0 and a count for runs of index 0).
std::vector<uint8_t> CodeIndices(const std::vector<uint8_t>& indices);
// A sprite file of version 2.1 with a palette of 256 (red, green, blue, 0) entries.
std::vector<uint8_t> MakeSprFile(const std::vector<IndexedImage>& indexed, const std::vector<RgbaImage>& rgba,
                                 const std::vector<uint32_t>& paletteRgb);

struct ClipSpec {
  int32_t x = 0, y = 0, index = 0;
  uint32_t flags = 0;  // bit 0 mirrored
  float zoomX = 1.0f, zoomY = 1.0f;
  int32_t type = 0;    // 0 indexed, 1 RGBA
};
// An action file of version 2.5: actions of motions of clips.
std::vector<uint8_t> MakeActFile(const std::vector<std::vector<std::vector<ClipSpec>>>& actions);

// The manager, when given, makes its 32-bit images' textures.
std::unique_ptr<CSprRes> LoadSpr(const std::vector<uint8_t>& file, CResMgr* manager = nullptr);
std::unique_ptr<CActRes> LoadAct(const std::vector<uint8_t>& file);

// A 24-bit BMP file of one colour (no alpha channel).
std::vector<uint8_t> MakeBmp24(int w, int h, uint32_t rgb);
// The same of w x h pixels (0x00RRGGBB, top row first).
std::vector<uint8_t> MakeBmp24(int w, int h, const std::vector<uint32_t>& pixels);

// A sprite of one w x h image of one colour (index 1), palette entry 1 = rgb.
IndexedImage SolidImage(int16_t w, int16_t h, uint8_t index = 1);

}  // namespace rtest
