/*
 * Reads a ground file without copying its bulk: the texture names, lightmaps, surfaces and cells
 * stay in the image held by file_, and members point into it. Load drops the old pointers, opens
 * the file and checks its magic; ReadBody then takes the sections in file order, testing each
 * count against the bytes left before using it, and ReadWater copies the water values into lists
 * of their own.
 */
#include "resource/GndRes.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/text/CodePage.h"
#include "platform/text/LogText.h"
#include "resource/ResMgr.h"

namespace {

// The counts are kept as int32_t members, so a larger one is refused before the cast.
constexpr uint64_t kMaxCount = uint64_t(std::numeric_limits<int32_t>::max());

// True when count records of recordSize bytes are still in the reader.
bool Fits(const platform::ByteReader& in, uint64_t count, uint64_t recordSize) {
  // Dividing the bytes left avoids the overflow that count * recordSize could have: 100 bytes hold
  // 3 records of 28.
  return count <= kMaxCount && (recordSize == 0 || count <= in.Remaining() / recordSize);
}

// Returns false in every case, so a caller can report and give up in one statement.
bool Fail(const char* name, const char* what) {
  std::fprintf(stderr, "CGndRes: %s: %s\n", platform::LogText(name, platform::kCodePageKorean).c_str(), what);
  return false;
}

void ReadWaterSettings(platform::ByteReader& in, GND_WATER& w) {
  in.F32(w.level);
  in.I32(w.type);
  in.F32(w.waveHeight);
  in.F32(w.waveSpeed);
  in.F32(w.wavePitch);
  in.I32(w.textureAnimSpeed);
}
}  // namespace

bool CGndRes::Load(const char* fullName) {
  // Opening replaces the image: nothing may keep pointing into the old one.
  Reset();
  if (!file_.Open(Files(), fullName)) return false;
  platform::ByteReader in(file_.Data(), file_.Size());
  const uint8_t* magic = in.Take(4);
  if (!magic || std::memcmp(magic, "OZGN", 4) != 0) return false;
  loaded_ = 1;
  return ReadBody(in, fullName);
}

bool CGndRes::ReadBody(platform::ByteReader& in, const char* name) {
  if (!in.U8(major_) || !in.U8(minor_)) return Fail(name, "the file ends inside its header");
  if (major_ != 1 || minor_ < kLowestMinorVersion) return false;
  uint32_t width = 0, height = 0, textureCount = 0, nameLength = 0;
  in.U32(width);
  in.U32(height);
  in.F32(zoom_);
  in.U32(textureCount);
  if (!in.U32(nameLength)) return Fail(name, "the file ends inside its header");

  // Each name holds its NUL inside its L bytes: names of no bytes are no names.
  if (!Fits(in, textureCount, nameLength) || (textureCount > 0 && nameLength == 0))
    return Fail(name, "the texture names do not fit in the file");
  textureCount_ = int32_t(textureCount);
  nameLength_ = nameLength;
  // Sized only after the check above: each name takes at least one byte, so a false count cannot
  // ask for more entries than the file has bytes.
  textureNames_.resize(textureCount);
  for (uint32_t i = 0; i < textureCount; ++i) textureNames_[i] = in.Take(nameLength);

  uint32_t lightmapCount = 0;
  if (!in.U32(lightmapCount) || !in.Skip(12) || !Fits(in, lightmapCount, kLightmapSize))
    return Fail(name, "the lightmaps do not fit in the file");
  lightmapCount_ = int32_t(lightmapCount);
  lightmaps_ = in.Take(size_t(lightmapCount) * kLightmapSize);

  uint32_t surfaceCount = 0;
  if (!in.U32(surfaceCount) || !Fits(in, surfaceCount, kSurfaceSize))
    return Fail(name, "the surfaces do not fit in the file");
  surfaceCount_ = int32_t(surfaceCount);
  surfaces_ = in.Take(size_t(surfaceCount) * kSurfaceSize);

  // width x height x 28 overflows 32 bits long before a file can hold it.
  if (width > kMaxCount || height > kMaxCount || !Fits(in, uint64_t(width) * height, kCubeSize))
    return Fail(name, "the cells do not fit in the file");
  // Stored here and not when read, so a file refused earlier leaves these members alone.
  width_ = int32_t(width);
  height_ = int32_t(height);
  cells_ = in.Take(size_t(width) * size_t(height) * kCubeSize);

  if (minor_ >= 8 && !ReadWater(in, name)) return false;
  return in.Ok();
}

bool CGndRes::ReadWater(platform::ByteReader& in, const char* name) {
  GND_WATER settings;
  ReadWaterSettings(in, settings);
  uint32_t across = 0, down = 0;
  in.U32(across);
  if (!in.U32(down) || across > kMaxCount || down > kMaxCount)
    return Fail(name, "the water section is cut short");
  waterAcross_ = int32_t(across);
  waterDown_ = int32_t(down);
  // Both factors are below 2^31, so the product fits in 64 bits.
  const uint64_t parts = uint64_t(across) * down;
  if (minor_ == 8) {
    if (!Fits(in, parts, 4)) return Fail(name, "the water levels do not fit in the file");
    water_ = settings;
    waterLevels_.reserve(waterLevels_.size() + parts);
    waterParts_.reserve(waterParts_.size() + parts);
    for (uint64_t i = 0; i < parts; ++i) {
      float level = 0;
      in.F32(level);
      waterLevels_.push_back(level);
      // Each part differs from the shared settings block only in its level.
      GND_WATER part = settings;
      part.level = level;
      waterParts_.push_back(part);
    }
  } else if (minor_ == 9) {
    // The first settings block is read and not used: every part has its own.
    if (!Fits(in, parts, kWaterSettingsSize)) return Fail(name, "the water parts do not fit in the file");
    waterLevels_.reserve(waterLevels_.size() + parts);
    waterParts_.reserve(waterParts_.size() + parts);
    for (uint64_t i = 0; i < parts; ++i) {
      GND_WATER part;
      ReadWaterSettings(in, part);
      waterParts_.push_back(part);
      // Both lists grow together, so one index names the same part in each.
      waterLevels_.push_back(part.level);
    }
  }
  return true;
}

// The counts keep their values, so the getters must look at the pointers or the list as well.
void CGndRes::Reset() {
  textureNames_.clear();
  lightmaps_ = nullptr;
  surfaces_ = nullptr;
  cells_ = nullptr;
}

std::string_view CGndRes::GetTextureName(int index) const {
  if (index < 0 || size_t(index) >= textureNames_.size() || !textureNames_[size_t(index)]) return {};
  // The view reaches into the file image, so it is good only until the next Load.
  return platform::ByteReader(textureNames_[size_t(index)], nameLength_).FixedText(nameLength_);
}

// The destination must have room for kLightmapSize bytes; on false it is left untouched.
bool CGndRes::GetLightmap(int index, uint8_t* destination) const {
  if (!lightmaps_ || index < 0 || index >= lightmapCount_ || !destination) return false;
  std::memcpy(destination, lightmaps_ + size_t(index) * kLightmapSize, kLightmapSize);
  return true;
}

