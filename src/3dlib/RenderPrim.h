#pragma once
// The primitive records that drawing code fills and queues on the renderer,
// their vertex layouts, and the pools that hand out records frame after frame
// without allocating once the busiest frame has been seen.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/gfx/GfxTypes.h"

class CTexture;
struct RendererFog;

// A transformed and lit vertex: screen x, y, depth z, 1/w, diffuse and specular
// colours (the specular alpha is the fog factor, 255 = no fog), one texture pair.
struct TLVertex {
  float x = 0.0f, y = 0.0f, z = 0.0f, rhw = 0.0f;
  uint32_t diffuse = 0;
  uint32_t specular = 0;
  float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(TLVertex) == 32);
constexpr uint32_t kTLVertexFvf = 0x1C4;

// The same with a second texture pair.
struct TLVertex2 {
  float x = 0.0f, y = 0.0f, z = 0.0f, rhw = 0.0f;
  uint32_t diffuse = 0;
  uint32_t specular = 0;
  float u = 0.0f, v = 0.0f;
  float u2 = 0.0f, v2 = 0.0f;
};
static_assert(sizeof(TLVertex2) == 40);
constexpr uint32_t kTLVertex2Fvf = 0x2C4;

constexpr int32_t kPrimTriangleList = 4;
constexpr int32_t kPrimTriangleStrip = 5;

// Primitives of the type drawn from n vertices (or indices): n / 3 for a
// triangle list, n - 2 for a strip or a fan, n / 2 for a line list, n - 1 for a
// line strip, n for points; 0 when there are too few.
uint32_t PrimitiveCount(int32_t type, int32_t count);

struct RenderPrim {
  TLVertex* vertices = nullptr;
  int32_t vertexCount = 0;
  CTexture* texture = nullptr;
  uint16_t* indices = nullptr;
  int32_t indexCount = 0;
  uint8_t listFlag = 1;
  uint8_t solidFlag = 0;
  int32_t srcBlend = 0;
  int32_t destBlend = 0;
  int32_t blendKind = 0;
  int32_t primitiveType = kPrimTriangleList;
  // The record's place in the frame's hand-out order (CRenderer::NewPrim and
  // NewQuad, from 1; 0 for a record that did not come from them).
  uint32_t serial = 0;

  void Init();
  // Gives the record its own array of 3 x n vertices (all 0 but the specular
  // colour 0xFF000000); FreeVertices frees it.
  void AllocTriangles(int32_t n);
  void FreeVertices();
  // Stores the fog factor of each vertex's depth as its specular colour.
  void FillVertexFog(const RendererFog& fog);
};

struct RenderPrimQuad : RenderPrim {
  TLVertex quad[4];

  RenderPrimQuad() { Init(); }
  RenderPrimQuad(const RenderPrimQuad& other) { *this = other; }
  RenderPrimQuad& operator=(const RenderPrimQuad& other);
  void Init();
};

// The sprite drawers' quads (the world's sprites, effect sprites, sprite
// particles): a triangle strip of the sprite's texture, blended with its alpha
// over what is below, or added to it in the additive draw list (5).
void SetUpSpriteQuad(RenderPrimQuad& quad, CTexture* texture, int32_t listFlags);

// The screen corners of a sprite turned by `degrees` about its centre (cx, cy),
// with half sizes hw and hh: left top, right top, left bottom, right bottom,
// each moved half a pixel onto the pixel centres.
void TurnedSpriteCorners(float cx, float cy, float hw, float hh, int degrees, float x[4], float y[4]);

// A depth of a sprite quad's row of corners.
struct SpriteRowDepth {
  float z, rhw;
};

// The vertices of a sprite quad: its corners (in the order above), the top two
// at one depth and the bottom two at another, one colour, no fog, and the
// texture's rectangle uv = {left, top, right, bottom}.
void SetSpriteVertices(RenderPrimQuad& quad, const float x[4], const float y[4], SpriteRowDepth top,
                       SpriteRowDepth bottom, uint32_t colour, const float uv[4]);

struct RenderPrim2 {
  TLVertex2* vertices = nullptr;
  int32_t vertexCount = 0;
  uint16_t* indices = nullptr;
  int32_t indexCount = 0;
  CTexture* texture0 = nullptr;
  CTexture* texture1 = nullptr;
  int32_t primitiveType = kPrimTriangleStrip;

  void Init();
  void FillVertexFog(const RendererFog& fog);
};

struct RenderPrim2Quad : RenderPrim2 {
  TLVertex2 quad[4];

  RenderPrim2Quad() { Init(); }
  // The renderer hands out pooled quads by pointer; a copy would keep
  // pointing its vertices at the source's quad.
  RenderPrim2Quad(const RenderPrim2Quad&) = delete;
  RenderPrim2Quad& operator=(const RenderPrim2Quad&) = delete;
  void Init();
};

// A vertex in world space, as the ground keeps it for a world mesh: the point,
// its ARGB colour before the frame's colour levels, and two texture pairs.
using WorldVertex = platform::gfx::WorldVertex;

// Quads of world-space vertices (four to a quad, drawn as the triangles 0-1-2
// and 2-1-3) that a device keeps: made by CRenderer::CreateWorldMesh.
class WorldMesh {
 public:
  explicit WorldMesh(const void* maker) : maker_(maker) {}
  virtual ~WorldMesh() = default;
  virtual uint32_t QuadCount() const = 0;
  // The renderer that made it: only that one draws it.
  const void* Maker() const { return maker_; }

 private:
  const void* maker_;
};

// Quads first .. first + count - 1 of a world mesh.
using WorldQuadRange = platform::gfx::QuadRange;

// A draw of a world mesh's quads in the ground's one pass, with its two
// textures: the device projects them through the view as the renderer projects
// points (CRenderer::ProjectVertex), scales each colour channel by its level and
// cuts it to a whole step with an opaque alpha, and fogs them by their depth
// as the renderer fills per-vertex fog.
struct RenderWorldPrim {
  const WorldMesh* mesh = nullptr;
  const WorldQuadRange* ranges = nullptr;
  int32_t rangeCount = 0;
  CTexture* texture0 = nullptr;
  CTexture* texture1 = nullptr;
  float view[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};  // C3dMatrix's values
  float levels[3] = {1.0f, 1.0f, 1.0f};
};

// A draw of water quads of a world mesh made of the water's cells: each
// vertex stands at its water level, with the wave's step in its second
// coordinates' u (v unused) and its texture coordinates in the first; its
// colour is not read. The device lifts each vertex by the wave, waveHeight x
// the sine of the whole degrees (cut toward 0) of step x wavePitch + phase,
// projects it through the view as CRenderer::ProjectVertex does, and draws
// the quad's triangles 0-1-2 and 1-2-3 in one colour (its alpha kept) with the
// texture, fogged by depth as the renderer fills per-vertex fog. The ground
// keeps the vertices (for back ends that move them on the CPU) and the record.
struct RenderWaterPrim {
  const WorldMesh* mesh = nullptr;
  const WorldVertex* vertices = nullptr;  // the mesh's vertices, four to a quad
  uint32_t quadCount = 0;
  CTexture* texture = nullptr;
  uint32_t colour = 0;  // ARGB
  float waveHeight = 0.0f, wavePitch = 0.0f, phase = 0.0f;
  float view[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};  // C3dMatrix's values
};

// Records of one type handed out in order; Rewind makes them all available
// again. Records live until the pool is destroyed. The pool starts with room
// for 'initial' records; each is made when first handed out, so that records
// a program never needs take no memory.
template <typename T>
class RenderPrimPool {
 public:
  explicit RenderPrimPool(size_t initial = 0) : records_(initial, nullptr) {}
  ~RenderPrimPool() {
    for (T* record : records_) delete record;
  }
  RenderPrimPool(const RenderPrimPool&) = delete;
  RenderPrimPool& operator=(const RenderPrimPool&) = delete;

  // The next record, reset.
  T* New() {
    if (cursor_ == records_.size()) records_.push_back(nullptr);
    T*& slot = records_[cursor_];
    if (!slot) slot = new T();
    ++cursor_;
    slot->Init();
    return slot;
  }
  void Rewind() { cursor_ = 0; }
  size_t Size() const { return records_.size(); }
  size_t InUse() const { return cursor_; }

 private:
  std::deque<T*> records_;
  size_t cursor_ = 0;
};
