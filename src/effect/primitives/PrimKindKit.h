#pragma once
// Small helpers of the kind families: whole degrees of a float angle, frame
// periods that may be 0, the renderer and the ground through the effect
// ports, a screen vertex, and the bound of the triangle list.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "3dlib/Renderer.h"
#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

// The whole degrees of an angle, reduced into -359..359 (the tables'
// modulo): any float, NaN and infinities included (those give 0).
inline int Deg(float a) {
  if (!std::isfinite(a)) return 0;
  return static_cast<int>(std::trunc(std::fmod(a, 360.0f)));
}
inline float SinOf(float a) { return SinDeg(Deg(a)); }
inline float CosOf(float a) { return CosDeg(Deg(a)); }
inline float RadOf(float a) { return DegToRad(Deg(a)); }

// "Every frame that is a multiple of the period": only frame 0 for period 0.
inline bool MultipleOf(int32_t frame, int32_t period) {
  if (period == 0) return frame == 0;
  if (period == -1) return true;
  return frame % period == 0;
}

inline CRenderer* RendererOf(const CEffectPrim& p) {
  EffectContext* fx = p.Effects();
  return fx && fx->scene ? fx->scene->Renderer() : nullptr;
}

inline float GroundHeightAt(const CEffectPrim& p, float x, float z) {
  EffectContext* fx = p.Effects();
  return fx && fx->scene ? fx->scene->GroundHeight(x, z) : 0.0f;
}

inline float CameraHeading(const CEffectPrim& p) {
  EffectContext* fx = p.Effects();
  return fx && fx->scene ? fx->scene->CameraHeading() : 0.0f;
}

inline float CameraPitch(const CEffectPrim& p) {
  EffectContext* fx = p.Effects();
  return fx && fx->scene ? fx->scene->CameraPitch() : 0.0f;
}

// A screen-space vertex (no fog).
inline void ScreenVertex(TLVertex& v, float x, float y, float z, float rhw, uint32_t diffuse, float u, float tv) {
  v = TLVertex{};
  v.x = x, v.y = y, v.z = z, v.rhw = rhw;
  v.diffuse = diffuse;
  v.specular = 0xFF000000u;
  v.u = u, v.v = tv;
}

// Room for n more triangle records after *count.
inline bool Room(int32_t count, int32_t n) { return count >= 0 && count + n <= CEffectPrim::kMaxTriangles; }

// The red channel wraps, green and blue are held to 0..255.
inline void StepColourWrapRed(CEffectPrim& p) {
  p.red += p.redSpeed;
  p.green += p.greenSpeed;
  p.blue += p.blueSpeed;
  if (p.red > 255) p.red = 0;
  if (p.red < 0) p.red = 255;
  p.green = std::clamp(p.green, 0, 255);
  p.blue = std::clamp(p.blue, 0, 255);
}

// The hue cycle of flag 0x800: while a channel stands at 254 the colour
// moves only every colorStepPeriod frames (with a period of 0: every frame
// when zeroPeriodMoves, else never); each channel wraps within 0..254.
inline void StepColourCycle(CEffectPrim& p, bool zeroPeriodMoves) {
  const bool hold = p.red == 254 || p.green == 254 || p.blue == 254;
  bool move = !hold;
  if (hold) {
    if (p.colorStepPeriod == 0) {
      move = zeroPeriodMoves;
    } else {
      p.colorStepCount += 1;
      if (p.colorStepCount == p.colorStepPeriod) {
        move = true;
        p.colorStepCount = 0;
      }
    }
  }
  if (move) {
    p.red += p.redSpeed;
    p.green += p.greenSpeed;
    p.blue += p.blueSpeed;
  }
  for (int32_t* c : {&p.red, &p.green, &p.blue}) {
    if (*c > 254) *c = 0;
    if (*c < 0) *c = 254;
  }
}

// The camera-facing turn every billboard kind keeps: record 0's variant
// takes 360 - the camera's heading, record 1's 450 - its pitch (less 360 at
// 360 or more), both whole degrees.
inline void BillboardPreamble(CEffectPrim& p) {
  p.ring[0].variant = static_cast<int16_t>(360 - Deg(CameraHeading(p)));
  int tilt = 450 - Deg(CameraPitch(p));
  if (tilt >= 360) tilt -= 360;
  p.ring[1].variant = static_cast<int16_t>(tilt);
}

// Turns four corners toward the camera by the preamble's angles.
inline void FaceCamera(const CEffectPrim& p, C3dVector c[4]) { RotatePoints4(c, p.ring[0].variant, p.ring[1].variant); }

// A square of corner distance s at 45, 135, 225 and 315 degrees in the
// horizontal plane, turned toward the camera.
inline void BillboardSquare(const CEffectPrim& p, float s, C3dVector c[4]) {
  static constexpr int kAngles[4] = {45, 135, 225, 315};
  for (int k = 0; k < 4; ++k) c[k] = C3dVector(CosDeg(kAngles[k]) * s, 0.0f, SinDeg(kAngles[k]) * s);
  FaceCamera(p, c);
}

// The hump profile of a ring's 21 points: sin(9 j), 0 at both ends of the
// arc and 1 in the middle.
inline float RingHump(int j) { return SinDeg(9 * j); }

// The points of a ring rise into the hump profile within its first 90 frames;
// a point that reached its top is flagged and stays there.
inline void RiseRingHeights(PrimRing& r) {
  if (r.ringFrame > 90) return;
  const float s = SinDeg(r.ringFrame);
  for (int j = 0; j <= 20; ++j) {
    if (r.pointFlag[j] != 0) continue;
    const float top = r.height * RingHump(j);
    float v = top * s;
    if (v > top) {
      v = top;
      r.pointFlag[j] = 1;
    }
    if (v < 0.0f) v = 0.0f;
    r.pointHeight[j] = v;
  }
}

// The primitive stands where its owner stands (it stays put without one).
inline void FollowOwner(CEffectPrim& p) {
  if (CTovEffect* owner = p.Owner()) p.pos = owner->pos;
}

// An angle in whole degrees brought into 0..359.
inline int Wrap360(int a) { return ((a % 360) + 360) % 360; }

// Whole part of a float that may be anything (NaN and infinities give 0).
inline int32_t WholeOf(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::clamp(v, -1.0e9f, 1.0e9f));
}

// An alpha as the quad emitters take it: a negative alpha is drawn as 0, one
// past 255 goes on as a 16-bit value whose low byte the emitter keeps.
inline int16_t AlphaOf(int32_t a) { return static_cast<int16_t>(std::max(a, 0) & 0xFFFF); }
inline int16_t AlphaOf(float a) { return AlphaOf(WholeOf(a)); }

}  // namespace prim_kinds
