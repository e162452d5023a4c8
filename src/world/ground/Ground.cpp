#include "world/ground/Ground.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "3dlib/RenderPrim.h"
#include "3dlib/Renderer.h"
#include "3dlib/Surface.h"
#include "platform/MemoryAdvice.h"
#include "resource/AttrRes.h"
#include "resource/GndRes.h"
#include "world/view/WorldPorts.h"

namespace {

constexpr float kFarHigh = 999999.0f;

uint32_t Argb(int a, int r, int g, int b) {
  return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
         static_cast<uint32_t>(b);
}

// The fraction of a texture that its image fills (1 without a texture).
void UsedFraction(const CTexture* texture, float& fu, float& fv) {
  fu = fv = 1.0f;
  if (!texture || texture->textureWidth == 0 || texture->textureHeight == 0) return;
  fu = static_cast<float>(texture->imageWidth) / static_cast<float>(texture->textureWidth);
  fv = static_cast<float>(texture->imageHeight) / static_cast<float>(texture->textureHeight);
}

// N vectors made unit as C3dVector::Normalized makes each (the length's
// square root, then each part divided by it; a vector of no or of an endless
// length stays as it is), lane by lane with the same operations so that the
// divisions run side by side: a vector left as it is is divided by 1, which
// gives it back bit for bit.
#if defined(__SSE2__)
inline void UnitLanes4(__m128& x, __m128& y, __m128& z) {
  const __m128 len = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z)));
  // len > 0 and len <= the largest float (false for NaN): divided by len, else by 1.
  const __m128 finite = _mm_and_ps(_mm_cmpgt_ps(len, _mm_setzero_ps()),
                                   _mm_cmple_ps(len, _mm_set1_ps(std::numeric_limits<float>::max())));
  const __m128 d = _mm_or_ps(_mm_and_ps(finite, len), _mm_andnot_ps(finite, _mm_set1_ps(1.0f)));
  x = _mm_div_ps(x, d);
  y = _mm_div_ps(y, d);
  z = _mm_div_ps(z, d);
}
#endif

template <int N>
inline void UnitLanes(float x[N], float y[N], float z[N]) {
  float len[N];
  for (int k = 0; k < N; ++k) len[k] = std::sqrt(x[k] * x[k] + y[k] * y[k] + z[k] * z[k]);
  for (int k = 0; k < N; ++k) {
    const float d = (len[k] > 0.0f && len[k] <= std::numeric_limits<float>::max()) ? len[k] : 1.0f;
    x[k] /= d;
    y[k] /= d;
    z[k] /= d;
  }
}

// The colour factors of a normal under the map's light.
struct LightFactors {
  float r, g, b;
};

inline LightFactors Shade(const C3dVector& n, const MapLight& light) {
  const float d = std::max(0.0f, n.Dot(light.direction));
  return {std::min(1.0f, light.diffuse.x * d + light.ambient.x), std::min(1.0f, light.diffuse.y * d + light.ambient.y),
          std::min(1.0f, light.diffuse.z * d + light.ambient.z)};
}

inline uint32_t Bake(uint32_t base, const LightFactors& f) {
  const float r = static_cast<float>(base >> 16 & 0xFF), g = static_cast<float>(base >> 8 & 0xFF),
              b = static_cast<float>(base & 0xFF);
  return Argb(255, static_cast<int>(r * f.r), static_cast<int>(g * f.g), static_cast<int>(b * f.b));
}

// A vector's three parts side by side, added part by part as C3dVector adds
// them: in the low lanes of one register where the processor has them (the
// fourth lane 0).
#if defined(__SSE2__)
struct Parts {
  __m128 v = _mm_setzero_ps();
};
inline Parts PartsOf(float x, float y, float z) { return {_mm_setr_ps(x, y, z, 0.0f)}; }
inline Parts operator+(Parts a, Parts b) { return {_mm_add_ps(a.v, b.v)}; }
#else
struct Parts {
  C3dVector v;
};
inline Parts PartsOf(float x, float y, float z) { return {C3dVector{x, y, z}}; }
inline Parts operator+(Parts a, Parts b) { return {a.v + b.v}; }
#endif

// The colours of four corners from their summed normals: each normal made
// unit as UnitLanes makes it, shaded under the light and its base colour
// baked with the factors, as Shade and Bake do one corner: the same
// operations in the same order, four corners at a time where the processor
// has the lanes.
inline void BakeCorners(const Parts sums[4], const uint32_t bases[4], const MapLight& light, uint32_t out[4]) {
#if defined(__SSE2__)
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  // The four sums' parts, x of every corner in one register, y and z in two more.
  __m128 vx = sums[0].v, vy = sums[1].v, vz = sums[2].v, vw = sums[3].v;
  _MM_TRANSPOSE4_PS(vx, vy, vz, vw);
  UnitLanes4(vx, vy, vz);
  const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(vx, _mm_set1_ps(light.direction.x)),
                                           _mm_mul_ps(vy, _mm_set1_ps(light.direction.y))),
                                _mm_mul_ps(vz, _mm_set1_ps(light.direction.z)));
  // std::max(0, dot) is dot when 0 < dot, else 0 (NaN included): maxps(dot, 0).
  // std::min(1, v) is v when v < 1, else 1: minps(v, 1).
  const __m128 lit = _mm_max_ps(dot, zero);
  const __m128 fr = _mm_min_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(light.diffuse.x), lit), _mm_set1_ps(light.ambient.x)), one);
  const __m128 fg = _mm_min_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(light.diffuse.y), lit), _mm_set1_ps(light.ambient.y)), one);
  const __m128 fb = _mm_min_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(light.diffuse.z), lit), _mm_set1_ps(light.ambient.z)), one);
  const __m128i base = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bases));
  const __m128i byte = _mm_set1_epi32(0xFF);
  const __m128 r = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(base, 16), byte));
  const __m128 g = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(base, 8), byte));
  const __m128 b = _mm_cvtepi32_ps(_mm_and_si128(base, byte));
  const __m128i colour = _mm_or_si128(
      _mm_or_si128(_mm_set1_epi32(static_cast<int>(0xFF000000u)), _mm_slli_epi32(_mm_cvttps_epi32(_mm_mul_ps(r, fr)), 16)),
      _mm_or_si128(_mm_slli_epi32(_mm_cvttps_epi32(_mm_mul_ps(g, fg)), 8), _mm_cvttps_epi32(_mm_mul_ps(b, fb))));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), colour);
#else
  float x[4], y[4], z[4];
  for (int k = 0; k < 4; ++k) x[k] = sums[k].v.x, y[k] = sums[k].v.y, z[k] = sums[k].v.z;
  UnitLanes<4>(x, y, z);
  for (int k = 0; k < 4; ++k) out[k] = Bake(bases[k], Shade(C3dVector{x[k], y[k], z[k]}, light));
#endif
}

uint32_t ScaleColour(uint32_t argb, const float levels[3], uint32_t alpha) {
  auto channel = [&](int shift, float level) {
    const float v = static_cast<float>(argb >> shift & 0xFF) * level;
    return static_cast<uint32_t>(std::clamp(static_cast<int>(v), 0, 255));
  };
  return alpha << 24 | channel(16, levels[0]) << 16 | channel(8, levels[1]) << 8 | channel(0, levels[2]);
}

// One pass of a ground surface: its lightmap (drawn into list 0x1000) or its
// texture (list 0x800).
void AddGroundQuad(CRenderer* renderer, const GroundSurface& s, const TLVertex projected[4],
                   const uint32_t colours[4], bool lightmap) {
  RenderPrimQuad* q = renderer->NewQuad();
  q->texture = lightmap ? s.LightmapTexture() : s.texture;
  for (int k = 0; k < 4; ++k) {
    q->quad[k] = projected[k];
    q->quad[k].diffuse = colours[k];
    q->quad[k].u = lightmap ? s.LightU(k) : s.v[k].u;
    q->quad[k].v = lightmap ? s.LightV(k) : s.v[k].v;
  }
  renderer->AddPrim(q, lightmap ? 0x1000 : 0x800);
}

}  // namespace

// ---------------------------------------------------------------------------
// Lightmaps

GroundLightmaps::~GroundLightmaps() { Release(); }

void GroundLightmaps::Release() {
  if (owner_) {
    for (CTexture* atlas : atlases) owner_->DeleteTexture(atlas);
  }
  atlases.clear();
  for (GroundLightmap& record : records) record.atlas = nullptr;
  atlasCount = 0;
  owner_ = nullptr;
}

void GroundLightmaps::Build(const CGndRes& res, WorldRenderer* renderer) {
  Release();
  owner_ = renderer;
  lightmapCount = std::max(0, res.LightmapCount());
  records.assign(static_cast<size_t>(lightmapCount), GroundLightmap{});
  atlasCount = (lightmapCount + kPerAtlas - 1) / kPerAtlas;
  std::vector<uint32_t> image;
  uint8_t texels[CGndRes::kLightmapSize];
  for (int block = 0; block < atlasCount; ++block) {
    image.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    const int first = block * kPerAtlas;
    const int last = std::min(lightmapCount, first + kPerAtlas);
    for (int index = first; index < last; ++index) {
      GroundLightmap& record = records[static_cast<size_t>(index)];
      if (!res.GetLightmap(index, texels)) continue;
      const uint8_t* brightness = texels;
      const uint8_t* colour = texels + 64;
      const int i = index - first;
      const int tileX = i % 32, tileY = i / 32;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          const int t = 8 * y + x;
          image[static_cast<size_t>(tileY * 8 + y) * kAtlasSize + tileX * 8 + x] =
              Argb(brightness[t], colour[3 * t], colour[3 * t + 1], colour[3 * t + 2]);
        }
      }
      const int centre = 8 * 4 + 4;
      for (int k = 0; k < 3; ++k) record.centre[k] = colour[3 * centre + k];
      const float uLow = std::clamp((8.0f * tileX + 1.0f) / 256.0f, 0.0f, 1.0f);
      const float uHigh = std::clamp((8.0f * tileX + 7.0f) / 256.0f, 0.0f, 1.0f);
      const float vLow = std::clamp((8.0f * tileY + 1.0f) / 256.0f, 0.0f, 1.0f);
      const float vHigh = std::clamp((8.0f * tileY + 7.0f) / 256.0f, 0.0f, 1.0f);
      const float uv[4][2] = {{uLow, vLow}, {uHigh, vLow}, {uLow, vHigh}, {uHigh, vHigh}};
      std::copy(&uv[0][0], &uv[0][0] + 8, &record.uv[0][0]);
      const int at[4][2] = {{1, 1}, {1, 5}, {5, 1}, {5, 5}};  // (row, column)
      for (int k = 0; k < 4; ++k) {
        const int t = 8 * at[k][0] + at[k][1];
        record.samples[k] = Argb(brightness[t], colour[3 * t], colour[3 * t + 1], colour[3 * t + 2]);
      }
    }
    atlases.push_back(renderer ? renderer->CreateTexture(kAtlasSize, kAtlasSize, image.data()) : nullptr);
  }
  for (size_t i = 0; i < records.size(); ++i) records[i].atlas = atlases[i / kPerAtlas];
}

// ---------------------------------------------------------------------------
// C3dGround15: building

C3dGround15::C3dGround15(WorldRenderer* renderer, const MapLight* light) : renderer_(renderer), light_(light) {}

C3dGround15::~C3dGround15() { lightmaps.Release(); }

void C3dGround15::Clear() {
  ForgetMesh();
  ForgetWaterMesh();
  surfaces.clear();
  surfacePairs_.clear();
  sharedSurfaces_ = false;
  pairs_.clear();
  openBatches_.clear();
  batchesUsed_ = 0;
  batchFrame_ = INT32_MIN;
  halfCellLight.clear();
  halfCellRowsLit_.clear();
  cells.clear();
  topRanges_.Clear();
}

void C3dGround15::Resize(int w, int h) {
  ResizeUnwritten(w, h);
  topRanges_.Clear();  // the cells are the caller's to write: ranges are read from them
  std::fill(cells.begin(), cells.end(), GroundCell{});
}

void C3dGround15::ResizeUnwritten(int w, int h) {
  Clear();
  if (w <= 0 || h <= 0) w = h = 0;
  width = w;
  height = h;
  platform::ReserveLarge(cells, static_cast<size_t>(w) * h);
  cells.resize(static_cast<size_t>(w) * h);
  // The light of the half cells is made by ComputeHalfCellLight or
  // LightHalfCellsWhenAsked, after the ground file is let go; until then
  // every half cell answers 1, 1, 1.
}

void C3dGround15::Build(const CGndRes& res, const MapLight& light) {
  // Every cell is written row by row below.
  ResizeUnwritten(res.Width(), res.Height());
  const float T = res.Zoom();
  tileSize = T;
  lightmaps.Build(res, renderer_);
  // The surfaces are written when a cell first uses them (most are used
  // once, in order) and the unused ones cleared at the end: the table's
  // memory is written once.
  platform::ReserveLarge(surfaces, static_cast<size_t>(std::max(0, res.SurfaceCount())));
  surfaces.resize(static_cast<size_t>(std::max(0, res.SurfaceCount())));
  std::vector<uint8_t> used(surfaces.size(), 0);
  struct ClearUnused {
    decltype(surfaces)& all;
    const std::vector<uint8_t>& used;
    size_t usedCount = 0;
    ~ClearUnused() {
      if (usedCount == all.size()) return;
      for (size_t i = 0; i < all.size(); ++i)
        if (!used[i]) all[i] = GroundSurface{};
    }
  } clearUnused{surfaces, used};
  surfacePairs_.assign(surfaces.size(), 0);
  if (quadIndices_.empty()) {
    // Every batch's quads, each the strip's two triangles wound as the strip winds them.
    quadIndices_.reserve(kBatchVertices / 4 * 6);
    for (size_t base = 0; base < kBatchVertices; base += 4) {
      const uint16_t b = static_cast<uint16_t>(base);
      for (uint16_t k : {0, 1, 2, 2, 1, 3}) quadIndices_.push_back(static_cast<uint16_t>(b + k));
    }
  }
  topRanges_.Reset(width, height, kFarHigh);
  if (width == 0) return;

  // The normals of each top's two triangles, for three rows of cells at a
  // time: a row's corners are smoothed as soon as the row after it is built.
  // Kept per call: the loader thread and the main thread may both bake.
  struct TopNormals {
    Parts first, second;
  };
  std::vector<TopNormals> normalRows(3 * static_cast<size_t>(width));
  auto normalsOf = [&](int c, int r) -> TopNormals& {
    return normalRows[static_cast<size_t>(r % 3) * width + c];
  };
  const int halfW = width / 2, halfH = height / 2;
  auto xOf = [&](int c) { return static_cast<float>(c - halfW) * T; };
  auto zOf = [&](int r) { return static_cast<float>(r - halfH) * T; };
  auto cube = [&](int c, int r) {
    GND_CUBE q;
    res.GetCube(c, r, q);
    return q;
  };

  // The textures of the names, each asked for once, when a surface first
  // uses it (in the order the surfaces first name them).
  const size_t nameCount = res.TextureNameCount();
  std::vector<CTexture*> textures(nameCount, nullptr);
  std::vector<std::array<float, 2>> fractions(nameCount, {1.0f, 1.0f});
  std::vector<uint8_t> asked(nameCount, 0);
  auto textureOf = [&](int16_t index) -> size_t {
    if (index < 0 || static_cast<size_t>(index) >= nameCount) return nameCount;
    const size_t i = static_cast<size_t>(index);
    if (!asked[i]) {
      asked[i] = 1;
      const std::string name(res.GetTextureName(index));
      if (renderer_ && !name.empty()) textures[i] = renderer_->GetTexture(name.c_str());
      UsedFraction(textures[i], fractions[i][0], fractions[i][1]);
    }
    return i;
  };
  // The texture pairs the one-pass draw gathers its quads by: a number for
  // each (texture, lightmap atlas) of the used textures, kept per surface.
  const int atlasSlots = lightmaps.atlasCount + 1;
  std::vector<int32_t> pairBlock(nameCount + 1, -1);
  auto pairOf = [&](size_t t, int atlas) -> uint32_t {
    int32_t& block = pairBlock[t];
    if (block < 0) {
      block = static_cast<int32_t>(pairs_.size());
      for (int a = 0; a < atlasSlots; ++a)
        pairs_.push_back({t < nameCount ? textures[t] : nullptr,
                          a < lightmaps.atlasCount ? lightmaps.atlases[static_cast<size_t>(a)] : nullptr});
    }
    return static_cast<uint32_t>(block + (atlas < 0 ? atlasSlots - 1 : atlas));
  };
  // Texture, UVs and lightmap of a resource surface; null for an index that names none.
  auto setUp = [&](int32_t index) -> GroundSurface* {
    if (!res.HasSurface(index)) return nullptr;
    GND_SURFACE src;
    if (!res.GetSurface(index, src)) return nullptr;
    GroundSurface& s = surfaces[static_cast<size_t>(index)];
    // A surface of two faces takes the corners of the last: a top's corner
    // heights are then no longer its cell's.
    if (used[static_cast<size_t>(index)])
      sharedSurfaces_ = true;
    else
      ++clearUnused.usedCount;
    used[static_cast<size_t>(index)] = 1;
    s.seeThrough = 0;
    s.baseColor = src.colour;
    const size_t t = textureOf(src.textureIndex);
    s.texture = t < nameCount ? textures[t] : nullptr;
    const float fu = t < nameCount ? fractions[t][0] : 1.0f, fv = t < nameCount ? fractions[t][1] : 1.0f;
    s.lightmap = lightmaps.Record(src.lightmapIndex);
    for (int k = 0; k < 4; ++k) {
      s.v[k].u = src.u[k] * fu;
      s.v[k].v = src.v[k] * fv;
    }
    surfacePairs_[static_cast<size_t>(index)] = pairOf(t, s.lightmap ? src.lightmapIndex / GroundLightmaps::kPerAtlas : -1);
    return &s;
  };

  std::vector<uint8_t> wallRows(static_cast<size_t>(height), 0);  // 1 for a row with a wall
  auto buildRow = [&](int r) {
    BlockRanges::Range* topRows = topRanges_.BlockRow(r);
    BlockRanges::Range run{kFarHigh, -kFarHigh};  // the row's tops of a block, taken into it at the block's end
    for (int c = 0; c < width; ++c) {
      if (c > 0 && (c & (BlockRanges::kBlock - 1)) == 0) {
        BlockRanges::Range& block = topRows[(c - 1) >> BlockRanges::kShift];
        BlockRanges::Take(block.low, block.high, run);
        run = {kFarHigh, -kFarHigh};
      }
      GroundCell& cell = cells[static_cast<size_t>(r) * width + c];
      cell = GroundCell{};
      const GND_CUBE q = cube(c, r);
      std::copy(q.h, q.h + 4, cell.h);
      // (Most cells have no walls: the indices are looked at before the call.)
      if (GroundSurface* s = res.HasSurface(q.top) ? setUp(q.top) : nullptr) {
        for (int k = 0; k < 4; ++k) s->v[k].position = {xOf(c + (k & 1)), q.h[k], zOf(r + (k >> 1))};
        cell.top = s;
        BlockRanges::Range own{kFarHigh, -kFarHigh};
        for (float y : q.h) BlockRanges::Widen(own.low, own.high, y);
        BlockRanges::Take(run.low, run.high, own);
        if (s->lightmap) {
          for (int k = 0; k < 3; ++k) {
            const uint8_t b = s->lightmap->centre[k];
            cell.color[k] = b >= 128 ? 255 : static_cast<uint8_t>(b * 2);
          }
        }
        TopNormals& n = normalsOf(c, r);
        float nx[2] = {T * (q.h[0] - q.h[1]), T * (q.h[2] - q.h[3])}, ny[2] = {T * T, T * T},
              nz[2] = {T * (q.h[0] - q.h[2]), T * (q.h[1] - q.h[3])};
        UnitLanes<2>(nx, ny, nz);
        n.first = PartsOf(nx[0], ny[0], nz[0]);
        n.second = PartsOf(nx[1], ny[1], nz[1]);
      }
      if (r < height - 1) {
        if (GroundSurface* s = res.HasSurface(q.front) ? setUp(q.front) : nullptr) {
          const GND_CUBE next = cube(c, r + 1);
          s->v[0].position = {xOf(c), q.h[2], zOf(r + 1)};
          s->v[1].position = {xOf(c + 1), q.h[3], zOf(r + 1)};
          s->v[2].position = {xOf(c), next.h[0], zOf(r + 1)};
          s->v[3].position = {xOf(c + 1), next.h[1], zOf(r + 1)};
          cell.front = s;
          wallRows[static_cast<size_t>(r)] = 1;
        }
      }
      if (c < width - 1) {
        if (GroundSurface* s = res.HasSurface(q.right) ? setUp(q.right) : nullptr) {
          const GND_CUBE next = cube(c + 1, r);
          s->v[0].position = {xOf(c + 1), q.h[3], zOf(r + 1)};
          s->v[1].position = {xOf(c + 1), q.h[1], zOf(r)};
          s->v[2].position = {xOf(c + 1), next.h[2], zOf(r + 1)};
          s->v[3].position = {xOf(c + 1), next.h[0], zOf(r)};
          cell.right = s;
          wallRows[static_cast<size_t>(r)] = 1;
        }
      }
    }
    BlockRanges::Range& last = topRows[(width - 1) >> BlockRanges::kShift];
    BlockRanges::Take(last.low, last.high, run);
  };

  // Smoothed top-corner normals: the triangles touching the corner's point, in
  // this cell and in neighbours whose own height there is the same.
  auto baseOf = [&](int c, int r) -> uint32_t {
    const GroundCell* other = Cell(c, r);
    return other && other->top ? other->top->baseColor : 0u;
  };
  // (dc, dr, height index in that cell, which triangles: 1 first, 2 second, 3 both)
  struct Term {
    int dc, dr, k, tris;
  };
  static constexpr Term kTerms[4][4] = {
      {{0, 0, 0, 1}, {0, -1, 2, 3}, {-1, 0, 1, 3}, {-1, -1, 3, 2}},
      {{0, 0, 1, 3}, {1, 0, 0, 1}, {0, -1, 3, 2}, {1, -1, 2, 3}},
      {{0, 0, 2, 3}, {-1, 0, 3, 2}, {0, 1, 0, 1}, {-1, 1, 1, 3}},
      // The own term of corner 3 is the second triangle, the only one of
      // this cell that touches that corner.
      {{0, 0, 3, 2}, {1, 0, 2, 3}, {0, 1, 1, 3}, {1, 1, 0, 1}},
  };
  auto smoothRow = [&](int r) {
    // The rows above, of and below this one (null beyond the map), with
    // their triangles' normals.
    const GroundCell* rows[3] = {r > 0 ? &cells[static_cast<size_t>(r - 1) * width] : nullptr,
                                 &cells[static_cast<size_t>(r) * width],
                                 r + 1 < height ? &cells[static_cast<size_t>(r + 1) * width] : nullptr};
    const TopNormals* normals[3] = {r > 0 ? &normalsOf(0, r - 1) : nullptr, &normalsOf(0, r),
                                    r + 1 < height ? &normalsOf(0, r + 1) : nullptr};
    for (int c = 0; c < width; ++c) {
      GroundCell& cell = cells[static_cast<size_t>(r) * width + c];
      if (!cell.top) continue;
      const float* h = cell.h;
      Parts sums[4];
      // Unrolled: with the terms constants, each one's neighbour, height and
      // triangles are known where it is added instead of read from the table.
#pragma GCC unroll 4
      for (int k = 0; k < 4; ++k) {
        Parts sum;
#pragma GCC unroll 4
        for (const Term& t : kTerms[k]) {
          const int nc = c + t.dc;
          const GroundCell* row = rows[t.dr + 1];
          if (!row || nc < 0 || nc >= width) continue;
          const GroundCell& other = row[nc];
          if (!other.top) continue;
          if ((t.dc || t.dr) && other.h[t.k] != h[k]) continue;
          const TopNormals& n = normals[t.dr + 1][nc];
          if (t.tris & 1) sum = sum + n.first;
          if (t.tris & 2) sum = sum + n.second;
        }
        sums[k] = sum;
      }
      auto base = [&](int dc, int dr) -> uint32_t {
        const GroundCell* row = rows[dr + 1];
        if (!row || c + dc >= width) return 0u;
        const GroundCell& other = row[c + dc];
        return other.top ? other.top->baseColor : 0u;
      };
      const uint32_t bases[4] = {cell.top->baseColor, base(1, 0), base(0, 1), base(1, 1)};
      uint32_t colours[4];
      BakeCorners(sums, bases, light, colours);
      for (int k = 0; k < 4; ++k) cell.top->v[k].color = colours[k];
    }
  };
  // A row is smoothed once the rows on either side of it are built; the
  // rows' order of colouring stays the order of the cells.
  for (int r = 0; r < height; ++r) {
    buildRow(r);
    if (r > 0) smoothRow(r - 1);
  }
  smoothRow(height - 1);

  // The walls face the lower side: toward -z (or -x) when the cell after
  // them is higher.
  for (int r = 0; r < height; ++r) {
    if (!wallRows[static_cast<size_t>(r)]) continue;
    for (int c = 0; c < width; ++c) {
      GroundCell& cell = cells[static_cast<size_t>(r) * width + c];
      if (cell.front) {
        const C3dVector normal = cells[static_cast<size_t>(r + 1) * width + c].h[0] > cell.h[2] ? C3dVector{0, 0, -1}
                                                                                                : C3dVector{0, 0, 1};
        const LightFactors f = Shade(normal, light);
        const uint32_t a = baseOf(c, r + 1), b = baseOf(c + 1, r + 1);
        cell.front->v[0].color = Bake(a, f);
        cell.front->v[2].color = Bake(a, f);
        cell.front->v[1].color = Bake(b, f);
        cell.front->v[3].color = Bake(b, f);
      }
      if (cell.right) {
        const C3dVector normal = cells[static_cast<size_t>(r) * width + c + 1].h[0] > cell.h[1] ? C3dVector{-1, 0, 0}
                                                                                              : C3dVector{1, 0, 0};
        const LightFactors f = Shade(normal, light);
        const uint32_t a = baseOf(c + 1, r), b = baseOf(c + 1, r + 1);
        cell.right->v[1].color = Bake(a, f);
        cell.right->v[3].color = Bake(a, f);
        cell.right->v[0].color = Bake(b, f);
        cell.right->v[2].color = Bake(b, f);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Light per half cell

void C3dGround15::GetLightmapSample(int hx, int hy, uint8_t out[4]) const {
  out[0] = out[1] = out[2] = out[3] = 255;
  if (hx < 0 || hy < 0) return;
  const GroundCell* cell = Cell(hx / 2, hy / 2);
  if (!cell || !cell->top || !cell->top->lightmap) return;
  const uint32_t s = cell->top->lightmap->samples[(hy & 1) * 2 + (hx & 1)];
  out[0] = static_cast<uint8_t>(s >> 24);
  out[1] = static_cast<uint8_t>(s >> 16);
  out[2] = static_cast<uint8_t>(s >> 8);
  out[3] = static_cast<uint8_t>(s);
}

void C3dGround15::ComputeHalfCellLight() {
  halfCellRowsLit_.clear();
  halfCellLight.clear();
  for (int hy = 0; hy < 2 * height; ++hy) LightHalfCellRow(hy);
}

void C3dGround15::LightHalfCellsWhenAsked() {
  halfCellLight.clear();
  halfCellRowsLit_.assign(static_cast<size_t>(2 * height), 0);
}

void C3dGround15::LightHalfCellRow(int hy) const {
  const int w2 = 2 * width, h2 = 2 * height;
  if (w2 == 0 || h2 == 0 || hy < 0 || hy >= h2) return;
  if (halfCellLight.empty()) halfCellLight.assign(static_cast<size_t>(w2) * h2, {1.0f, 1.0f, 1.0f});
  // The lightmap samples of three half-cell rows (the one lit and its
  // neighbours above and below), each with a sample of 255s on either side:
  // what GetLightmapSample gives, packed as it packs them.
  const size_t rowLength = static_cast<size_t>(w2) + 2;
  std::vector<uint32_t> sampleRows(3 * rowLength);
  auto fillSamples = [&](int y, uint32_t* row) {
    std::fill(row, row + rowLength, 0xFFFFFFFFu);
    if (y < 0 || y >= h2) return;
    const GroundCell* rowCells = &cells[static_cast<size_t>(y / 2) * width];
    for (int c = 0; c < width; ++c) {
      const GroundCell& cell = rowCells[c];
      if (!cell.top || !cell.top->lightmap) continue;
      const uint32_t* samples = cell.top->lightmap->samples + (y & 1) * 2;
      row[1 + 2 * c] = samples[0];
      row[2 + 2 * c] = samples[1];
    }
  };
  uint32_t* above = sampleRows.data();
  uint32_t* here = above + rowLength;
  uint32_t* below = here + rowLength;
  fillSamples(hy - 1, above);
  fillSamples(hy, here);
  fillSamples(hy + 1, below);
  std::vector<float> lowest(static_cast<size_t>(width));
  for (int c = 0; c < width; ++c) {
    float highest = 0.0f;
    GetCellHeightRange(c, hy / 2, lowest[static_cast<size_t>(c)], highest);
  }
  // Without an attribute grid every attribute height counts as 0.
  const AttrCell* attrRow = attr && hy < attr->Height() ? attr->GetCell(0, hy) : nullptr;
  const int attrWidth = attrRow ? attr->Width() : 0;
  std::array<float, 3>* out = &halfCellLight[static_cast<size_t>(hy) * w2];
  for (int hx = 0; hx < w2; ++hx) {
    float a = 0.0f;
    if (hx < attrWidth) {
      const AttrCell* ac = attrRow + hx;
      a = (ac->h[0] + ac->h[1] + ac->h[2] + ac->h[3]) / 4.0f;
    }
    if (!(a >= lowest[static_cast<size_t>(hx / 2)] - 2.5f)) continue;
    // The half cell and its four neighbours; sums of bytes, exact in floats.
    const uint32_t at[5] = {here[hx + 1], above[hx + 1], below[hx + 1], here[hx + 2], here[hx]};
    // Two channels to a word, in 16-bit lanes (five bytes sum to at most
    // 1275): red and blue, brightness and green.
    uint32_t redBlue = 0, brightGreen = 0;
    for (uint32_t p : at) {
      redBlue += p & 0x00FF00FFu;
      brightGreen += p >> 8 & 0x00FF00FFu;
    }
    const float sum[4] = {static_cast<float>(brightGreen >> 16), static_cast<float>(redBlue >> 16),
                          static_cast<float>(brightGreen & 0xFFFFu), static_cast<float>(redBlue & 0xFFFFu)};
    std::array<float, 3> light;
    const float w = sum[0] / 5.0f / 255.0f;
    for (int k = 0; k < 3; ++k) light[k] = sum[k + 1] / 5.0f / 128.0f + w;
    const float largest = std::max({light[0], light[1], light[2]});
    if (largest > 1.0f) {
      for (float& v : light) v /= largest;
    }
    out[hx] = light;
  }
  if (!halfCellRowsLit_.empty()) halfCellRowsLit_[static_cast<size_t>(hy)] = 1;
}

int C3dGround15::GetHalfCellLight(int hx, int hy, float& red, float& green, float& blue) const {
  red = green = blue = 1.0f;
  if (hx >= 0 && hy >= 0 && hx < 2 * width && hy < 2 * height && static_cast<size_t>(hy) < halfCellRowsLit_.size() &&
      !halfCellRowsLit_[static_cast<size_t>(hy)])
    LightHalfCellRow(hy);
  if (hx >= 0 && hy >= 0 && hx < 2 * width && hy < 2 * height && !halfCellLight.empty()) {
    const auto& l = halfCellLight[static_cast<size_t>(hy) * 2 * width + hx];
    red = l[0], green = l[1], blue = l[2];
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Water

void C3dGround15::SetWater(float level, int32_t type, int32_t animSpeed, int32_t pitch, int32_t speed, float h) {
  waterLevel = level;
  waterType = type;
  waterAnimSpeed = animSpeed;
  wavePitch = pitch;
  waveSpeed = speed % 360;
  waveHeight = h;
}

void C3dGround15::SetupWater(const CGndRes& res) {
  waterLayers.clear();
  waterLevels.clear();
  waterTilesAcross = waterTilesDown = 1;
  const int across = res.WaterPartsAcross(), down = res.WaterPartsDown();
  // Tile counts of 0, or more tiles than cells, would divide by zero when a
  // cell looks up its tile: such water falls back to the one layer of the
  // ground's own settings.
  const bool usable = across > 0 && down > 0 && across <= width && down <= height &&
                      res.WaterLevels().size() == static_cast<size_t>(across) * down;
  if (res.MinorVersion() >= 8 && usable) {
    const GND_WATER& d = res.WaterSettings();
    waterAnimSpeed = d.textureAnimSpeed;
    wavePitch = static_cast<int32_t>(d.wavePitch);
    waveSpeed = static_cast<int32_t>(d.waveSpeed) % 360;
    waterType = d.type;
    waveHeight = d.waveHeight;
    waterTilesAcross = across;
    waterTilesDown = down;
    waterLevels = res.WaterLevels();
    for (const GND_WATER& part : res.WaterParts()) {
      WaterLayer layer;
      layer.level = part.level;
      layer.type = part.type;
      layer.waveHeight = part.waveHeight;
      layer.waveSpeed = part.waveSpeed;
      layer.wavePitch = part.wavePitch;
      layer.animSpeed = part.textureAnimSpeed;
      waterLayers.push_back(layer);
    }
  }
  if (waterLayers.empty()) {
    WaterLayer layer;
    layer.level = waterLevels.empty() ? waterLevel : waterLevels[0];
    layer.type = waterType;
    layer.waveHeight = waveHeight;
    layer.waveSpeed = static_cast<float>(waveSpeed);
    layer.wavePitch = static_cast<float>(wavePitch);
    layer.animSpeed = waterAnimSpeed;
    waterLayers.push_back(layer);
  }
  if (waterLevels.empty()) waterLevels.push_back(waterLevel);
  perTileWater = waterLevels.size() >= 2 ? 1 : 0;
  // The water mesh holds the levels and the cells whose water can show: it is
  // made again at the next draw.
  waterMeshStale_ = true;
  MarkChunkWater();
}

float C3dGround15::GetWaterLevel(int c, int r) const {
  if (waterTilesAcross <= 0 || waterTilesDown <= 0) return 0.0f;
  const int spanX = width / waterTilesAcross, spanY = height / waterTilesDown;
  if (spanX <= 0 || spanY <= 0) return 0.0f;
  const int tx = c / spanX, ty = r / spanY;
  const int64_t index = static_cast<int64_t>(waterTilesAcross) * std::min(waterTilesDown - 1, ty) +
                        std::min(waterTilesAcross - 1, tx);
  if (index < 0 || index >= static_cast<int64_t>(waterLevels.size())) return 0.0f;
  return waterLevels[static_cast<size_t>(index)];
}

void C3dGround15::AnimateWater() {
  for (WaterLayer& layer : waterLayers) {
    // An animation speed below 1 would divide by zero: it counts as 1.
    const int speed = std::max(1, layer.animSpeed);
    ++layer.counter;
    if (layer.counter >= speed * 32) layer.counter = 0;
    char name[64];
    std::snprintf(name, sizeof name, "워터\\water%d%02d.jpg", layer.type, (layer.counter / speed) % 32);
    layer.texture = renderer_ ? renderer_->GetTexture(name) : nullptr;
    layer.phase += layer.waveSpeed;
    if (layer.phase > 180.0f) layer.phase -= 360.0f;
  }
}

// ---------------------------------------------------------------------------
// Drawing

bool C3dGround15::ProjectQuad(const C3dMatrix& view, const C3dVector points[4], TLVertex out[4], bool clip) const {
  CRenderer* renderer = renderer_ ? renderer_->Renderer() : nullptr;
  if (!renderer) return false;
  renderer->ProjectVertices(points, 4, view, out);
  if (!clip) return true;
  float minX = out[0].x, maxX = out[0].x, minY = out[0].y, maxY = out[0].y;
  for (int k = 0; k < 4; ++k) {
    minX = std::min(minX, out[k].x), maxX = std::max(maxX, out[k].x);
    minY = std::min(minY, out[k].y), maxY = std::max(maxY, out[k].y);
    if (out[k].rhw < 0.0f) return false;
  }
  return !(minX >= static_cast<float>(renderer->Width()) || maxX < 0.0f ||
           minY >= static_cast<float>(renderer->Height()) || maxY < 0.0f);
}

void C3dGround15::RenderSurface(const C3dMatrix& view, GroundSurface& s, bool clip) {
  CRenderer* renderer = renderer_ ? renderer_->Renderer() : nullptr;
  if (!renderer) return;
  C3dVector points[4];
  for (int k = 0; k < 4; ++k) points[k] = s.v[k].position;
  TLVertex projected[4];
  if (!ProjectQuad(view, points, projected, clip)) return;
  static const float kOne[3] = {1.0f, 1.0f, 1.0f};
  const bool darkness = light_ && light_->playerDarkness;
  const float* levels = light_ ? light_->levels : kOne;
  uint32_t colours[4];
  for (int k = 0; k < 4; ++k) {
    colours[k] = (s.seeThrough && !darkness) ? ((s.v[k].color & 0x00FFFFFFu) | 0x80000000u)
                                             : ScaleColour(s.v[k].color, levels, 255);
  }
  if (renderer->LightmapOption()) {
    if (renderer->CanModulateAlphaAddColor()) {
      RenderPrim2Quad* q = renderer->NewQuad2();
      q->texture0 = s.texture;
      q->texture1 = s.LightmapTexture();
      for (int k = 0; k < 4; ++k) {
        TLVertex2& v = q->quad[k];
        v.x = projected[k].x, v.y = projected[k].y, v.z = projected[k].z, v.rhw = projected[k].rhw;
        v.diffuse = colours[k];
        v.specular = 0xFF000000u;
        v.u = s.v[k].u, v.v = s.v[k].v;
        v.u2 = s.LightU(k), v.v2 = s.LightV(k);
      }
      renderer->AddGroundPrim(q);
      return;
    }
    AddGroundQuad(renderer, s, projected, colours, true);
  }
  AddGroundQuad(renderer, s, projected, colours, false);
}

void C3dGround15::RenderSurfaceTranslucent(const C3dMatrix& view, GroundSurface& s, bool clip) {
  CRenderer* renderer = renderer_ ? renderer_->Renderer() : nullptr;
  if (!renderer) return;
  C3dVector points[4];
  for (int k = 0; k < 4; ++k) points[k] = s.v[k].position;
  TLVertex projected[4];
  if (!ProjectQuad(view, points, projected, clip)) return;
  RenderPrimQuad* q = renderer->NewQuad();
  q->texture = s.texture;
  for (int k = 0; k < 4; ++k) {
    q->quad[k] = projected[k];
    q->quad[k].diffuse = (s.v[k].color & 0x00FFFFFFu) | 0x80000000u;
    q->quad[k].u = s.v[k].u, q->quad[k].v = s.v[k].v;
  }
  renderer->AddPrim(q, 0x800);
}

const WaterLayer& C3dGround15::WaterLayerOf(int c, int r) const {
  size_t layerIndex = 0;
  if (perTileWater) {
    const int spanX = std::max(1, width / waterTilesAcross), spanY = std::max(1, height / waterTilesDown);
    const size_t index = static_cast<size_t>(waterTilesAcross) * std::min(waterTilesDown - 1, r / spanY) +
                         std::min(waterTilesAcross - 1, c / spanX);
    if (index < waterLayers.size()) layerIndex = index;
  }
  return waterLayers[layerIndex];
}

bool C3dGround15::WaterCellShows(int c, int r, const GroundCell& cell, const C3dMatrix& view, CRenderer& renderer,
                                 TLVertex p[4], size_t& layerIndex) const {
  if (!cell.top || waterLayers.empty()) return false;
  const float level = GetWaterLevel(c, r);
  const WaterLayer& layer = WaterLayerOf(c, r);
  layerIndex = static_cast<size_t>(&layer - waterLayers.data());
  // The water's middle cannot be higher (a smaller y) than the level less the
  // wave's height: a surface everywhere above that hides it without a wave
  // being worked out.
  const float highest = level - std::fabs(layer.waveHeight);
  bool hidden = true;
  for (const GroundVertex& v : cell.top->v) hidden = hidden && highest >= v.position.y;
  if (hidden) return false;
  const float middle = layer.waveHeight == 0.0f
                           ? level
                           : SinDeg(static_cast<int>(static_cast<float>(c + r) * layer.wavePitch + layer.phase)) *
                                     layer.waveHeight +
                                 level;
  bool below = true;
  for (const GroundVertex& v : cell.top->v) below = below && middle >= v.position.y;
  if (below) return false;
  const int dk[4] = {-1, 0, 0, 1};
  C3dVector corners[4];
  for (int k = 0; k < 4; ++k) {
    corners[k] = CellCorner(c, r, k);
    corners[k].y = layer.waveHeight == 0.0f
                       ? level
                       : SinDeg(static_cast<int>(static_cast<float>(c + r + dk[k]) * layer.wavePitch + layer.phase)) *
                                 layer.waveHeight +
                             level;
  }
  renderer.ProjectVertices(corners, 4, view, p);
  return (p[2].x - p[0].x) * (p[1].y - p[0].y) > (p[1].x - p[0].x) * (p[2].y - p[0].y);
}

uint32_t C3dGround15::WaterColour(const C3dVector& ambient) const {
  const bool darkness = light_ && light_->playerDarkness;
  return (!darkness && waterType == 4) ? Argb(255, static_cast<int>(ambient.x * 255.0f),
                                              static_cast<int>(ambient.y * 255.0f), static_cast<int>(ambient.z * 255.0f))
                                       : 0x90FFFFFFu;
}

void C3dGround15::RenderWaterCell(int c, int r, GroundCell& cell, const C3dMatrix& view, const C3dVector& ambient) {
  CRenderer* renderer = renderer_ ? renderer_->Renderer() : nullptr;
  if (!renderer) return;
  TLVertex p[4];
  size_t layerIndex = 0;
  if (!WaterCellShows(c, r, cell, view, *renderer, p, layerIndex)) return;
  const uint32_t colour = WaterColour(ambient);
  const float u0 = static_cast<float>(c % 4) * 0.25f, v0 = static_cast<float>(r % 4) * 0.25f;
  RenderPrimQuad* q = renderer->NewQuad();
  q->texture = waterLayers[layerIndex].texture;
  for (int k = 0; k < 4; ++k) {
    q->quad[k] = p[k];
    q->quad[k].diffuse = colour;
    q->quad[k].u = u0 + ((k & 1) ? 0.25f : 0.0f);
    q->quad[k].v = v0 + ((k & 2) ? 0.25f : 0.0f);
  }
  renderer->AddPrim(q, 1);
}

void C3dGround15::BuildWaterMesh(CRenderer& renderer) {
  waterMesh_.reset();
  waterVertices_.clear();
  waterQuadOf_.clear();
  waterQuadLayers_.clear();
  waterPrims_.clear();
  waveTables_.clear();
  waterMeshStale_ = false;
  // A ground of more cells than any map has keeps its water cell by cell
  // rather than asking for half a gigabyte of vertices at once.
  constexpr size_t kMostCells = size_t(1) << 22;
  if (waterLayers.empty() || width <= 0 || height <= 0 || size_t(width) * size_t(height) > kMostCells) return;
  // One quad per cell whose water can rise above its top, row by row, at the
  // cell's level; the wave's step of corner k is c + r - 1, c + r, c + r,
  // c + r + 1 (each corner's is shared with the cells around it).
  waterQuadOf_.assign(static_cast<size_t>(width) * height, -1);
  waterQuadLayers_.clear();
  const int dk[4] = {-1, 0, 0, 1};
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const GroundCell& cell = cells[static_cast<size_t>(r) * width + c];
      if (!cell.top) continue;
      const float level = GetWaterLevel(c, r);
      const float highest = level - std::fabs(WaterLayerOf(c, r).waveHeight);
      bool hidden = true;
      for (const GroundVertex& v : cell.top->v) hidden = hidden && highest >= v.position.y;
      if (hidden) continue;
      waterQuadOf_[static_cast<size_t>(r) * width + c] = static_cast<int32_t>(waterVertices_.size() / 4);
      waterQuadLayers_.push_back(static_cast<uint32_t>(&WaterLayerOf(c, r) - waterLayers.data()));
      const float u0 = static_cast<float>(c % 4) * 0.25f, v0 = static_cast<float>(r % 4) * 0.25f;
      for (int k = 0; k < 4; ++k) {
        const C3dVector corner = CellCorner(c, r, k);
        WorldVertex& v = waterVertices_.emplace_back();
        v.x = corner.x, v.y = level, v.z = corner.z;
        v.diffuse = 0xFFFFFFFFu;
        v.u0 = u0 + ((k & 1) ? 0.25f : 0.0f);
        v.v0 = v0 + ((k & 2) ? 0.25f : 0.0f);
        v.u1 = static_cast<float>(c + r + dk[k]);
        v.v1 = 0.0f;
      }
    }
  }
  if (!waterVertices_.empty()) waterMesh_ = renderer.CreateWorldMesh(waterVertices_.data(), waterVertices_.size());
  if (!waterMesh_) {
    waterVertices_.clear();
    waterQuadOf_.clear();
    waterQuadLayers_.clear();
    return;
  }
  waterPrims_.resize(waterLayers.size());
  waveTables_.assign(waterLayers.size(), WaveTable{});
  for (RenderWaterPrim& prim : waterPrims_) {
    prim.mesh = waterMesh_.get();
    prim.vertices = waterVertices_.data();
    prim.quadCount = static_cast<uint32_t>(waterVertices_.size() / 4);
  }
}

void C3dGround15::PrepareWaterDraws(const C3dMatrix& view, const C3dVector& ambient) {
  const uint32_t colour = WaterColour(ambient);
  for (size_t i = 0; i < waterPrims_.size() && i < waterLayers.size(); ++i) {
    RenderWaterPrim& prim = waterPrims_[i];
    const WaterLayer& layer = waterLayers[i];
    prim.texture = layer.texture;
    prim.colour = colour;
    prim.waveHeight = layer.waveHeight;
    prim.wavePitch = layer.wavePitch;
    prim.phase = layer.phase;
    std::copy(std::begin(view.m), std::end(view.m), prim.view);
    WaveTable& table = waveTables_[i];
    if (table.made && table.height == layer.waveHeight && table.pitch == layer.wavePitch &&
        table.phase == layer.phase)
      continue;
    table.made = true;
    table.height = layer.waveHeight, table.pitch = layer.wavePitch, table.phase = layer.phase;
    table.lift.resize(static_cast<size_t>(width) + height + 1);
    for (size_t n = 0; n < table.lift.size(); ++n) {
      const float step = static_cast<float>(static_cast<int>(n) - 1);
      table.lift[n] = SinDeg(static_cast<int>(step * layer.wavePitch + layer.phase)) * layer.waveHeight;
    }
  }
}

void C3dGround15::QueueWaterCell(int c, int r, const GroundCell& cell, const C3dMatrix& view, CRenderer& renderer) {
  // As WaterCellShows, with the level and layer the mesh keeps and the wave's
  // lifts of the frame: the middle is corner 1's (and 2's) height.
  const int32_t quad = waterQuadOf_[static_cast<size_t>(r) * width + c];
  if (quad < 0 || !cell.top) return;
  const uint32_t layerIndex = waterQuadLayers_[static_cast<size_t>(quad)];
  const WaterLayer& layer = waterLayers[layerIndex];
  const WorldVertex* corner = &waterVertices_[4 * static_cast<size_t>(quad)];
  const float level = corner[0].y;
  const float highest = level - std::fabs(layer.waveHeight);
  const GroundVertex* top = cell.top->v;
  if (highest >= top[0].position.y && highest >= top[1].position.y && highest >= top[2].position.y &&
      highest >= top[3].position.y)
    return;
  float h[3] = {level, level, level};  // at steps c + r - 1, c + r, c + r + 1
  if (layer.waveHeight != 0.0f) {
    const float* lift = &waveTables_[layerIndex].lift[static_cast<size_t>(c + r)];
    for (int k = 0; k < 3; ++k) h[k] = lift[k] + level;
  }
  const float middle = h[1];
  if (middle >= top[0].position.y && middle >= top[1].position.y && middle >= top[2].position.y &&
      middle >= top[3].position.y)
    return;
  const C3dVector points[3] = {{corner[0].x, h[0], corner[0].z}, {corner[1].x, h[1], corner[1].z},
                               {corner[2].x, h[1], corner[2].z}};
  TLVertex p[3];
  renderer.ProjectVertices(points, 3, view, p);
  if (!((p[2].x - p[0].x) * (p[1].y - p[0].y) > (p[1].x - p[0].x) * (p[2].y - p[0].y))) return;
  renderer.AddWaterQuad(&waterPrims_[layerIndex], static_cast<uint32_t>(quad), p[0].rhw);
}

C3dGround15::DrawBatch* C3dGround15::BatchFor(uint32_t pair, int32_t frame) {
  if (frame != batchFrame_) {
    // A new frame: the batches of the last one were drawn and are taken again.
    batchFrame_ = frame;
    batchesUsed_ = 0;
    openBatches_.assign(pairs_.size(), -1);
  }
  if (pair >= openBatches_.size()) return nullptr;
  int32_t& open = openBatches_[pair];
  if (open >= 0) {
    DrawBatch& batch = batches_[static_cast<size_t>(open)];
    if (batch.vertices.size() + 4 <= kBatchVertices) return &batch;
    FileBatch(batch);
  }
  if (batchesUsed_ == batches_.size()) batches_.emplace_back();
  open = static_cast<int32_t>(batchesUsed_);
  DrawBatch& batch = batches_[batchesUsed_++];
  batch.pair = pair;
  batch.filed = false;
  batch.vertices.clear();
  return &batch;
}

void C3dGround15::FileBatch(DrawBatch& batch) {
  CRenderer* renderer = renderer_ ? renderer_->Renderer() : nullptr;
  if (batch.filed || !renderer || batch.vertices.empty()) return;
  batch.filed = true;
  openBatches_[batch.pair] = -1;
  RenderPrim2& prim = batch.prim;
  prim.Init();
  prim.vertices = batch.vertices.data();
  prim.vertexCount = static_cast<int32_t>(batch.vertices.size());
  prim.indices = quadIndices_.data();
  prim.indexCount = static_cast<int32_t>(batch.vertices.size() / 4 * 6);
  prim.primitiveType = kPrimTriangleList;
  prim.texture0 = pairs_[batch.pair].first;
  prim.texture1 = pairs_[batch.pair].second;
  renderer->AddGroundPrim(&prim);
}

void C3dGround15::PostRender(const C3dMatrix& view) {
  for (size_t i = 0; i < batchesUsed_; ++i) FileBatch(batches_[i]);
  CRenderer* renderer = renderer_ ? renderer_->Renderer() : nullptr;
  if (!renderer || !mesh_ || mesh_->Maker() != renderer) return;
  const int32_t frame = renderer->FrameCount();
  if (meshFrame_ != frame) {
    meshFrame_ = frame;
    meshDrawsUsed_ = 0;
  }
  static const float kOne[3] = {1.0f, 1.0f, 1.0f};
  const float* levels = light_ ? light_->levels : kOne;
  for (size_t pair = 0; pair + 1 < pairRunStart_.size(); ++pair) {
    MeshDraw* draw = nullptr;
    for (uint32_t i = pairRunStart_[pair]; i < pairRunStart_[pair + 1]; ++i) {
      const PairRun& run = pairRuns_[i];
      const ChunkInfo& chunk = chunks_[run.chunk];
      // A chunk found visible keeps its mesh for the frame even when a face of
      // it became see-through since (its cells were not gone through).
      if (chunk.stamp != frame) continue;
      if (!draw) {
        if (meshDrawsUsed_ == meshDraws_.size()) meshDraws_.emplace_back();
        draw = &meshDraws_[meshDrawsUsed_++];
        draw->ranges.clear();
      }
      // Runs of neighbouring chunks lie one after the other: one range.
      if (!draw->ranges.empty() && draw->ranges.back().first + draw->ranges.back().count == run.quads.first) {
        draw->ranges.back().count += run.quads.count;
      } else {
        draw->ranges.push_back(run.quads);
      }
    }
    if (!draw) continue;
    RenderWorldPrim& prim = draw->prim;
    prim = RenderWorldPrim{};
    prim.mesh = mesh_.get();
    prim.ranges = draw->ranges.data();
    prim.rangeCount = static_cast<int32_t>(draw->ranges.size());
    prim.texture0 = pairs_[pair].first;
    prim.texture1 = pairs_[pair].second;
    std::copy(std::begin(view.m), std::end(view.m), prim.view);
    std::copy(levels, levels + 3, prim.levels);
    renderer->AddGroundWorldPrim(&prim);
  }
}

void C3dGround15::ForgetMesh() {
  mesh_.reset();
  meshAsked_ = nullptr;
  chunksAcross_ = chunksDown_ = 0;
  chunks_.clear();
  pairRuns_.clear();
  pairRunStart_.clear();
  meshDrawsUsed_ = 0;
  meshFrame_ = INT32_MIN;
}

void C3dGround15::ForgetWaterMesh() {
  waterMesh_.reset();
  waterVertices_.clear();
  waterQuadOf_.clear();
  waterQuadLayers_.clear();
  waterPrims_.clear();
  waveTables_.clear();
  waterMeshStale_ = false;
  waterMeshAsked_ = nullptr;
}

bool C3dGround15::UseWaterMesh(CRenderer& renderer) {
  if (waterMeshStale_ || waterMeshAsked_ != &renderer) {
    waterMeshAsked_ = &renderer;
    BuildWaterMesh(renderer);
  }
  return waterMesh_ != nullptr;
}

bool C3dGround15::UseMesh(CRenderer& renderer) {
  // A face shared by cells could be see-through in one chunk and not in
  // another: such grounds are drawn on the CPU.
  if (sharedSurfaces_ || width == 0 || height == 0) return false;
  if (meshAsked_ != &renderer) {
    ForgetMesh();
    meshAsked_ = &renderer;
    BuildMesh(renderer);
  }
  return mesh_ != nullptr;
}

void C3dGround15::BuildMesh(CRenderer& renderer) {
  constexpr int kShift = BlockRanges::kShift, kBlock = BlockRanges::kBlock;
  chunksAcross_ = (width + kBlock - 1) >> kShift;
  chunksDown_ = (height + kBlock - 1) >> kShift;
  chunks_.assign(static_cast<size_t>(chunksAcross_) * chunksDown_, ChunkInfo{kFarHigh, -kFarHigh});
  // The faces chunk by chunk (each chunk's cells row by row, each cell's top,
  // front and right face), counted per pair; then placed pair by pair, each
  // pair's keeping that order.
  struct Face {
    uint32_t surface, chunk;
  };
  std::vector<Face> faces;
  faces.reserve(surfaces.size());
  std::vector<uint32_t> next(pairs_.size() + 1, 0);
  for (int by = 0; by < chunksDown_; ++by) {
    for (int bx = 0; bx < chunksAcross_; ++bx) {
      const uint32_t chunk = static_cast<uint32_t>(by * chunksAcross_ + bx);
      ChunkInfo& info = chunks_[chunk];
      for (int r = by * kBlock; r < std::min(height, (by + 1) * kBlock); ++r) {
        for (int c = bx * kBlock; c < std::min(width, (bx + 1) * kBlock); ++c) {
          const GroundCell& cell = cells[static_cast<size_t>(r) * width + c];
          for (const GroundSurface* s : {cell.top, cell.front, cell.right}) {
            if (!s) continue;
            const uint32_t index = static_cast<uint32_t>(s - surfaces.data());
            const uint32_t pair = surfacePairs_[index];
            if (pair >= pairs_.size()) continue;
            faces.push_back({index, chunk});
            ++next[pair + 1];
            for (const GroundVertex& v : s->v) BlockRanges::Widen(info.low, info.high, v.position.y);
          }
        }
      }
    }
  }
  // A ground of more faces than any map has stays on the CPU rather than
  // asking for half a gigabyte of vertices at once.
  constexpr size_t kMostQuads = size_t(1) << 22;
  if (faces.empty() || faces.size() > kMostQuads) {
    chunks_.clear();
    return;
  }
  for (size_t p = 1; p < next.size(); ++p) next[p] += next[p - 1];
  pairRunStart_.assign(next.begin(), next.end());  // each pair's first quad, for now
  std::vector<WorldVertex> vertices(4 * faces.size());
  std::vector<uint32_t> chunkAt(faces.size());
  for (const Face& f : faces) {
    const GroundSurface& s = surfaces[f.surface];
    const uint32_t at = next[surfacePairs_[f.surface]]++;
    chunkAt[at] = f.chunk;
    WorldVertex* out = &vertices[4 * static_cast<size_t>(at)];
    for (int k = 0; k < 4; ++k) {
      WorldVertex& v = out[k];
      v.x = s.v[k].position.x, v.y = s.v[k].position.y, v.z = s.v[k].position.z;
      v.diffuse = s.v[k].color;
      v.u0 = s.v[k].u, v.v0 = s.v[k].v;
      v.u1 = s.LightU(k), v.v1 = s.LightV(k);
    }
  }
  mesh_ = renderer.CreateWorldMesh(vertices.data(), vertices.size());
  if (!mesh_) {
    chunks_.clear();
    pairRunStart_.clear();
    return;
  }
  // The runs: each pair's quads of one chunk.
  for (size_t p = 0; p + 1 < pairRunStart_.size(); ++p) {
    const uint32_t first = pairRunStart_[p], last = pairRunStart_[p + 1];
    pairRunStart_[p] = static_cast<uint32_t>(pairRuns_.size());
    for (uint32_t q = first; q < last; ++q) {
      if (q > first && pairRuns_.back().chunk == chunkAt[q]) {
        ++pairRuns_.back().quads.count;
      } else {
        pairRuns_.push_back({chunkAt[q], {q, 1}});
      }
    }
  }
  pairRunStart_.back() = static_cast<uint32_t>(pairRuns_.size());
  MarkChunkWater();
}

void C3dGround15::MarkChunkWater() {
  if (chunks_.empty()) return;
  for (ChunkInfo& chunk : chunks_) chunk.water = 0;
  if (waterLayers.empty()) return;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const GroundCell& cell = cells[static_cast<size_t>(r) * width + c];
      if (!cell.top) continue;
      // As RenderWaterCell finds it hidden whatever the wave's phase.
      const float highest = GetWaterLevel(c, r) - std::fabs(WaterLayerOf(c, r).waveHeight);
      bool hidden = true;
      for (const GroundVertex& v : cell.top->v) hidden = hidden && highest >= v.position.y;
      if (!hidden) chunks_[static_cast<size_t>(ChunkOf(c, r))].water = 1;
    }
  }
}

bool C3dGround15::ChunkOnScreen(const CRenderer& renderer, const C3dMatrix& view, int chunk) const {
  const ChunkInfo& info = chunks_[static_cast<size_t>(chunk)];
  const int bx = chunk % chunksAcross_, by = chunk / chunksAcross_;
  const int c0 = bx * BlockRanges::kBlock, r0 = by * BlockRanges::kBlock;
  const int c1 = std::min(width, c0 + BlockRanges::kBlock), r1 = std::min(height, r0 + BlockRanges::kBlock);
  const float x[2] = {static_cast<float>(c0 - width / 2) * tileSize, static_cast<float>(c1 - width / 2) * tileSize};
  const float z[2] = {static_cast<float>(r0 - height / 2) * tileSize, static_cast<float>(r1 - height / 2) * tileSize};
  const float y[2] = {info.low, info.high};
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int k = 0; k < 8; ++k) {
    float sx, sy, rhw;
    // Reaching behind the eye (or to its plane): drawn, and clipped where it is.
    if (!renderer.ProjectPoint({x[k & 1], y[(k >> 1) & 1], z[k >> 2]}, view, &sx, &sy, &rhw) || !(rhw > 0.0f))
      return true;
    minX = k ? std::min(minX, sx) : sx, maxX = k ? std::max(maxX, sx) : sx;
    minY = k ? std::min(minY, sy) : sy, maxY = k ? std::max(maxY, sy) : sy;
  }
  return !(minX >= static_cast<float>(renderer.Width()) || maxX < 0.0f ||
           minY >= static_cast<float>(renderer.Height()) || maxY < 0.0f);
}

void C3dGround15::BatchSurface(const C3dMatrix& view, const GroundSurface& s, bool clip, int32_t frame) {
  C3dVector points[4];
  for (int k = 0; k < 4; ++k) points[k] = s.v[k].position;
  TLVertex projected[4];
  if (!ProjectQuad(view, points, projected, clip)) return;
  DrawBatch* batch = BatchFor(surfacePairs_[static_cast<size_t>(&s - surfaces.data())], frame);
  if (!batch) return;
  static const float kOne[3] = {1.0f, 1.0f, 1.0f};
  const bool darkness = light_ && light_->playerDarkness;
  const float* levels = light_ ? light_->levels : kOne;
  for (int k = 0; k < 4; ++k) {
    TLVertex2& v = batch->vertices.emplace_back();
    v.x = projected[k].x, v.y = projected[k].y, v.z = projected[k].z, v.rhw = projected[k].rhw;
    v.diffuse = (s.seeThrough && !darkness) ? ((s.v[k].color & 0x00FFFFFFu) | 0x80000000u)
                                            : ScaleColour(s.v[k].color, levels, 255);
    v.specular = 0xFF000000u;
    v.u = s.v[k].u, v.v = s.v[k].v;
    v.u2 = s.LightU(k), v.v2 = s.LightV(k);
  }
}

void C3dGround15::RenderCells(const C3dMatrix& view, const CellRect& rect, bool clip) {
  CRenderer* renderer = renderer_ ? renderer_->Renderer() : nullptr;
  if (!renderer) return;
  const int32_t frame = renderer->FrameCount();
  const C3dVector ambient = light_ ? light_->ambientColor : C3dVector{0.3f, 0.3f, 0.3f};
  // Tiles and light in one pass: the quads are gathered by their textures
  // and filed as a few primitives when the view has drawn (PostRender).
  const bool onePass = renderer->LightmapOption() && renderer->CanModulateAlphaAddColor();
  const bool groundMesh = onePass && UseMesh(*renderer);
  // The water's cells that show file their quads of the water mesh where the
  // renderer makes one, else their own quads.
  const bool waterMesh = UseWaterMesh(*renderer);
  if (waterMesh) PrepareWaterDraws(view, ambient);
  auto water = [&](int c, int r, GroundCell& cell) {
    if (waterMesh) {
      QueueWaterCell(c, r, cell, view, *renderer);
    } else {
      RenderWaterCell(c, r, cell, view, ambient);
    }
  };
  if (groundMesh) {
    // Chunks are marked visible for PostRender; only the water and the
    // chunks drawn on the CPU are gone through cell by cell.
    const int c0 = std::max(0, rect.x0), c1 = std::min(width - 1, rect.x1);
    const int r0 = std::max(0, rect.y0), r1 = std::min(height - 1, rect.y1);
    if (c0 > c1 || r0 > r1) return;
    constexpr int kShift = BlockRanges::kShift, kBlock = BlockRanges::kBlock;
    for (int by = r0 >> kShift; by <= r1 >> kShift; ++by) {
      for (int bx = c0 >> kShift; bx <= c1 >> kShift; ++bx) {
        const int index = by * chunksAcross_ + bx;
        ChunkInfo& chunk = chunks_[static_cast<size_t>(index)];
        if (!chunk.onCpu && chunk.stamp != frame && (!clip || ChunkOnScreen(*renderer, view, index)))
          chunk.stamp = frame;
        if (!chunk.onCpu && !chunk.water) continue;
        for (int r = std::max(r0, by * kBlock); r <= std::min(r1, by * kBlock + kBlock - 1); ++r) {
          for (int c = std::max(c0, bx * kBlock); c <= std::min(c1, bx * kBlock + kBlock - 1); ++c) {
            GroundCell& cell = cells[static_cast<size_t>(r) * width + c];
            if (cell.frameStamp == frame) continue;
            cell.frameStamp = frame;
            if (cell.top && chunk.water) water(c, r, cell);
            if (!chunk.onCpu) continue;
            if (cell.top) BatchSurface(view, *cell.top, clip, frame);
            if (cell.front) BatchSurface(view, *cell.front, clip, frame);
            if (cell.right) BatchSurface(view, *cell.right, clip, frame);
          }
        }
      }
    }
    return;
  }
  for (int r = std::max(0, rect.y0); r <= std::min(height - 1, rect.y1); ++r) {
    for (int c = std::max(0, rect.x0); c <= std::min(width - 1, rect.x1); ++c) {
      GroundCell& cell = cells[static_cast<size_t>(r) * width + c];
      if (cell.frameStamp == frame) continue;
      cell.frameStamp = frame;
      if (onePass) {
        if (cell.top) {
          water(c, r, cell);
          BatchSurface(view, *cell.top, clip, frame);
        }
        if (cell.front) BatchSurface(view, *cell.front, clip, frame);
        if (cell.right) BatchSurface(view, *cell.right, clip, frame);
        continue;
      }
      if (cell.top) {
        water(c, r, cell);
        RenderSurface(view, *cell.top, clip);
      }
      if (cell.front) RenderSurface(view, *cell.front, clip);
      if (cell.right) RenderSurface(view, *cell.right, clip);
    }
  }
}

void C3dGround15::RenderCellsTranslucent(const C3dMatrix& view, const CellRect& rect, bool clip) {
  CRenderer* renderer = renderer_ ? renderer_->Renderer() : nullptr;
  if (!renderer) return;
  const int32_t frame = renderer->FrameCount();
  for (int r = std::max(0, rect.y0); r <= std::min(height - 1, rect.y1); ++r) {
    for (int c = std::max(0, rect.x0); c <= std::min(width - 1, rect.x1); ++c) {
      GroundCell& cell = cells[static_cast<size_t>(r) * width + c];
      if (cell.frameStamp == frame) continue;
      cell.frameStamp = frame;
      if (cell.top) RenderSurfaceTranslucent(view, *cell.top, clip);
      if (cell.front) RenderSurfaceTranslucent(view, *cell.front, clip);
      if (cell.right) RenderSurfaceTranslucent(view, *cell.right, clip);
    }
  }
}

// ---------------------------------------------------------------------------
// Queries

void C3dGround15::GetCellHeightRange(int c, int r, float& lowest, float& highest) const {
  const GroundCell* cell = Cell(c, r);
  if (!cell) {
    lowest = highest = 0.0f;
    return;
  }
  lowest = kFarHigh, highest = -kFarHigh;
  if (!cell->top) return;
  for (const GroundVertex& v : cell->top->v) {
    lowest = std::min(lowest, v.position.y);
    highest = std::max(highest, v.position.y);
  }
}

void C3dGround15::GetRectHeightRange(const CellRect& rect, float& lowest, float& highest) const {
  lowest = highest = 0.0f;
  if (!Cell(rect.x0, rect.y0) || !Cell(rect.x1, rect.y1) || rect.x0 >= rect.x1 || rect.y0 >= rect.y1) return;
  // Kept in locals while the cells are read: the answers' references might
  // be the cells' own memory for all the compiler knows.
  float low = kFarHigh, high = -kFarHigh;
  // A top's corners stand at its cell's heights unless its surface is
  // another face's too: the cells' own heights are read (whole blocks of
  // cells from the ranges the build kept) without going to the surfaces.
  if (!sharedSurfaces_) {
    topRanges_.Widen(rect.x0, rect.y0, rect.x1, rect.y1, low, high,
                     [&](int64_t r, int64_t from, int64_t to, float& lo, float& hi) {
                       const GroundCell* row = &cells[static_cast<size_t>(r) * width];
                       for (int64_t c = from; c <= to; ++c)
                         if (row[c].top)
                           for (float y : row[c].h) BlockRanges::Widen(lo, hi, y);
                     });
    lowest = low;
    highest = high;
    return;
  }
  for (int r = rect.y0; r <= rect.y1; ++r) {
    const GroundCell* row = &cells[static_cast<size_t>(r) * width];
    for (int c = rect.x0; c <= rect.x1; ++c) {
      const GroundCell& cell = row[c];
      if (!cell.top) continue;
      for (const GroundVertex& v : cell.top->v) {
        low = std::min(low, v.position.y);
        high = std::max(high, v.position.y);
      }
    }
  }
  lowest = low;
  highest = high;
}

void C3dGround15::MarkSeeThrough(const C3dRay& ray, int c, int r, float distance) {
  GroundCell* cell = Cell(c, r);
  if (!cell) return;
  for (GroundSurface* s : {cell->top, cell->front, cell->right}) {
    if (!s) continue;
    float u, v, t;
    if (RayHitsTriangle(ray, s->v[0].position, s->v[1].position, s->v[2].position, u, v, t) && distance > t) {
      s->seeThrough = 1;
    } else if (RayHitsTriangle(ray, s->v[1].position, s->v[3].position, s->v[2].position, u, v, t) &&
               distance > t) {
      s->seeThrough = 1;
    }
    // Its colour is no longer the mesh's: its chunk is drawn on the CPU from now on.
    if (s->seeThrough && !chunks_.empty()) chunks_[static_cast<size_t>(ChunkOf(c, r))].onCpu = 1;
  }
}

void C3dGround15::WorldToCell(float x, float z, int& column, int& row) const {
  const float t = tileSize != 0.0f ? tileSize : 10.0f;
  column = width / 2 + static_cast<int>(std::floor(x / t));
  row = height / 2 + static_cast<int>(std::floor(z / t));
}

void C3dGround15::GetColorAt(float x, float z, uint8_t out[3]) const {
  int c, r;
  WorldToCell(x, z, c, r);
  const GroundCell* cell = Cell(c, r);
  for (int k = 0; k < 3; ++k) out[k] = cell ? cell->color[k] : 255;
}

bool C3dGround15::GetAttrCellQuad(int ax, int ay, C3dVector out[4]) const {
  if (ax < 0 || ay < 0) return false;
  const GroundCell* cell = Cell(ax / 2, ay / 2);
  const AttrCell* ac = attr ? attr->GetCell(ax, ay) : nullptr;
  if (!cell || !ac) return false;
  for (int k = 0; k < 4; ++k) {
    out[k] = CellCorner(ax / 2, ay / 2, k);
    out[k].y = ac->h[k];
  }
  return true;
}

bool C3dGround15::GetAttrCellCorners(int ax, int ay, C3dVector out[4]) const {
  if (ax < 0 || ax > 2 * width || ay < 0 || ay > 2 * height) return false;
  const AttrCell* ac = attr ? attr->GetCell(ax, ay) : nullptr;
  if (!ac) return false;
  const float T = tileSize;
  const float x0 = static_cast<float>(ax - width) * T / 2, x1 = static_cast<float>(ax - width + 1) * T / 2;
  const float z0 = static_cast<float>(ay - height) * T / 2, z1 = static_cast<float>(ay - height + 1) * T / 2;
  out[0] = {x0, ac->h[0], z0};
  out[1] = {x1, ac->h[1], z0};
  out[2] = {x0, ac->h[2], z1};
  out[3] = {x1, ac->h[3], z1};
  return true;
}

bool C3dGround15::GetCellCorners(C3dVector out[4], int ax, int ay) const {
  if (ax < 0 || ay < 0) return false;
  const GroundCell* cell = Cell(ax / 2, ay / 2);
  if (!cell || !cell->top) return false;
  const AttrCell* ac = attr ? attr->GetCell(ax, ay) : nullptr;
  for (int k = 0; k < 4; ++k) {
    out[k] = cell->top->v[k].position;
    if (ac) out[k].y = ac->h[k];
  }
  return true;
}

void C3dGround15::RenderAttrQuad(const C3dMatrix& view, C3dVector quad[4], float depthPull, uint32_t argb,
                                 CTexture* texture, const float uv[4][2]) {
  CRenderer* renderer = renderer_ ? renderer_->Renderer() : nullptr;
  if (!renderer) return;
  float fu, fv;
  UsedFraction(texture, fu, fv);
  RenderPrimQuad* q = renderer->NewQuad();
  q->texture = texture;
  q->srcBlend = 5;
  q->destBlend = 6;
  for (int k = 0; k < 4; ++k) {
    renderer->ProjectVertex(quad[k], view, &q->quad[k]);
    q->quad[k].z -= depthPull;
    q->quad[k].diffuse = argb;
    q->quad[k].u = uv[k][0] * fu;
    q->quad[k].v = uv[k][1] * fv;
  }
  renderer->AddPrim(q, 1);
}

namespace {

// Moves the ground cell's quad onto the attribute cell's half of it.
void ShrinkToAttrCell(C3dVector quad[4], int ax, int ay) {
  float lowX = quad[0].x, highX = quad[0].x, lowZ = quad[0].z, highZ = quad[0].z;
  for (int k = 0; k < 4; ++k) {
    lowX = std::min(lowX, quad[k].x), highX = std::max(highX, quad[k].x);
    lowZ = std::min(lowZ, quad[k].z), highZ = std::max(highZ, quad[k].z);
  }
  for (int k = 0; k < 4; ++k) {
    if (ax & 1) {
      if (quad[k].x < highX) quad[k].x = (quad[k].x + highX) / 2;
    } else if (quad[k].x > lowX) {
      quad[k].x = (quad[k].x + lowX) / 2;
    }
    if (ay & 1) {
      if (quad[k].z < highZ) quad[k].z = (quad[k].z + highZ) / 2;
    } else if (quad[k].z > lowZ) {
      quad[k].z = (quad[k].z + lowZ) / 2;
    }
  }
}

}  // namespace

void C3dGround15::RenderCellQuad(const C3dMatrix& view, int ax, int ay, uint32_t argb, CTexture* texture,
                                 const float uv[4][2]) {
  C3dVector quad[4];
  if (!GetAttrCellQuad(ax, ay, quad)) return;
  ShrinkToAttrCell(quad, ax, ay);
  RenderAttrQuad(view, quad, 1.0f / 32768.0f, argb, texture, uv);
}

void C3dGround15::RenderCellQuadBiased(const C3dMatrix& view, int ax, int ay, uint32_t argb, CTexture* texture,
                                       const float uv[4][2]) {
  C3dVector quad[4];
  if (!GetAttrCellQuad(ax, ay, quad)) return;
  ShrinkToAttrCell(quad, ax, ay);
  RenderAttrQuad(view, quad, 0.10003052f, argb, texture, uv);
}

void C3dGround15::DrawGridCell(const C3dMatrix& view, int ax, int ay, uint32_t argb) {
  static const float kUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  CTexture* grid = renderer_ ? renderer_->GetTexture("grid.tga") : nullptr;
  RenderCellQuad(view, ax, ay, argb, grid, kUv);
}

void C3dGround15::RenderCellQuadWide(const C3dMatrix& view, int ax, int ay, uint32_t argb, CTexture* texture) {
  const AttrCell* ac = attr ? attr->GetCell(ax, ay) : nullptr;
  if (!ac || ax < 0 || ay < 0) return;
  const float T = tileSize;
  const float x = static_cast<float>(ax / 2 - width / 2) * T + ((ax & 1) ? T / 2 : 0.0f);
  const float z = static_cast<float>(ay / 2 - height / 2) * T + ((ay & 1) ? T / 2 : 0.0f);
  const float x0 = x - T / 4, x1 = x + T / 2 + T / 4, z0 = z - T / 4, z1 = z + T / 2 + T / 4;
  C3dVector quad[4] = {{x0, ac->h[0], z0}, {x1, ac->h[1], z0}, {x0, ac->h[2], z1}, {x1, ac->h[3], z1}};
  static const float kUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  RenderAttrQuad(view, quad, 0.0f, argb, texture, kUv);
}
