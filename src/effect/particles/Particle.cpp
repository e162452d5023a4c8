/*
 * Turns a particle's position, matrix, colour and texture coordinates into projected quads and
 * queues them with the scene. The base class draws one quad from a primitive it owns, the sprite
 * class one renderer quad per clip of the current motion, and the multi-texture class the corners
 * of one ground cell. Renderer, camera and assets are reached through the context, so a draw
 * without a scene queues nothing. Reset is not virtual and must be called through the particle's
 * own class.
 */
#include "effect/particles/Particle.h"

#include <algorithm>

#include "3dlib/Renderer.h"
#include "3dlib/Surface.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"

namespace {

constexpr float kPi = 3.141592f;

float Radians(float degrees) { return degrees / 180.0f * kPi; }

void ResetCorners(TLVertex* quad) {
  for (TLVertex* v = quad; v != quad + 4; ++v) {
    *v = TLVertex();
    v->specular = 0xff000000u;
  }
  CParticle::SetUnitQuad(quad);
}

}  // namespace

// ---------------------------------------------------------------------------
// CParticle

CParticle::CParticle(const C3dVector& pos, int32_t flagsIn) : drawFlags(flagsIn), position(pos) {
  ResetCorners(corners);
}

// Fields left out, such as velocity, userData, userVectorB, orientation and state, keep what the
// previous holder left, so a new holder sets those it reads. Position and drawFlags are written by
// the pool manager after this runs.
void CParticle::Reset() {
  texture = nullptr;
  size = 1.0f;
  red = green = blue = 255;
  alpha = 255;
  userValue = 0;
  angle = 0.0f;
  lifetime = 0.0f;
  userVectorA = C3dVector();
  age = 0;
  flags = 0;
  const RenderPrimQuad fresh;
  for (int k = 0; k < 4; ++k) prim.quad[k] = fresh.quad[k];
  matrix = C3dMatrix();
  SetUnitQuad(corners);
  srcBlend = 5;
  destBlend = 2;
  depthBias = 0.0f;
  submit = nullptr;
}

void CParticle::SetUnitQuad(TLVertex* quad) {
  for (int k = 0; k < 4; ++k) {
    quad[k].x = kUnitCorners[k][0];
    quad[k].y = kUnitCorners[k][1];
    quad[k].z = kUnitCorners[k][2];
  }
}

// Components are packed without a clamp, so they must lie in 0 to 255: a red of 256 would spill
// into the alpha byte. Alpha 128 with red 255, green 0 and blue 0 gives 0x80FF0000.
uint32_t CParticle::Color() const {
  return (static_cast<uint32_t>(alpha) << 24) | (static_cast<uint32_t>(red) << 16) |
         (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue);
}

void CParticle::SetQuadColorUV(TLVertex* quad, float vTop, float vBottom, float uLeft, float uRight) const {
  const uint32_t color = Color();
  for (int k = 0; k < 4; ++k) quad[k].diffuse = color;
  quad[0].u = uLeft, quad[0].v = vTop;
  quad[1].u = uRight, quad[1].v = vTop;
  quad[2].u = uLeft, quad[2].v = vBottom;
  quad[3].u = uRight, quad[3].v = vBottom;
}

void CParticle::SetRGB(int16_t r, int16_t g, int16_t b) {
  if (r != -1) red = r;
  if (g != -1) green = g;
  if (b != -1) blue = b;
}

void CParticle::SetTexture(const char* name) {
  texture = context && context->assets ? context->assets->GetTexture(name) : nullptr;
}

CRenderer* CParticle::Renderer() const { return context && context->scene ? context->scene->Renderer() : nullptr; }

const C3dMatrix* CParticle::ViewMatrix() const {
  return context && context->scene ? context->scene->ViewMatrix() : nullptr;
}

void CParticle::Submit(RenderPrim* primitive, int32_t listFlags) {
  if (submit) {
    submit(primitive, listFlags);
    return;
  }
  if (context && context->scene) context->scene->AddPrim(primitive, listFlags);
}

void CParticle::Render(uint8_t mode, float vTop, float vBottom, float uLeft, float uRight, uint8_t ignored,
                       uint8_t useDepth) {
  (void)ignored;
  bool anySet = false;
  for (const TLVertex& c : corners) anySet = anySet || c.x != 0.0f || c.y != 0.0f || c.z != 0.0f;
  if (!anySet) return;
  SetQuadColorUV(corners, vTop, vBottom, uLeft, uRight);
  // Projection overwrites x, y and z, so it works on the copy in prim and corners stay in model
  // space for the next draw. prim is queued by address: a second Render in the same frame rewrites
  // the same quad.
  for (int k = 0; k < 4; ++k) prim.quad[k] = corners[k];
  CRenderer* renderer = Renderer();
  const C3dMatrix* view = ViewMatrix();
  if (!renderer || !view) return;
  C3dMatrix world;
  if (mode == 0) {
    C3dMatrix turn;
    turn.AppendRotY(Radians(context->scene->CameraHeading()));
    C3dMatrix place;
    place.MakeTranslate(position);
    C3dMatrix a, b;
    // Products apply left to right: matrix shapes the quad about its own origin, the turn follows
    // the camera's heading, then comes the move to position. Moving first would swing the quad
    // around the world origin.
    a.MakeProduct(matrix, turn);
    b.MakeProduct(a, place);
    world.MakeProduct(b, *view);
  } else {
    world.MakeProduct(matrix, *view);
  }
  for (TLVertex& v : prim.quad) {
    renderer->ProjectVertex(C3dVector(v.x, v.y, v.z), world, &v);
    // The bias goes in before the depth is worked out, so that z follows the shifted rhw.
    v.rhw += depthBias;
    v.z = useDepth ? ProjectDepth(v.rhw) : 0.0f;
  }
  prim.texture = texture;
  prim.srcBlend = srcBlend;
  prim.destBlend = destBlend;
  context->scene->AddPrim(&prim, drawFlags);
}

// ---------------------------------------------------------------------------
// CSpriteParticle

CSpriteParticle::CSpriteParticle(const C3dVector& pos, int32_t flagsIn) : CParticle(pos, flagsIn) {}

// A particle waiting in its pool still holds its locks, as giving it back resets nothing; they are
// released here or by the next Reset.
CSpriteParticle::~CSpriteParticle() {
  if (spr) spr->Unlock();
  if (act) act->Unlock();
}

void CSpriteParticle::Reset() {
  CParticle::Reset();
  // The previous holder's resources are given back here, so that use counts
  // stay balanced however often the particle is reused.
  if (spr) spr->Unlock();
  if (act) act->Unlock();
  userVector = C3dVector();
  spin = 0.0f;
  frameDelay = 0.0f;
  spr = nullptr;
  act = nullptr;
  action = 0;
  motion = 0;
  playMode = 0;
}

void CSpriteParticle::SetSpr(const char* name) {
  if (spr) spr->Unlock();
  spr = context && context->assets ? context->assets->GetSpr(name) : nullptr;
  if (spr) spr->Lock();
}

void CSpriteParticle::SetAct(const char* name) {
  if (act) act->Unlock();
  act = context && context->assets ? context->assets->GetAct(name) : nullptr;
  if (act) act->Lock();
}

void CSpriteParticle::Render() {
  if (!spr || !act) return;
  // A play-once motion that has ended stays undrawn.
  if (playMode == 1 && lifetime < 0.0f) return;
  // Each draw tests the delay against the age (each logic frame adds one to
  // it): a particle drawn twice in one logic frame steps twice.
  if (playMode != 3) {
    const int count = std::max(1, act->GetMotionCount(static_cast<uint32_t>(action)));
    const int d = static_cast<int>(frameDelay);
    // The delay is cut to whole frames: 4.0 steps the motion at ages 4, 8 and 12, while 0.5
    // becomes 0 and steps on every draw. Testing for 0 first also avoids a remainder by zero.
    if (d == 0 || (age >= d && age % d == 0)) ++motion;
    if (motion >= count) {
      if (playMode == 0) {
        motion = 0;
      } else if (playMode == 1) {
        // The negative lifetime is the finished mark tested at the top, so later draws stop there
        // until it is set again.
        lifetime = -1.0f;
        return;
      } else if (playMode == 2) {
        motion = count - 1;
      }
    }
  }
  CRenderer* renderer = Renderer();
  const C3dMatrix* view = ViewMatrix();
  if (!renderer || !view) return;
  const float heading = context->scene->CameraHeading();
  const float pitch = context->scene->CameraPitch();
  float px = 0, py = 0, r = 0;
  // The motion has already been stepped, so a particle that cannot be projected still advances its
  // animation.
  if (!renderer->ProjectPoint(position, *view, &px, &py, &r)) return;
  const float s = renderer->GetPerspectiveScale(r);
  const ActMotion& m = act->GetMotion(static_cast<uint32_t>(action), static_cast<uint32_t>(motion));
  for (int i = 0; i < m.clipCount; ++i) {
    const ActClip& clip = m.GetClip(static_cast<uint32_t>(i));
    if (clip.spriteIndex < 0) continue;
    const SprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image) continue;
    float rect[4] = {0, 0, 1, 1};
    CTexture* tex = context->assets ? context->assets->SpriteImage(image, spr->GetPalette(), rect) : nullptr;
    const bool mirrored = (clip.flags & 1u) != 0;
    SetQuadColorUV(corners, rect[3], rect[1], mirrored ? rect[2] : rect[0], mirrored ? rect[0] : rect[2]);
    // A motion can have several clips, and the particle's single prim could hold just one of them.
    RenderPrimQuad* q = renderer->NewQuad();
    for (int k = 0; k < 4; ++k) q->quad[k] = corners[k];
    SetUpSpriteQuad(*q, tex, drawFlags);
    if (flags & 0x200u) {
      // Particle and clip alpha are multiplied as fractions: 128 and 128 give 64. Red, green and
      // blue come from the clip alone, so the particle's own have no effect here.
      const float a = static_cast<float>(alpha) * 0.003921569f * (static_cast<float>(clip.colour[3]) * 0.003921569f) *
                      255.0f;
      const uint32_t A = static_cast<uint32_t>(static_cast<int>(a)) & 0xffu;
      const uint32_t color = (A << 24) | (uint32_t(clip.colour[0]) << 16) | (uint32_t(clip.colour[1]) << 8) |
                             uint32_t(clip.colour[2]);
      for (TLVertex& v : q->quad) v.diffuse = color;
    }
    const float hw = static_cast<float>(image->width) * 0.5f, hh = static_cast<float>(image->height) * 0.5f;
    // Projection multiplies by focal length and r, so dividing by both turns image pixels into
    // world units at the particle's depth.
    const float sx = clip.zoomX * s / (renderer->HorizontalFocal() * r);
    const float sy = clip.zoomY * s / (renderer->VerticalFocal() * r);
    C3dMatrix scale, rot, move, c1, clipMatrix;
    // The unit quad spans -1 to 1, so half the image size is the scale: a width of 40 gives hw 20.
    // clip.x marks an edge and adding hw leads to the centre, so clip.x = -20 centres that image.
    scale.MakeScale(sx * hw, sy * hh, 1.0f);
    rot.MakeRotZ(Radians(static_cast<float>(clip.angle)));
    move.MakeTranslate((static_cast<float>(clip.x) + hw) * sx, (static_cast<float>(clip.y) + hh) * sy, 0.0f);
    c1.MakeProduct(scale, rot);
    clipMatrix.MakeProduct(c1, move);
    C3dMatrix pScale, pRot, pMove, p1, p2, particleMatrix;
    pScale.MakeScale(size, size, 1.0f);
    pRot.MakeRotZ(Radians(angle));
    pRot.AppendRotX(Radians(pitch));
    pRot.AppendRotY(Radians(heading));
    pMove.MakeTranslate(position);
    p1.MakeProduct(pScale, pRot);
    p2.MakeProduct(p1, pMove);
    // Unlike in CParticle::Render, matrix applies after the move to position, so a rotation or
    // scale in it also acts on the position.
    particleMatrix.MakeProduct(p2, matrix);
    C3dMatrix full;
    full.MakeProduct(clipMatrix, particleMatrix);
    for (TLVertex& v : q->quad) {
      const C3dVector world = full.TransformPoint(C3dVector(v.x, v.y, v.z));
      renderer->ProjectVertex(world, *view, &v);
    }
    // Clips share one plane; the small step per index gives later clips a larger rhw, which puts
    // them in front. Clip 3 gets 0.00003 plus the particle's bias.
    const float b = static_cast<float>(i) * 0.00001f + depthBias;
    if (b != 0.0f) {
      for (TLVertex& v : q->quad) {
        v.rhw += b;
        v.z = ProjectDepth(v.rhw);
      }
    }
    context->scene->AddPrim(q, drawFlags);
  }
}

// ---------------------------------------------------------------------------
// CMultiTexParticle

CMultiTexParticle::CMultiTexParticle(const C3dVector& pos, int32_t flagsIn) : CParticle(pos, flagsIn) {
  multiPrim.Init();
  multiPrim.primitiveType = kPrimTriangleStrip;
}

CMultiTexParticle::~CMultiTexParticle() = default;

// The vertex array and both uv tables stay as the previous holder left them.
void CMultiTexParticle::Reset() {
  CParticle::Reset();
  texture1 = texture2 = nullptr;
  scrollU = scrollV = 0.0f;
}

void CMultiTexParticle::AllocVertices(uint32_t count) {
  vertices.assign(count, TLVertex2());
  for (TLVertex2& v : vertices) v.diffuse = v.specular = 0xffffffffu;
  // multiPrim points into the vector's storage, so the array must be replaced through this method;
  // resizing vertices elsewhere could leave the pointer stale.
  multiPrim.vertices = vertices.empty() ? nullptr : vertices.data();
  multiPrim.vertexCount = static_cast<int32_t>(count);
  multiPrim.indices = nullptr;
  multiPrim.indexCount = 0;
}

void CMultiTexParticle::RenderCell(int32_t cellX, int32_t cellY) {
  if (!context || !context->scene) return;
  C3dVector cornerPoints[4];
  if (!context->scene->CellCorners(cellX, cellY, cornerPoints)) return;
  CRenderer* renderer = Renderer();
  const C3dMatrix* view = ViewMatrix();
  // Four vertices are drawn: a particle with fewer draws nothing.
  if (!renderer || !view || vertices.size() < 4) return;
  multiPrim.texture0 = texture1;
  multiPrim.texture1 = texture2;
  for (int k = 0; k < 4; ++k) {
    TLVertex2& v = vertices[static_cast<size_t>(k)];
    TLVertex projected;
    renderer->ProjectVertex(cornerPoints[k], *view, &projected);
    v.x = projected.x, v.y = projected.y, v.rhw = projected.rhw;
    // Taking off 1/32768 brings the overlay slightly nearer than the ground whose corners it
    // shares, so the two do not contend for the same depth.
    v.z = projected.z - 0.000030517578125f;
    v.diffuse = 0xffffffffu;
    v.u = uv1[k][0] + scrollU;
    v.v = uv1[k][1] + scrollV;
    v.u2 = uv2[k][0];
    v.v2 = uv2[k][1];
  }
  renderer->AddMultiTexPrim(&multiPrim);
}
