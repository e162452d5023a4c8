#pragma once
// Ground files (".gnd"): a map's ground as a grid of cells with four corner
// heights and up to three textured faces each, lit by 8 x 8 lightmaps; newer
// files also carry the map's water. The resource keeps the file image open:
// texture names, lightmaps, surfaces and cells are read in place from it by
// the accessors below, so a load costs one read of the file.
//
// File layout (little-endian):
//   "OZGN", major 1, minor >= 7, width, height (u32), zoom (f32),
//   texture count n, name length L (u32), n names of L bytes,
//   lightmap count m, three u32 (not used), m lightmaps of 256 bytes,
//   surface count s, s surfaces of 40 bytes, width x height cells of 28 bytes,
//   from minor 8 the water section: 24 bytes of settings, parts across U and
//   down V (u32), then minor 8: U x V levels (f32); minor 9: U x V settings of
//   24 bytes; later minors: nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ByteReader.h"
#include "resource/Res.h"
#include "resource/ResSupport.h"

class CTexture;

// One face: texture coordinates of its four corners, the texture and lightmap
// it uses and its colour (four bytes in file order, as one little-endian word).
struct GND_SURFACE {
  float u[4] = {0, 0, 0, 0};
  float v[4] = {0, 0, 0, 0};
  int16_t textureIndex = 0;
  uint16_t lightmapIndex = 0;
  uint32_t colour = 0;
};

// One cell: corner heights at (column, row), (column + 1, row), (column,
// row + 1), (column + 1, row + 1), and the surface indices of its top face,
// its face towards the next row and its face towards the next column. An index
// below 0 or not below the surface count means no face.
struct GND_CUBE {
  float h[4] = {0, 0, 0, 0};
  int32_t top = -1;
  int32_t front = -1;
  int32_t right = -1;
};

// Water settings, and the animation state the world keeps per water part.
struct GND_WATER {
  float level = 0.0f;
  int32_t type = 0;
  float waveHeight = 0.0f;
  float waveSpeed = 0.0f;
  float wavePitch = 0.0f;
  int32_t textureAnimSpeed = 0;
  int32_t frame = 0;
};

class CGndRes : public CRes {
 public:
  static constexpr uint32_t kLightmapSize = 256;
  static constexpr uint32_t kSurfaceSize = 40;
  static constexpr uint32_t kCubeSize = 28;
  static constexpr uint32_t kWaterSettingsSize = 24;
  static constexpr uint8_t kLowestMinorVersion = 7;

  std::unique_ptr<CRes> Clone() const override { return std::make_unique<CGndRes>(); }
  // Opens the file and keeps its image; false when it is missing, does not
  // begin with "OZGN", has an unsupported version or is shorter than its
  // counts say.
  bool Load(const char* fullName) override;
  // Forgets texture names, lightmaps, surfaces and cells (counts, water and
  // the file image stay).
  void Reset() override;

  // 1 once the magic was accepted.
  int32_t LoadedFlag() const { return loaded_; }
  uint8_t MajorVersion() const { return major_; }
  uint8_t MinorVersion() const { return minor_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  float Zoom() const { return zoom_; }
  int32_t TextureCount() const { return textureCount_; }
  int32_t SurfaceCount() const { return surfaceCount_; }
  int32_t LightmapCount() const { return lightmapCount_; }

  // The texture name of an index up to its first NUL (at most L bytes);
  // empty for an index outside the list.
  std::string_view GetTextureName(int index) const;
  size_t TextureNameCount() const { return textureNames_.size(); }
  // Copies lightmap record 'index' (256 bytes: 64 brightness bytes, then 64
  // colour texels of three bytes); false (destination untouched) outside.
  bool GetLightmap(int index, uint8_t* destination) const;
  // A surface record; false outside 0..count-1. (Read in place: the load
  // checked that the file holds every record its counts name.)
  bool GetSurface(int index, GND_SURFACE& out) const {
    if (!HasSurface(index)) return false;
    const uint8_t* p = surfaces_ + size_t(index) * kSurfaceSize;
    for (int k = 0; k < 4; ++k) out.u[k] = F32At(p + 4 * k);
    for (int k = 0; k < 4; ++k) out.v[k] = F32At(p + 16 + 4 * k);
    out.textureIndex = static_cast<int16_t>(platform::LoadLittleEndian<uint16_t>(p + 32));
    out.lightmapIndex = platform::LoadLittleEndian<uint16_t>(p + 34);
    out.colour = platform::LoadLittleEndian<uint32_t>(p + 36);
    return true;
  }
  // The cell at (column, row); false outside the grid.
  bool GetCube(int column, int row, GND_CUBE& out) const {
    if (!cells_ || column < 0 || column >= width_ || row < 0 || row >= height_) return false;
    const uint8_t* p = cells_ + (size_t(row) * size_t(width_) + size_t(column)) * kCubeSize;
    for (int k = 0; k < 4; ++k) out.h[k] = F32At(p + 4 * k);
    out.top = static_cast<int32_t>(platform::LoadLittleEndian<uint32_t>(p + 16));
    out.front = static_cast<int32_t>(platform::LoadLittleEndian<uint32_t>(p + 20));
    out.right = static_cast<int32_t>(platform::LoadLittleEndian<uint32_t>(p + 24));
    return true;
  }
  // True when the surface index names a face.
  bool HasSurface(int32_t index) const { return surfaces_ && index >= 0 && index < surfaceCount_; }

  // The map's water settings of a version 1.8 file (zeros otherwise).
  const GND_WATER& WaterSettings() const { return water_; }
  int32_t WaterPartsAcross() const { return waterAcross_; }
  int32_t WaterPartsDown() const { return waterDown_; }
  const std::vector<float>& WaterLevels() const { return waterLevels_; }
  std::vector<GND_WATER>& WaterParts() { return waterParts_; }
  const std::vector<GND_WATER>& WaterParts() const { return waterParts_; }

 private:
  static float F32At(const uint8_t* p) {
    const uint32_t bits = platform::LoadLittleEndian<uint32_t>(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  // name: the file's, for the messages.
  bool ReadBody(platform::ByteReader& in, const char* name);
  bool ReadWater(platform::ByteReader& in, const char* name);

  int32_t loaded_ = 0;
  uint8_t major_ = 0;
  uint8_t minor_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  float zoom_ = 10.0f;
  int32_t textureCount_ = 0;
  int32_t surfaceCount_ = 0;
  int32_t lightmapCount_ = 0;
  GND_WATER water_;
  int32_t waterAcross_ = 0;
  int32_t waterDown_ = 0;
  std::vector<float> waterLevels_;
  std::vector<GND_WATER> waterParts_;
  uint32_t nameLength_ = 0;
  std::vector<const uint8_t*> textureNames_;
  const uint8_t* lightmaps_ = nullptr;
  const uint8_t* surfaces_ = nullptr;
  const uint8_t* cells_ = nullptr;
  resdetail::ResFile file_;
};
