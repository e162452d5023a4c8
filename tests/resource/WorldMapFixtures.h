/*
 * Builds the bytes of ".gat", ".gnd" and ".rsw" files in memory from small descriptions. A test
 * changes the spec fields it cares about, leaves the rest at their defaults, and passes the spec
 * to the matching Make function, which appends field after field to a restest::Bytes and returns
 * its data. For ground and world files the version in the spec decides which optional parts are
 * written. Sizes and counts are not checked against the vectors behind them, so a header can be
 * made to disagree with its body.
 */
#pragma once
// Writers of the tests' own for the three map files (".gat", ".gnd", ".rsw"),
// laid out field by field from the formats so that the readers are checked
// against an independent description of the bytes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ResTestSupport.h"

namespace maptest {

// --- cell attributes ----------------------------------------------------------

struct GatCell {
  float h[4] = {0, 0, 0, 0};
  uint32_t type = 0;
};

// Width and height go into the header as given, while the body holds exactly the cells passed in;
// a short or long list therefore yields a truncated or oversized file.
inline std::vector<uint8_t> MakeGat(uint8_t major, uint8_t minor, int32_t width, int32_t height,
                                    const std::vector<GatCell>& cells) {
  restest::Bytes b;
  b.Raw("OZAT").U8(major).U8(minor).I32(width).I32(height);
  for (const GatCell& c : cells) {
    for (float h : c.h) b.F32(h);
    b.U32(c.type);
  }
  return b.data;
}

// A grid whose cell (x, y) has corner heights x + 10y + {0, 0.25, 0.5, 0.75}
// and type (x + y) % 7.
inline std::vector<GatCell> NumberedCells(int width, int height) {
  std::vector<GatCell> cells;
  // Rows are the outer loop, so cell (x, y) lands at index x + y * width. Cell (3, 2) gets heights
  // 23, 23.25, 23.5, 23.75 and type 5; the quarter steps are exact in a float, so tests can
  // compare for equality.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      GatCell c;
      for (int k = 0; k < 4; ++k) c.h[k] = float(x + 10 * y) + 0.25f * float(k);
      c.type = uint32_t((x + y) % 7);
      cells.push_back(c);
    }
  return cells;
}

// --- ground -------------------------------------------------------------------

struct GndWaterSpec {
  float level = 0, waveHeight = 0, waveSpeed = 0, wavePitch = 0;
  int32_t type = 0, animSpeed = 0;
};

struct GndSpec {
  uint8_t major = 1, minor = 7;
  uint32_t width = 2, height = 2;
  float zoom = 10.0f;
  std::vector<std::string> names;  // each written into nameLength bytes (cut, NUL-padded)
  uint32_t nameLength = 16;
  std::vector<std::array<uint8_t, 256>> lightmaps;
  // Written between the lightmap count and the lightmaps. Changing these does not change the 256
  // bytes written per lightmap.
  std::array<uint32_t, 3> lightmapExtra = {8, 8, 1};
  struct Surface {
    float u[4] = {0, 1, 0, 1};
    float v[4] = {0, 0, 1, 1};
    int16_t texture = 0;
    uint16_t lightmap = 0;
    uint8_t colour[4] = {255, 255, 255, 255};
  };
  std::vector<Surface> surfaces;
  struct Cube {
    float h[4] = {0, 0, 0, 0};
    int32_t top = 0, front = -1, right = -1;
  };
  std::vector<Cube> cubes;  // width x height are written; missing ones are default cubes
  // Water section (minor 8 and later).
  GndWaterSpec water;
  uint32_t waterAcross = 0, waterDown = 0;
  std::vector<float> levels;                // minor 8
  std::vector<GndWaterSpec> partSettings;  // minor 9
  // Overrides of the counts as written.
  int64_t textureCountField = -1, lightmapCountField = -1, surfaceCountField = -1;
};

// The type comes second in the file, right after the level, unlike the member order of
// GndWaterSpec.
inline void PutWater(restest::Bytes& b, const GndWaterSpec& w) {
  b.F32(w.level).I32(w.type).F32(w.waveHeight).F32(w.waveSpeed).F32(w.wavePitch).I32(w.animSpeed);
}

inline std::vector<uint8_t> MakeGnd(const GndSpec& s) {
  restest::Bytes b;
  b.Raw("OZGN").U8(s.major).U8(s.minor).U32(s.width).U32(s.height).F32(s.zoom);
  // A negative override means the real vector size. The override fields are 64 bits wide so that
  // -1 stays distinct from every 32-bit count, 0xFFFFFFFF included.
  b.U32(s.textureCountField >= 0 ? uint32_t(s.textureCountField) : uint32_t(s.names.size())).U32(s.nameLength);
  for (const std::string& n : s.names) {
    // With nameLength 16, "a.bmp" becomes 5 characters and 11 NULs; a name of 16 or more
    // characters fills the field and has no terminator.
    std::string field = n.substr(0, s.nameLength);
    field.resize(s.nameLength, '\0');
    b.Raw(field);
  }
  b.U32(s.lightmapCountField >= 0 ? uint32_t(s.lightmapCountField) : uint32_t(s.lightmaps.size()));
  for (uint32_t x : s.lightmapExtra) b.U32(x);
  for (const auto& lm : s.lightmaps) b.data.insert(b.data.end(), lm.begin(), lm.end());
  b.U32(s.surfaceCountField >= 0 ? uint32_t(s.surfaceCountField) : uint32_t(s.surfaces.size()));
  for (const auto& f : s.surfaces) {
    for (float u : f.u) b.F32(u);
    for (float v : f.v) b.F32(v);
    b.I16(f.texture).U16(f.lightmap);
    for (uint8_t c : f.colour) b.U8(c);
  }
  // Grids too large to write (the overflow cases) get only the given cubes.
  const size_t cubeCount = size_t(s.width) * s.height;
  // Up to 65536 cubes the grid is written in full: a 2 x 2 grid with one given cube gets that cube
  // and three default ones, and cubes beyond the fourth are dropped. The limit keeps a huge width
  // and height from producing a huge buffer.
  const size_t written = cubeCount <= 65536 ? cubeCount : s.cubes.size();
  for (size_t i = 0; i < written; ++i) {
    GndSpec::Cube c = i < s.cubes.size() ? s.cubes[i] : GndSpec::Cube{};
    for (float h : c.h) b.F32(h);
    b.I32(c.top).I32(c.front).I32(c.right);
  }
  // Only the minor number is tested. The across and down counts are written apart from the lists
  // that follow, so a test must keep them in step with levels or partSettings to get a consistent
  // file.
  if (s.minor >= 8) {
    PutWater(b, s.water);
    b.U32(s.waterAcross).U32(s.waterDown);
    if (s.minor == 8)
      for (float l : s.levels) b.F32(l);
    if (s.minor == 9)
      for (const auto& w : s.partSettings) PutWater(b, w);
  }
  return b.data;
}

// --- world --------------------------------------------------------------------

inline std::string Field(const std::string& text, size_t size) {
  // The result is exactly size bytes, which keeps later fields at fixed offsets. Text that fills
  // the whole size leaves no room for a NUL.
  std::string f = text.substr(0, size);
  f.resize(size, '\0');
  return f;
}

struct RswModelSpec {
  std::string name = "tree01";
  int32_t animType = 2;
  float animSpeed = 0.5f;
  int32_t blockType = 7;
  uint8_t flag = 1;
  std::string modelFile = "\xC7\xCA\xB5\xE5\\tree.rsm";
  std::string nodeName = "trunk";
  float pos[3] = {1, 2, 3}, rot[3] = {0, 90, 0}, scale[3] = {1, 1.5f, 1};
};
struct RswSoundSpec {
  std::string name = "birds", wave = "birds.wav";
  float pos[3] = {10, -5, 20};
  float volume = 0.8f;
  int32_t width = 3, height = 4;
  float range = 120.0f, cycle = 9.5f;
};
struct RswEffectSpec {
  std::string name = "smoke";
  float pos[3] = {-4, 0, 8};
  int32_t id = 47;
  float params[5] = {1, 2, 3, 4, 5};
};
// One object: type 1 model, 2 skipped body, 3 sound, 4 effect, other: bare type.
struct RswObject {
  uint32_t type = 1;
  RswModelSpec model;
  RswSoundSpec sound;
  RswEffectSpec effect;
};

struct RswSpec {
  uint8_t major = 2, minor = 1;
  // Stored in the file from version 2.5 on, and also decides whether a 2.6 model carries its flag
  // byte: the default 200 includes it, 185 would not.
  uint32_t build = 200;
  uint8_t rendererFlag = 1;
  std::string ground = "prontera.gnd", attr = "prontera.gat", source = "prontera.src";
  float waterLevel = -3.5f, waveHeight = 0.75f, waveSpeed = 1.5f;
  int32_t waterType = 4;
  float wavePitch = 40.0f;
  int32_t animSpeed = 6;
  int32_t longitude = 30, latitude = 60;
  float diffuse[3] = {0.9f, 0.8f, 0.7f}, ambient[3] = {0.4f, 0.35f, 0.3f};
  int32_t extent[4] = {-600, 700, -800, 900};
  std::vector<RswObject> objects;
  int64_t objectCountField = -1;
  bool writeTree = true;  // for 2.1 and later
};

// Packs the version so that one comparison orders it: 2.1 gives 0x201, which is above 1.9 as
// 0x109.
inline int RswVer(const RswSpec& s) { return s.major << 8 | s.minor; }

inline std::vector<uint8_t> MakeRsw(const RswSpec& s) {
  const int v = RswVer(s);
  restest::Bytes b;
  b.Raw("OZSW").U8(s.major).U8(s.minor);
  if (v >= 0x205) b.U32(s.build);
  if (v >= 0x202) b.U8(s.rendererFlag);
  b.Raw(Field("ini file", 40)).Raw(Field(s.ground, 40));
  if (v >= 0x104) b.Raw(Field(s.attr, 40));
  b.Raw(Field(s.source, 40));
  // Water settings are written for 2.0 to 2.5 in full and for 1.x in stages: 1.3 adds the level,
  // 1.8 the type and wave values, 1.9 the animation speed. From 2.6 on there are none here.
  if (s.major == 2 && s.minor < 6) {
    b.F32(s.waterLevel).I32(s.waterType).F32(s.waveHeight).F32(s.waveSpeed).F32(s.wavePitch).I32(s.animSpeed);
  } else if (s.major == 1) {
    if (s.minor >= 3) b.F32(s.waterLevel);
    if (s.minor >= 8) b.I32(s.waterType).F32(s.waveHeight).F32(s.waveSpeed).F32(s.wavePitch);
    if (s.minor >= 9) b.I32(s.animSpeed);
  }
  if (v >= 0x105) {
    b.I32(s.longitude).I32(s.latitude);
    for (float d : s.diffuse) b.F32(d);
    for (float a : s.ambient) b.F32(a);
  }
  // A fixed value with no field in the spec. It precedes the extent although it came in one
  // version later, so a 1.6 file goes straight from the ambient colour to the extent.
  if (v >= 0x107) b.F32(0.5f);
  if (v >= 0x106)
    for (int32_t e : s.extent) b.I32(e);
  b.U32(s.objectCountField >= 0 ? uint32_t(s.objectCountField) : uint32_t(s.objects.size()));
  for (const RswObject& o : s.objects) {
    b.U32(o.type);
    // A type other than 1 to 4 matches no branch, so the next object starts right after its type
    // number.
    if (o.type == 1) {
      const RswModelSpec& m = o.model;
      if (v >= 0x103) {
        b.Raw(Field(m.name, 40)).I32(m.animType).F32(m.animSpeed).I32(m.blockType);
        // The byte sits between the block type and the model file name; a reader that gets this
        // condition wrong misreads the names and everything after them.
        if (v == 0x206 && s.build >= 186) b.U8(m.flag);
      }
      b.Raw(Field(m.modelFile, 80)).Raw(Field(m.nodeName, 80));
      for (float f : m.pos) b.F32(f);
      for (float f : m.rot) b.F32(f);
      for (float f : m.scale) b.F32(f);
    } else if (o.type == 2) {
      // A filler that is not zero makes a reader that skips the wrong length pick up 0xAB bytes as
      // its next object type.
      b.Fill(108, 0xAB);
    } else if (o.type == 3) {
      const RswSoundSpec& x = o.sound;
      b.Raw(Field(x.name, 80)).Raw(Field(x.wave, 80));
      for (float f : x.pos) b.F32(f);
      b.F32(x.volume).I32(x.width).I32(x.height).F32(x.range);
      if (v >= 0x200) b.F32(x.cycle);
    } else if (o.type == 4) {
      const RswEffectSpec& e = o.effect;
      b.Raw(Field(e.name, 80));
      for (float f : e.pos) b.F32(f);
      b.I32(e.id);
      for (float p : e.params) b.F32(p);
    }
  }
  // The tree is 1365 nodes of 12 floats, 65520 bytes. The last value is 16379, small enough for a
  // float to hold exactly. Clearing writeTree ends the file after the objects.
  if (v >= 0x201 && s.writeTree) {
    // Node i holds the values 12i .. 12i + 11.
    for (int i = 0; i < 1365; ++i)
      for (int k = 0; k < 12; ++k) b.F32(float(12 * i + k));
  }
  return b.data;
}

}  // namespace maptest
