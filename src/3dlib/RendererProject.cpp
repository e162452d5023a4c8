// The renderer's projection of 3D points onto the screen, the picking ray, the
// per-vertex fog of primitive records and the triangle records.
#include <algorithm>
#include <cmath>

#include "math/Math3d.h"
#include "3dlib/Renderer.h"

// Reads each vertex's rhw, so the vertices must be projected first; whatever specular held is
// overwritten.
void RenderPrim::FillVertexFog(const RendererFog& fog) {
  if (!vertices) return;
  for (int32_t i = 0; i < vertexCount; ++i) vertices[i].specular = ComputeVertexFog(vertices[i].rhw, fog);
}

void RenderPrim2::FillVertexFog(const RendererFog& fog) {
  if (!vertices) return;
  for (int32_t i = 0; i < vertexCount; ++i) vertices[i].specular = ComputeVertexFog(vertices[i].rhw, fog);
}

void CRenderer::AddTriangle(RenderTriangle* record, int32_t flags) {
  if (!record) return;
  RenderPrim* prim = NewPrim();
  // Only the pointer is taken, so the record's three vertices must stay in place until the lists
  // are drawn.
  prim->vertices = record->vertices;
  prim->vertexCount = 3;
  prim->texture = record->texture;
  prim->srcBlend = record->srcBlend;
  prim->destBlend = record->destBlend;
  // Kind 0 multiplies texture by diffuse in both colour and alpha and turns stage 1 off.
  prim->blendKind = 0;
  AddPrim(prim, flags);
}

namespace {

// x, y and 1/w of a point through a view, about the centre (cx, cy); false
// for a point that has no screen point (CRenderer::ProjectPoint).
bool ProjectAbout(const C3dVector& p, const C3dMatrix& view, float horizontalFocal, float verticalFocal, float cx,
                  float cy, float* x, float* y, float* rhw) {
  const float* m = view.m;
  // The matrix holds three values per axis and the translation in m[9] to m[11]; the third
  // component of the transformed point is its depth, used as w.
  const float w = m[2] * p.x + m[5] * p.y + m[8] * p.z + m[11];
  // The off-screen values stand unless the projection succeeds, so the outputs are written even
  // when the result is false.
  float sx = -static_cast<float>(kScreenPixelLimit), sy = sx, r = 0.0f;
  // The comparison is false for a depth that is no number, too.
  const bool projected = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
                         std::fabs(w) >= kLeastProjectedDepth && std::isfinite(w);
  if (projected) {
    r = 1.0f / w;
    sx = (m[0] * p.x + m[3] * p.y + m[6] * p.z + m[9]) * r * horizontalFocal + cx;
    sy = (m[1] * p.x + m[4] * p.y + m[7] * p.z + m[10]) * r * verticalFocal + cy;
  }
  // Finite input can still overflow in the products, so the results are tested again.
  const bool finite = projected && std::isfinite(sx) && std::isfinite(sy);
  if (!finite) sx = sy = -static_cast<float>(kScreenPixelLimit), r = 0.0f;
  if (x) *x = sx;
  if (y) *y = sy;
  if (rhw) *rhw = r;
  return finite;
}

}  // namespace

bool CRenderer::ProjectPoint(const C3dVector& p, const C3dMatrix& view, float* x, float* y, float* rhw) const {
  return ProjectAbout(p, view, horizontalFocal_, verticalFocal_, static_cast<float>(centerX_),
                      static_cast<float>(centerY_), x, y, rhw);
}

// Only the centre changes: an 800 x 600 rectangle projects about (400, 300), but the focal lengths
// remain the renderer's own and do not scale with the rectangle.
bool CRenderer::ProjectPointToRect(const C3dVector& p, const C3dMatrix& view, float* x, float* y, float* rhw,
                                   int32_t width, int32_t height) const {
  return ProjectAbout(p, view, horizontalFocal_, verticalFocal_, static_cast<float>(width) / 2.0f,
                      static_cast<float>(height) / 2.0f, x, y, rhw);
}

void CRenderer::ProjectVertex(const C3dVector& p, const C3dMatrix& view, TLVertex* vertex) const {
  if (!vertex) return;
  // The vertices of a primitive are not refused one by one (the device clips
  // the primitive): the same terms as ProjectVertices.
  ProjectVertices(&p, 1, view, vertex);
}

void CRenderer::ProjectVertices(const C3dVector* points, int32_t count, const C3dMatrix& view, TLVertex* out) const {
  // ProjectPoint and ProjectDepth written out, term for term, for a run of points.
  const float* m = view.m;
  const float hf = horizontalFocal_, vf = verticalFocal_;
  const float cx = static_cast<float>(centerX_), cy = static_cast<float>(centerY_);
  for (int32_t i = 0; i < count; ++i) {
    const C3dVector& p = points[i];
    const float w = m[2] * p.x + m[5] * p.y + m[8] * p.z + m[11];
    const float r = 1.0f / w;
    TLVertex& v = out[i];
    v.x = (m[0] * p.x + m[3] * p.y + m[6] * p.z + m[9]) * r * hf + cx;
    v.y = (m[1] * p.x + m[4] * p.y + m[7] * p.z + m[10]) * r * vf + cy;
    // With r = 1/w this is 1.0067114 * (1 - 10/w): depth 10 gives 0, depth 20 about 0.503 and
    // depth 1500 about 1.
    v.z = (1.0f / r - 10.0f) * 1.0067114f * r;
    v.rhw = r;
  }
}

void CRenderer::UnprojectRay(float x, float y, const C3dVector& eye, const C3dMatrix& inverseView,
                             float out[6]) const {
  const float* m = inverseView.m;
  // Undoes the projection at depth 1: a and b are the sideways offsets there, so the view-space
  // direction is (a, b, 1). A point at the half width and half height gives a = b = 0, and the ray
  // follows m[6] to m[8].
  float a = (x - static_cast<float>(halfWidth_)) / horizontalFocal_;
  float b = (y - static_cast<float>(halfHeight_)) / verticalFocal_;
  float dx = a * m[0] + b * m[3] + m[6];
  float dy = a * m[1] + b * m[4] + m[7];
  float dz = a * m[2] + b * m[5] + m[8];
  float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // The first three values are the ray's start, the last three its direction. The matrix's
  // translation is not used; the start comes from eye.
  out[0] = eye.x;
  out[1] = eye.y;
  out[2] = eye.z;
  // A zero direction is left as it is instead of being divided by zero.
  if (length > 0.0f) {
    dx /= length;
    dy /= length;
    dz /= length;
  }
  out[3] = dx;
  out[4] = dy;
  out[5] = dz;
}

void CRenderer::DrawWater(const RenderWaterPrim& prim, const uint32_t* quads, size_t count) {
  if (!prim.vertices || !quads || count == 0) return;
  C3dMatrix view;
  std::copy(std::begin(prim.view), std::end(prim.view), view.m);
  // Draws of at most as many quads as 16-bit indices reach.
  constexpr size_t kQuadsPerDraw = 16384;
  // Built once for the largest draw and reused, since the vertices of every draw count from 0;
  // smaller draws use the front part. Quad 1 gives 4, 5, 6, 6, 5, 7, and the last quad ends at 4 *
  // 16383 + 3 = 65535, the highest 16-bit index.
  if (waterIndices_.empty()) {
    waterIndices_.reserve(kQuadsPerDraw * 6);
    for (uint32_t q = 0; q < kQuadsPerDraw; ++q)
      for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) waterIndices_.push_back(static_cast<uint16_t>(4 * q + k));
  }
  for (size_t done = 0; done < count; done += kQuadsPerDraw) {
    // 20000 quads, for example, go out as 16384 and then 3616.
    const size_t n = std::min(kQuadsPerDraw, count - done);
    waterVertices_.resize(4 * n);
    for (size_t i = 0; i < n; ++i) {
      const uint32_t quad = quads[done + i];
      // A quad number outside the record ends the call: draws already made stand, and the one
      // being filled is not issued.
      if (quad >= prim.quadCount) return;
      for (int k = 0; k < 4; ++k) {
        const WorldVertex& v = prim.vertices[4 * static_cast<size_t>(quad) + k];
        // The wave moves only y, before projection. The angle is cut to a whole number, so 90.7 is
        // looked up as 90; a wave height of 0 skips the lookup.
        const float y = prim.waveHeight == 0.0f
                            ? v.y
                            : SinDeg(static_cast<int>(v.u1 * prim.wavePitch + prim.phase)) * prim.waveHeight + v.y;
        TLVertex& out = waterVertices_[4 * i + k];
        ProjectVertex({v.x, y, v.z}, view, &out);
        out.diffuse = prim.colour;
        out.specular = perVertexFog_ ? VertexFog(out.rhw) : 0xFF000000u;
        out.u = v.u0;
        out.v = v.v0;
      }
    }
    // A temporary record over the shared vertex buffer, which the next round refills, so
    // DrawTextured must be finished with both when it returns.
    RenderPrim draw;
    draw.Init();
    draw.vertices = waterVertices_.data();
    draw.vertexCount = static_cast<int32_t>(4 * n);
    draw.indices = waterIndices_.data();
    draw.indexCount = static_cast<int32_t>(6 * n);
    draw.texture = prim.texture;
    DrawTextured(&draw);
  }
}
