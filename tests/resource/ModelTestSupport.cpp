/*
 * Turns plain model descriptions into file bytes and stands in for the texture cache while those
 * files are loaded. Each Make function writes its fields in file order, choosing the layout by
 * version, and leaves the shared records to the Put helpers. Counts normally come from the
 * containers; an override replaces the stored number and leaves the data as it is, which is how
 * damaged files are made. Descriptions are not checked for consistency.
 */
#include "ModelTestSupport.h"

#include "resource/ResMgr.h"

namespace modeltest {

using restest::Bytes;

ModelTexture* FakeTextureCache::GetTexture(std::string_view name, int keyFlag, int keepSize, int arg1, int arg2) {
  calls.push_back({std::string(name), keyFlag, keepSize, arg1, arg2});
  return Get(std::string(name));
}

// The map lookup inserts an empty entry for a new name, which is filled at once. Later requests
// return the same pointer, valid as long as the cache lives, so use counts add up over all models
// of a test.
ModelTexture* FakeTextureCache::Get(const std::string& name) {
  auto& entry = textures[name];
  if (!entry) entry = std::make_unique<ModelTexture>(name);
  return entry.get();
}

// Keeps the texture alive, as the map still owns it. The pointer must not be null, since its name
// is read.
void FakeTextureCache::Release(ModelTexture* texture) { released.push_back(texture->GetName()); }

std::vector<std::string> FakeTextureCache::CallNames() const {
  std::vector<std::string> out;
  for (const Call& c : calls) out.push_back(c.name);
  return out;
}

ModelTest::ModelTest() { resources_.SetModelTextures(&cache_); }

// resources_ belongs to the base class and outlives cache_, which is destroyed right after this
// body. Models still cached at that point would release their textures into a dead cache.
ModelTest::~ModelTest() {
  // Cached models drop their textures into this test's cache.
  resources_.UnloadAll();
}

// Longer names are cut to 40 bytes, and a name of exactly 40 gets no terminating NUL.
void PutName40(Bytes& b, const std::string& name) {
  std::string field = name.substr(0, 40);
  field.resize(40, '\0');
  b.Raw(field);
}

namespace {

// Nine floats make 36 bytes, the flag makes 40, and the 192 derived bytes between them make 36 +
// 192 + 4 = 232.
void PutBox(Bytes& b, const Box& box, size_t size) {
  for (float v : box.values) b.F32(v);
  if (size == 232) b.Raw(std::vector<uint8_t>(box.derived.begin(), box.derived.end()));
  if (size >= 40) b.I32(box.flag);
}

// Writes 24 bytes with the group and 20 without it. A face with no smoothing groups gets group 0.
void PutFace24(Bytes& b, const Face& f, bool withGroup) {
  for (uint16_t v : f.v) b.U16(v);
  for (uint16_t t : f.t) b.U16(t);
  b.U16(f.tex).U16(0xABCD).I32(f.twoSided);
  if (withGroup) b.I32(f.smooth.empty() ? 0 : f.smooth[0]);
}

void PutTexVerts(Bytes& b, const std::vector<TexVert>& tvs, bool withColour) {
  for (const TexVert& tv : tvs) {
    if (withColour) b.U32(tv.colour);
    b.F32(tv.u).F32(tv.v);
  }
}

// Each key takes 20 bytes: the frame, held as a float in the description, goes out as an integer,
// followed by four floats.
void PutKeys(Bytes& b, const std::vector<std::array<float, 5>>& keys) {
  b.I32(int32_t(keys.size()));
  for (const auto& k : keys) b.I32(int32_t(k[0])).F32(k[1]).F32(k[2]).F32(k[3]).F32(k[4]);
}

// A length override does not pad or cut the name, so a wrong one shifts the reading of what
// follows.
void PutName2(Bytes& b, const std::string& name, int32_t lengthOverride = -1) {
  b.U32(lengthOverride >= 0 ? uint32_t(lengthOverride) : uint32_t(name.size())).Raw(name);
}

}  // namespace

std::vector<uint8_t> MakeRsm(const RsmModel& m) {
  Bytes b;
  b.Raw("OZSM").U8(m.major).U8(m.minor).I32(m.animLength).I32(m.shadeType);
  if (m.minor >= 4) b.U8(m.alpha);
  b.Fill(16, 0xEE);
  b.I32(int32_t(m.textures.size()));
  for (const auto& t : m.textures) PutName40(b, t);
  PutName40(b, m.root);
  b.I32(int32_t(m.nodes.size()));
  const bool shortForm = m.minor == 1;
  for (const RsmNode& n : m.nodes) {
    PutName40(b, n.name);
    PutName40(b, n.parent);
    b.I32(int32_t(n.texRefs.size()));
    for (int32_t r : n.texRefs) b.I32(r);
    for (float v : n.matrix) b.F32(v);
    for (float v : n.position) b.F32(v);
    b.F32(n.angle);
    for (float v : n.axis) b.F32(v);
    for (float v : n.scale) b.F32(v);
    b.I32(n.vertexCountOverride >= 0 ? n.vertexCountOverride : int32_t(n.vertices.size()));
    for (const auto& v : n.vertices) b.F32(v[0]).F32(v[1]).F32(v[2]);
    b.I32(int32_t(n.texVerts.size()));
    PutTexVerts(b, n.texVerts, !shortForm);
    b.I32(int32_t(n.faces.size()));
    for (const Face& f : n.faces) PutFace24(b, f, !shortForm);
    PutKeys(b, n.rotKeys);
  }
  if (m.writeBoxCount) {
    b.I32(int32_t(m.boxes.size()));
    // Below minor version 2 the box count is written with no records after it.
    const size_t size = m.minor >= 3 ? 40 : m.minor == 2 ? 36 : 0;
    if (size)
      for (const Box& box : m.boxes) PutBox(b, box, size);
  }
  return b.data;
}

std::vector<uint8_t> MakeRsm2(const Rsm2Model& m) {
  Bytes b;
  b.Raw("OZSM").U8(m.major).U8(m.minor).I32(m.animLength).I32(m.shadeType).U8(m.alpha).F32(m.fps);
  if (m.minor < 3) {
    b.I32(int32_t(m.textures.size()));
    for (const auto& t : m.textures) PutName2(b, t);
  }
  b.I32(int32_t(m.roots.size()));
  for (const auto& r : m.roots) PutName2(b, r);
  b.I32(int32_t(m.nodes.size()));
  for (const Rsm2Node& n : m.nodes) {
    PutName2(b, n.name, n.nameLengthOverride);
    PutName2(b, n.parent);
    if (m.minor < 3) {
      b.I32(int32_t(n.texRefs.size()));
      for (int32_t r : n.texRefs) b.I32(r);
    } else {
      b.I32(int32_t(n.texNames.size()));
      for (const auto& t : n.texNames) PutName2(b, t);
    }
    for (float v : n.matrix) b.F32(v);
    b.I32(int32_t(n.vertices.size()));
    for (const auto& v : n.vertices) b.F32(v[0]).F32(v[1]).F32(v[2]);
    b.I32(int32_t(n.texVerts.size()));
    PutTexVerts(b, n.texVerts, true);
    b.I32(int32_t(n.faces.size()));
    for (const Face& f : n.faces) {
      if (m.minor == 1) {
        PutFace24(b, f, true);
        continue;
      }
      // Two groups and two extra bytes give 20 + 8 + 2 = 30. An override of 19 still leaves the
      // whole face in the file.
      const uint32_t length = f.lengthOverride >= 0 ? uint32_t(f.lengthOverride)
                                                    : uint32_t(20 + 4 * f.smooth.size() + f.extraBytes);
      b.U32(length);
      PutFace24(b, f, false);
      for (int32_t g : f.smooth) b.I32(g);
      b.Fill(f.extraBytes, 0x77);
    }
    PutKeys(b, n.scaleKeys);
    PutKeys(b, n.rotKeys);
    PutKeys(b, n.posKeys);
    // Tested for exactly 3, while texture names are written for 3 and above.
    if (m.minor == 3) {
      b.I32(int32_t(n.texAnims.size()));
      for (const TexAnim& a : n.texAnims) {
        b.I32(a.textureIndex).I32(int32_t(a.channels.size()));
        for (const auto& [channel, keys] : a.channels) {
          b.I32(channel).I32(int32_t(keys.size()));
          for (const auto& [frame, value] : keys) b.I32(frame).F32(value);
        }
      }
    }
  }
  if (m.writeBoxCount) {
    b.I32(int32_t(m.boxes.size()));
    for (const Box& box : m.boxes) PutBox(b, box, 232);
  }
  return b.data;
}

std::vector<uint8_t> MakeRsx(const RsxModel& m) {
  Bytes b;
  b.Raw("GRSX").U8(m.major).U8(m.minor);
  if (m.major == 1 && m.minor >= 2) {
    b.F32(m.value1);
    for (float v : m.values2) b.F32(v);
  }
  // Unlike the floats above, this field is left out again in 1.4.
  if (m.major == 1 && m.minor == 3) b.I32(m.value4);
  b.I32(m.shadeType).I32(m.frameCount).I32(m.value3).Fill(16, 0xEE);
  b.I32(int32_t(m.textures.size()));
  for (const auto& t : m.textures) PutName40(b, t);
  PutName40(b, m.root);
  b.I32(int32_t(m.nodes.size()));
  for (const RsxNode& n : m.nodes) {
    b.U32(n.leadMarker);
    PutName40(b, n.name);
    PutName40(b, n.parent);
    b.I32(int32_t(n.texRefs.size()));
    for (int32_t r : n.texRefs) b.I32(r);
    // The count is per frame but the list holds all frames, so the caller must match them: 3
    // vertices in 2 frames need 6 entries.
    b.I32(n.vertexCount);
    for (const auto& v : n.vertices) b.F32(v[0]).F32(v[1]).F32(v[2]);
    b.I32(n.texVertCount).I32(n.shared);
    PutTexVerts(b, n.texVerts, true);
    b.I32(int32_t(n.faces.size()));
    for (const Face& f : n.faces) PutFace24(b, f, true);
    b.U32(n.tailMarker);
  }
  return b.data;
}

std::vector<uint8_t> MakeStr(const std::vector<StrLayer>& layers, uint32_t version, uint32_t second, uint32_t fps,
                             int32_t layerCountOverride) {
  Bytes b;
  b.Raw("STRM").U32(version).U32(second).U32(fps);
  b.U32(layerCountOverride >= 0 ? uint32_t(layerCountOverride) : uint32_t(layers.size())).Fill(16);
  for (const StrLayer& layer : layers) {
    b.U32(layer.textureCountOverride >= 0 ? uint32_t(layer.textureCountOverride) : uint32_t(layer.textures.size()));
    for (const auto& t : layer.textures) {
      // Same scheme as PutName40 with 128 bytes: longer names are cut, shorter ones filled with
      // NULs.
      std::string field = t.substr(0, 128);
      field.resize(128, '\0');
      b.Raw(field);
    }
    b.U32(layer.keyCountOverride >= 0 ? uint32_t(layer.keyCountOverride) : uint32_t(layer.keys.size()));
    for (const auto& k : layer.keys)
      for (uint32_t w : k) b.U32(w);
  }
  return b.data;
}

}  // namespace modeltest
