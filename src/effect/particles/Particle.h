#pragma once
// Particles: the units every effect draws. A CParticle is one textured quad
// (camera-facing, or placed by its own matrix), a CSpriteParticle the current
// motion of a sprite animation, a CMultiTexParticle one ground cell under two
// textures (the first scrolling). Effects take them from the particle pools,
// animate the free values as they like and give them back; drawing only
// queues primitives with the renderer, which draws its lists at frame end.
#include <climits>
#include <cstdint>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "effect/core/Effect.h"
#include "math/Math3d.h"

class CActRes;
class CSprRes;
class CTexture;

// The argument record of CParticle::RenderDesc.
struct ParticleRenderDesc {
  uint8_t mode = 0;
  float vTop = 0.0f, vBottom = 1.0f, uLeft = 0.0f, uRight = 1.0f;
  uint8_t ignored = 0;
  uint8_t useDepth = 1;
};

class CParticle {
 public:
  // The unit quad's corners 0..3 (a triangle strip in that order).
  static constexpr float kUnitCorners[4][3] = {{-1, 1, 1}, {1, 1, 1}, {-1, -1, 1}, {1, -1, 1}};

  CParticle(const C3dVector& position, int32_t drawFlags);
  virtual ~CParticle() = default;
  CParticle(const CParticle&) = delete;
  CParticle& operator=(const CParticle&) = delete;

  // What a pool resets when it hands the particle out again.
  void Reset();
  // Builds and queues the quad: mode 0 faces the camera's heading at
  // position, shaped by matrix; other modes take matrix as the whole placement.
  void Render(uint8_t mode, float vTop, float vBottom, float uLeft, float uRight, uint8_t ignored, uint8_t useDepth);
  void RenderDesc(const ParticleRenderDesc& d) {
    Render(d.mode, d.vTop, d.vBottom, d.uLeft, d.uRight, d.ignored, d.useDepth);
  }
  // The particle's colour into four vertices and the texture coordinates
  // (corner 0 (uLeft, vTop), 1 (uRight, vTop), 2 (uLeft, vBottom), 3 (uRight, vBottom)).
  void SetQuadColorUV(TLVertex* quad, float vTop, float vBottom, float uLeft, float uRight) const;
  // The unit-quad corners into x, y, z of four vertices.
  static void SetUnitQuad(TLVertex* quad);
  // -1 keeps a component.
  void SetRGB(int16_t r, int16_t g, int16_t b);
  void SetTexture(const char* name);
  // The ARGB word of the particle's colour.
  uint32_t Color() const;
  // Queues a primitive through submit, or with the renderer when none is set.
  void Submit(RenderPrim* prim, int32_t flags);

  // The context of the pool that made the particle.
  const EffectContext* context = nullptr;

  int32_t effectId = 0;
  int32_t state = 0;
  int32_t index = 0;
  int32_t subIndex = 0;
  CTexture* texture = nullptr;
  int32_t drawFlags = 0;
  float size = 1.0f;
  C3dVector position;
  C3dVector velocity;
  int16_t red = 255, green = 255, blue = 255;
  int32_t alpha = 255;
  uint32_t userData[30] = {};
  uint32_t userValue = 0;
  float angle = 0.0f;
  float lifetime = 0.0f;
  C3dVector userVectorA;
  C3dVector userVectorB;
  int32_t age = 0;
  uint32_t flags = 0;
  RenderPrimQuad prim;
  C3dMatrix orientation;
  C3dMatrix matrix;
  TLVertex corners[4];
  int32_t srcBlend = 5;
  int32_t destBlend = 2;
  int32_t poolIndex = 0;
  float depthBias = 0.0f;
  // Receives the ".str" particle's quads; empty: the renderer's AddPrim.
  DrawCallback submit;

 protected:
  CRenderer* Renderer() const;
  const C3dMatrix* ViewMatrix() const;
};

class CSpriteParticle : public CParticle {
 public:
  CSpriteParticle(const C3dVector& position, int32_t drawFlags);
  ~CSpriteParticle() override;

  void Reset();
  // Replace the held resource (its use count is given back, the new one's raised).
  void SetSpr(const char* name);
  void SetAct(const char* name);
  // Steps the motion and queues one quad per sprite clip of it.
  void Render();

  C3dVector userVector;
  float spin = 0.0f;
  float frameDelay = 0.0f;
  float frameDelayStep = 0.0f;
  CSprRes* spr = nullptr;
  CActRes* act = nullptr;
  int32_t action = 0;
  int32_t motion = 0;
  int32_t playMode = 0;  // 0 loop, 1 once then finished, 2 once and hold, 3 frozen
};

class CMultiTexParticle : public CParticle {
 public:
  CMultiTexParticle(const C3dVector& position, int32_t drawFlags);
  ~CMultiTexParticle() override;

  void Reset();
  // count vertices (white, everything else 0) in place of the arrays held.
  void AllocVertices(uint32_t count);
  // Draws the particle over one attribute cell of the ground.
  void RenderCell(int32_t cellX, int32_t cellY);

  RenderPrim2 multiPrim;
  std::vector<TLVertex2> vertices;
  CTexture* texture1 = nullptr;
  CTexture* texture2 = nullptr;
  float uv1[4][2] = {};
  float uv2[4][2] = {};
  float scrollU = 0.0f, scrollV = 0.0f;
};
