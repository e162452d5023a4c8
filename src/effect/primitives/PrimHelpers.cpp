// The toolbox every primitive kind shares: the alpha step with its key tables
// and fades, the trail, the animation-frame steps, and the quad emitters that
// turn four points into two triangle records and queue them.
#include <algorithm>
#include <cmath>

#include "3dlib/Renderer.h"
#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovEffect.h"
#include "resource/ActRes.h"

namespace {

// The whole part of an alpha, held to a range an int keeps.
int32_t WholeAlpha(float a) {
  // std::clamp hands a NaN straight back, and converting that to an int is undefined, so
  // non-finite alphas must leave here first.
  if (!std::isfinite(a)) return 0;
  // The clamp comes before the cast because a float outside the int range has no defined
  // conversion. The fraction is dropped: 127.9 gives 127.
  return static_cast<int32_t>(std::clamp(a, -1.0e6f, 1.0e6f));
}

// One row of the colour table that AddPresetQuad reads. destBlend applies only while the owner
// effect sets no destination blend of its own.
struct Preset {
  uint8_t red, green, blue, destBlend;
};

// A number without a case, such as 5 or 33, gets the default row: white with destination blend 2.
// AddPresetQuad relies on that when it falls back to 5.
Preset PresetOf(int32_t preset) {
  switch (preset) {
    case 0: return {255, 255, 255, 6};
    case 1: return {255, 175, 175, 2};
    case 2: return {195, 195, 255, 6};
    // Same row as preset 0. The difference lies in AddPresetQuad, which gives preset 3 a fixed
    // alpha.
    case 3: return {255, 255, 255, 6};
    case 4: return {100, 100, 255, 2};
    case 6: return {255, 100, 100, 2};
    case 7: return {100, 255, 100, 2};
    case 8: return {255, 255, 170, 2};
    case 9: return {140, 210, 140, 2};
    case 10: return {255, 89, 182, 2};
    case 11: return {170, 170, 255, 2};
    case 12: return {50, 50, 50, 6};
    case 13: return {255, 50, 255, 6};
    case 14: return {120, 120, 255, 6};
    case 15: return {10, 255, 10, 2};
    case 16: return {20, 255, 20, 2};
    case 17: return {0, 0, 255, 2};
    case 18: return {255, 0, 0, 2};
    case 19: return {0, 255, 0, 2};
    case 20: return {255, 255, 0, 2};
    case 21: return {255, 0, 255, 2};
    case 22: return {0, 255, 255, 2};
    case 23: return {41, 94, 188, 6};
    case 24: return {10, 66, 114, 2};
    case 25: return {35, 146, 185, 2};
    case 26: return {164, 205, 254, 2};
    case 27: return {84, 169, 205, 2};
    case 28: return {108, 26, 255, 2};
    case 29: return {177, 255, 58, 2};
    case 30: return {85, 30, 185, 2};
    case 31: return {244, 187, 124, 2};
    case 32: return {0, 0, 0, 6};
    case 40: return {70, 70, 255, 2};
    case 41: return {30, 30, 255, 2};
    case 42: return {43, 40, 46, 6};
    case 43: return {125, 182, 160, 6};
    case 44: return {180, 55, 30, 6};
    case 45: return {65, 141, 231, 2};
    case 46: return {164, 47, 29, 2};
    case 47: return {172, 154, 56, 2};
    case 48: return {80, 20, 20, 2};
    case 49: return {200, 130, 84, 2};
    case 50: return {255, 198, 91, 2};
    case 100: return {250, 250, 255, 6};
    default: return {255, 255, 255, 2};
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Alpha, trail and frames

void CEffectPrim::UpdateAlpha() {
  // The shortest of the three lists bounds the index, so lists of unequal length are not read past
  // their ends.
  const int32_t keys = static_cast<int32_t>(std::min({keyFrames.size(), keyValues.size(), keyMaxAlpha.size()}));
  if (alphaKeyed) {
    if (keyIndex < 0 || keyIndex >= static_cast<int32_t>(keyFrames.size())) keyIndex = 0;
    // keyIndex waits at one key until age equals its frame exactly, so keys have to be whole
    // frames in rising order. The alphaSpeed step further down is still added to the key's alpha
    // in the same frame.
    if (keyIndex < keys && static_cast<float>(age) == keyFrames[static_cast<size_t>(keyIndex)]) {
      alpha = keyValues[static_cast<size_t>(keyIndex)];
      maxAlpha = keyMaxAlpha[static_cast<size_t>(keyIndex)];
      keyIndex += 1;
    }
  } else if (alphaSpeedKeyed) {
    if (keyIndex < 0 || keyIndex >= static_cast<int32_t>(keyFrames.size())) keyIndex = 0;
    if (keyIndex < static_cast<int32_t>(std::min(keyFrames.size(), keyValues.size())) &&
        static_cast<float>(age) == keyFrames[static_cast<size_t>(keyIndex)]) {
      // This mode keys the speed instead of the alpha, so alpha moves in straight ramps between
      // keys and maxAlpha stays as it was.
      alphaSpeed = keyValues[static_cast<size_t>(keyIndex)];
      keyIndex += 1;
    }
  }
  // Flag 0x80 makes alpha swing between its limits. The turn is tested before the step: at
  // maxAlpha 255 with speed 5, the speed becomes -5 and this frame ends at 250.
  if (flags & 0x80) {
    if ((alphaSpeed < 0.0f && alpha <= minAlpha) || (alphaSpeed >= 0.0f && alpha >= maxAlpha)) alphaSpeed = -alphaSpeed;
  }
  // A primitive that would outlive its owner fades with it. With 80 frames of its own left, 40 of
  // the owner's and alpha 200, 80 > 41 holds and the speed becomes -5. The latch lets this happen
  // once, so the slope is not worked out again from the falling alpha.
  if (fadingToOwnerEnd == 0 && owner) {
    const int32_t left = owner->duration - owner->frameCount;
    if (life - age > left + 1) {
      fadingToOwnerEnd = 1;
      // With the swing flag still set, the fade would turn round on reaching minAlpha.
      flags &= ~0x80u;
      // An owner with no frame left takes the primitive's alpha in one step.
      alphaSpeed = left > 0 ? -alpha / static_cast<float>(left) : -alpha;
    }
  }
  // The primitive's own fade comes after the owner's, so its speed wins when both start in one
  // frame. Alpha 100 with 20 frames left and fadeFactor 1 gives -5 a frame; fadeFactor 2 gives -10
  // and reaches zero halfway.
  if (age == fadeStart) {
    flags &= ~0x80u;
    const int32_t left = life - age;
    alphaSpeed = left != 0 ? -(alpha / static_cast<float>(left)) * fadeFactor : -alpha * fadeFactor;
  }
  // If the limits cross, maxAlpha wins, being applied last. A NaN sum fails the comparison inside
  // std::max and so yields minAlpha.
  alpha = std::min(maxAlpha, std::max(minAlpha, alpha + alphaSpeed));
  if (!std::isfinite(alpha)) alpha = minAlpha;
  // Packed last, so argb carries this frame's alpha.
  argb = PackPrimColor(WholeAlpha(alpha), red, green, blue);
}

void CEffectPrim::ShiftTrail() {
  // With a count of 0 the loop below does not run, so nothing is divided by fn, yet the head part
  // is still written.
  const int32_t n = std::clamp(partCount, 0, kMaxParts);
  const float fn = static_cast<float>(n);
  // Runs from the tail forward so that each part takes its neighbour's state of the previous step.
  // Going the other way would smear part 0 over the whole trail.
  for (int32_t i = n - 1; i >= 1; --i) {
    PrimPart& p = part[static_cast<size_t>(i)];
    const PrimPart& q = part[static_cast<size_t>(i - 1)];
    p.position = q.position;
    for (int k = 0; k < 4; ++k) p.corner[k] = q.corner[k];
    p.radius = q.radius;
    p.dirAngle = q.dirAngle;
    p.matrix = q.matrix;
    const float fi = static_cast<float>(i);
    // Alpha and size are derived from the primitive's current values, not handed down the trail.
    // With 10 parts, alpha 200 and size 8, part 3 gets alpha 140 and size 6.8. Alpha falls toward
    // 0 along the trail, size only toward half.
    p.alpha = alpha - alpha / fn * fi;
    p.argb = PackPrimColor(WholeAlpha(p.alpha), red, green, blue);
    p.size = size - size / fn * fi * 0.5f;
  }
  // The head is filled after the shift, since part 1 needed its old contents.
  PrimPart& head = part[0];
  head.position = pos;
  for (int k = 0; k < 4; ++k) head.corner[k] = corner[k];
  head.radius = radius;
  head.size = size;
  head.dirAngle = dirAngle;
  head.matrix = matrix;
  head.alpha = alpha;
  head.argb = argb;
}

// Gives the parts in use one identical state, without the falloff of ShiftTrail, and also sets
// their own red, green and blue, which ShiftTrail leaves alone.
void CEffectPrim::CopyToParts() {
  const int32_t n = std::clamp(partCount, 0, kMaxParts);
  for (int32_t i = 0; i < n; ++i) {
    PrimPart& p = part[static_cast<size_t>(i)];
    p.position = pos;
    for (int k = 0; k < 4; ++k) p.corner[k] = corner[k];
    p.radius = radius;
    p.size = size;
    p.dirAngle = dirAngle;
    p.matrix = matrix;
    p.red = red, p.green = green, p.blue = blue;
    p.alpha = alpha;
    p.argb = argb;
  }
}

bool CEffectPrim::StepSpriteFrame() {
  const int32_t delay = std::max(1, frameDelay);
  // Age 0 passes this test too: with a delay of 4 the motion advances at ages 0, 4, 8 and so on.
  // In between, true means the animation is still running.
  if (age % delay != 0) return true;
  curMotion += 1;
  // Without an action resource the clip counts as one motion long, so a run from motion 0 that
  // does not loop ends at its first step.
  const int32_t count = act_ ? act_->GetMotionCount(static_cast<uint32_t>(std::max(0, curAction))) : 1;
  if (loop) {
    curMotion %= count;
    return true;
  }
  if (curMotion == count) {
    // Flag 0x800 holds the last motion and keeps reporting true; without it the end is reported as
    // false.
    if (flags & 0x800) {
      curMotion = count - 1;
      return true;
    }
    return false;
  }
  return true;
}

bool CEffectPrim::StepTextureFrame() {
  const int32_t delay = std::max(1, frameDelay);
  if (age % delay != 0) return true;
  curMotion += 1;
  // At least 1, so the modulo below is defined even with no textures.
  const int32_t count = std::max(1, texCount);
  if (loop) {
    curMotion %= count;
    return true;
  }
  if (curMotion == count) {
    // There is no hold flag here, unlike in StepSpriteFrame. curMotion is left at count, one past
    // the last texture.
    textureEnded = true;
    return false;
  }
  return true;
}

void CEffectPrim::GetOwnerColor(uint8_t* r, uint8_t* g, uint8_t* b) const {
  if (!owner) return;
  uint8_t* channels[3] = {r, g, b};
  // -1 marks a channel the owner leaves alone, and a null pointer skips that channel. The caller's
  // value stays in both cases.
  for (int i = 0; i < 3; ++i)
    if (owner->colorOverride[i] != -1 && channels[i]) *channels[i] = static_cast<uint8_t>(owner->colorOverride[i]);
}

// ---------------------------------------------------------------------------
// Vertices and the emitters

void CEffectPrim::MakeProjectedVertex(TLVertex& vertex, const C3dMatrix& view, float x, float y, float z) const {
  // Clears the whole vertex, so callers must set colour and texture coordinates afterwards.
  // Without a renderer it stays cleared apart from specular.
  vertex = TLVertex{};
  vertex.specular = 0xFF000000u;
  CRenderer* renderer = env_.effects && env_.effects->scene ? env_.effects->scene->Renderer() : nullptr;
  if (renderer) renderer->ProjectVertex(C3dVector(x, y, z), view, &vertex);
}

void CEffectPrim::QueueTriangle(int32_t i, int32_t listFlags) {
  if (i < 0 || i >= kMaxTriangles) return;
  EffectScene* scene = env_.effects ? env_.effects->scene : nullptr;
  CRenderer* renderer = scene ? scene->Renderer() : nullptr;
  if (!renderer) return;
  const EffectTriangle& t = tri[static_cast<size_t>(i)];
  RenderPrim* prim = renderer->NewPrim();
  // The queued primitive points into this object's own triangle record, not at a copy. The record
  // must stay alive and unchanged until it is drawn, which is why every quad takes fresh indices.
  prim->vertices = const_cast<TLVertex*>(t.vertices);
  prim->vertexCount = 3;
  prim->texture = t.texture;
  prim->srcBlend = t.srcBlend;
  prim->destBlend = t.destBlend;
  prim->blendKind = 0;
  scene->AddPrim(prim, listFlags);
}

namespace {

// What the three emitters share after the colour and blend are known.
struct QuadSpec {
  // Corners run round the quad, and u and v use the same index as their corner.
  C3dVector p[4];
  float u[4], v[4];
  uint32_t colour;
  CTexture* texture;
  int32_t srcBlend, destBlend;
};

}  // namespace

// Writes the two triangles of a quad at *count and queues them. Triangle A
// is (P0, P1, P2), triangle B (P3, P2, P0).
static void EmitQuad(CEffectPrim& prim, int32_t* count, const QuadSpec& q, const C3dMatrix& view, uint8_t depthMode) {
  // Both triangles share the diagonal from P0 to P2.
  static constexpr int kOrder[2][3] = {{0, 1, 2}, {3, 2, 0}};
  for (int t = 0; t < 2; ++t) {
    // The index is not checked here; the callers make sure that two records fit after *count.
    const int32_t index = *count + t;
    EffectTriangle& record = prim.tri[static_cast<size_t>(index)];
    for (int k = 0; k < 3; ++k) {
      const int c = kOrder[t][k];
      TLVertex& v = record.vertices[k];
      prim.MakeProjectedVertex(v, view, q.p[c].x, q.p[c].y, q.p[c].z);
      v.diffuse = q.colour;
      v.u = q.u[c];
      v.v = q.v[c];
    }
    record.texture = q.texture;
    record.srcBlend = q.srcBlend;
    record.destBlend = q.destBlend;
    // Mode 0 keeps the projected depth. Mode 1 puts the quad at a fixed depth just above 0.
    if (depthMode == 1) {
      for (TLVertex& v : record.vertices) {
        v.z = 0.000000001f;
        v.rhw = 1.0f;
      }
    } else if (depthMode == 2) {
      for (TLVertex& v : record.vertices) {
        // z is worked out again from the raised rhw so that the two agree.
        v.rhw += 0.000045f;
        v.z = ProjectDepth(v.rhw);
      }
    } else if (depthMode == 3) {
      CRenderer* renderer =
          prim.Effects() && prim.Effects()->scene ? prim.Effects()->scene->Renderer() : nullptr;
      float cx = 0, cy = 0, r = 0;
      // A centre with no screen point leaves the triangle as it was projected.
      if (renderer && renderer->ProjectPoint(prim.pos, view, &cx, &cy, &r)) {
        // Half the screen width of the edge P0-P1 in triangle A, P3-P2 in triangle B. With cx 400
        // and edge ends at 380 and 420, h is 20 and the corners land on 420 and 380: P0 and P3 at
        // cx + h, P1 and P2 at cx - h.
        const float h = std::fabs(record.vertices[0].x - record.vertices[1].x) * 0.5f;
        const float xs[2][3] = {{cx + h, cx - h, cx - h}, {cx + h, cx - h, cx + h}};
        // 30 pixels at a screen height of 480, scaled with the height and cut to whole pixels
        // before screenScale: height 1080 gives -67.
        const float lift =
            std::trunc(-30.0f * static_cast<float>(renderer->Height()) / 480.0f) * prim.screenScale;
        for (int k = 0; k < 3; ++k) {
          record.vertices[k].x = xs[t][k];
          record.vertices[k].y += lift;
        }
      }
    }
    // Queued only once the depth mode has made its changes to the record.
    prim.QueueTriangle(index, prim.drawFlags);
  }
  *count += 2;
}

void CEffectPrim::AddQuad(int32_t* count, int16_t quadAlpha, const C3dVector& p0, const C3dVector& p1,
                          const C3dVector& p2, const C3dVector& p3, const C3dMatrix& view, int16_t blendMode,
                          int8_t textureIndex, uint8_t absolute, uint8_t r, uint8_t g, uint8_t b, float vBottom,
                          float vTop, float uLeft, float uRight, uint8_t depthMode) {
  if (!count || *count < 0 || *count >= kMaxTriangles - 2) return;
  QuadSpec q;
  GetOwnerColor(&r, &g, &b);
  const int32_t overrideDest = owner ? owner->colorOverride[3] : -1;
  // Modes 10 and 99 fix both blend factors and ignore the owner's destination blend, though its
  // colour override still applies.
  if (blendMode == 10) {
    q.srcBlend = 2, q.destBlend = 1;
  } else if (blendMode == 99) {
    q.srcBlend = 5, q.destBlend = 6;
  } else {
    q.srcBlend = 5;
    q.destBlend = overrideDest != -1 ? overrideDest : (blendMode != 0 ? 6 : 2);
  }
  // Absolute corners are already world positions; others are offsets from the primitive's
  // position.
  const C3dVector base = absolute ? C3dVector() : pos;
  q.p[0] = p0 + base, q.p[1] = p1 + base, q.p[2] = p2 + base, q.p[3] = p3 + base;
  q.u[0] = uLeft, q.v[0] = vTop;
  q.u[1] = uRight, q.v[1] = vTop;
  q.u[2] = uRight, q.v[2] = vBottom;
  q.u[3] = uLeft, q.v[3] = vBottom;
  q.colour = PackPrimColor(quadAlpha, r, g, b);
  q.texture = Texture(textureIndex);
  EmitQuad(*this, count, q, view, depthMode);
}

void CEffectPrim::AddPresetQuad(int32_t* count, int32_t column, int16_t quadAlpha, const C3dVector& p0,
                                const C3dVector& p1, const C3dVector& p2, const C3dVector& p3, const C3dMatrix& view,
                                int8_t textureIndex) {
  if (!count || *count < 0 || *count >= kMaxTriangles - 2) return;
  // Here size carries the preset number, not a length. It is truncated, so 7.9 picks 7 and -0.5
  // picks 0; anything non-finite or outside -1 to 101 picks 5.
  int32_t preset = std::isfinite(size) && size > -1.0f && size < 101.0f ? static_cast<int32_t>(size) : 5;
  if (preset < 0 || preset > 100) preset = 5;
  const Preset p = PresetOf(preset);
  uint8_t r = p.red, g = p.green, b = p.blue;
  GetOwnerColor(&r, &g, &b);
  QuadSpec q;
  q.srcBlend = 5;
  q.destBlend = owner && owner->colorOverride[3] != -1 ? owner->colorOverride[3] : p.destBlend;
  float uLeft, uRight;
  // Columns from 100 up select fixed bands a tenth of the texture wide instead of a 21st.
  if (column == 100) {
    uLeft = 0.35f, uRight = 0.45f;
  } else if (column == 101) {
    uLeft = 0.45f, uRight = 0.55f;
  } else if (column > 101) {
    uLeft = 0.55f, uRight = 0.65f;
  } else {
    // Columns 0 to 20 cover the width without gaps: column 20 spans 20/21 to 1.
    uLeft = static_cast<float>(column) / 21.0f;
    uRight = static_cast<float>(column + 1) / 21.0f;
  }
  const float vTop = preset == 100 ? 0.9f : 1.0f;
  q.p[0] = p0 + pos, q.p[1] = p1 + pos, q.p[2] = p2 + pos, q.p[3] = p3 + pos;
  q.u[0] = uLeft, q.v[0] = vTop;
  q.u[1] = uRight, q.v[1] = vTop;
  q.u[2] = uRight, q.v[2] = 0.0f;
  q.u[3] = uLeft, q.v[3] = 0.0f;
  // Preset 3 ignores the caller's alpha and draws at 80.
  q.colour = PackPrimColor(preset == 3 ? 80 : quadAlpha, r, g, b);
  q.texture = Texture(textureIndex);
  EmitQuad(*this, count, q, view, 0);
}

void CEffectPrim::AddStripQuad(int32_t* count, int32_t row, int16_t quadAlpha, const C3dVector& p0,
                               const C3dVector& p1, const C3dVector& p2, const C3dVector& p3, const C3dMatrix& view,
                               uint8_t blendMode, uint8_t r, uint8_t g, uint8_t b) {
  if (!count || *count < 0 || *count >= kMaxTriangles - 2) return;
  GetOwnerColor(&r, &g, &b);
  QuadSpec q;
  q.srcBlend = 5;
  q.destBlend = owner && owner->colorOverride[3] != -1 ? owner->colorOverride[3] : (blendMode != 0 ? 6 : 2);
  // The texture is cut into 21 bands along v here, where AddPresetQuad cuts along u. Row 5 spans
  // 5/21 to 6/21, so neighbouring rows meet without a seam.
  const float va = static_cast<float>(row) / 21.0f, vb = static_cast<float>(row + 1) / 21.0f;
  q.p[0] = p0 + pos, q.p[1] = p1 + pos, q.p[2] = p2 + pos, q.p[3] = p3 + pos;
  // v advances from P0 to P1 and u falls from P1 to P2, so the band lies across the quad, a
  // quarter turn from the layout in AddQuad.
  q.u[0] = 1.0f, q.v[0] = va;
  q.u[1] = 1.0f, q.v[1] = vb;
  q.u[2] = 0.0f, q.v[2] = vb;
  q.u[3] = 0.0f, q.v[3] = va;
  q.colour = PackPrimColor(quadAlpha, r, g, b);
  q.texture = Texture(0);
  EmitQuad(*this, count, q, view, 0);
}
