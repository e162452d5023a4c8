// The renderer's projection of points, vertices and picking rays, and the
// triangle records it queues.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "math/Math3d.h"
#include "3dlib/Renderer.h"
#include "3dlib/null/RendererNull.h"

namespace {

TEST(RendererProjectTest, PointsVerticesAndRays) {
  CRendererNull r;
  r.SetSize(800, 600);
  C3dMatrix view;  // identity: the view depth is z
  view.SetTranslation({0, 0, 100});
  float x = 0, y = 0, rhw = 0;
  r.ProjectPoint({0, 0, 0}, view, &x, &y, &rhw);
  EXPECT_FLOAT_EQ(x, 400.0f);
  EXPECT_FLOAT_EQ(y, 300.0f);
  EXPECT_FLOAT_EQ(rhw, 0.01f);
  r.ProjectPoint({10, -20, 0}, view, &x, &y, &rhw);
  EXPECT_FLOAT_EQ(x, 10.0f * 0.01f * r.HorizontalFocal() + 400.0f);
  EXPECT_FLOAT_EQ(y, -20.0f * 0.01f * r.VerticalFocal() + 300.0f);
  // Behind the eye: a negative 1/w, nothing clipped.
  r.ProjectPoint({0, 0, -200}, view, &x, &y, &rhw);
  EXPECT_LT(rhw, 0.0f);
  // Into a rectangle of its own centre.
  r.ProjectPointToRect({0, 0, 0}, view, &x, &y, &rhw, 64, 32);
  EXPECT_FLOAT_EQ(x, 32.0f);
  EXPECT_FLOAT_EQ(y, 16.0f);
  // A vertex gets its depth-buffer z.
  TLVertex v;
  r.ProjectVertex({0, 0, -90}, view, &v);
  EXPECT_FLOAT_EQ(v.rhw, 0.1f);
  EXPECT_NEAR(v.z, 0.0f, 1e-6);
  EXPECT_NEAR(ProjectDepth(1.0f / 1500.0f), 1.0f, 1e-5);
  // A run of points gives each the vertex ProjectVertex gives, to the bit,
  // under a turned view and behind the eye as well.
  C3dMatrix turned;
  turned.MakeView({30, -80, -120}, {5, 0, 10}, {0, 1, 0});
  const C3dVector points[] = {{0, 0, 0}, {17.5f, -3.25f, 40}, {-250, 12, 333}, {30, -80, -300}, {1e-3f, 0, -7}};
  TLVertex run[5];
  r.ProjectVertices(points, 5, turned, run);
  for (int i = 0; i < 5; ++i) {
    TLVertex one;
    r.ProjectVertex(points[i], turned, &one);
    EXPECT_EQ(std::memcmp(&one, &run[i], sizeof one), 0) << i;
  }
  // The picking ray under the screen's centre runs along the third row.
  C3dMatrix inverse;
  float ray[6];
  r.UnprojectRay(400, 300, {1, 2, 3}, inverse, ray);
  EXPECT_FLOAT_EQ(ray[0], 1.0f);
  EXPECT_FLOAT_EQ(ray[2], 3.0f);
  EXPECT_FLOAT_EQ(ray[5], 1.0f);
  r.UnprojectRay(400 + r.HorizontalFocal(), 300, {0, 0, 0}, inverse, ray);
  EXPECT_FLOAT_EQ(ray[3], std::sqrt(0.5f));
  EXPECT_FLOAT_EQ(ray[5], std::sqrt(0.5f));
  EXPECT_FLOAT_EQ(r.GetPerspectiveScale(0.5f), r.HorizontalFocal() * 0.5f / 7.0f);
}

// A point with no screen point is refused: on the eye's plane or within the
// least depth of it, or with a point, view or result that is no finite
// number. Its x and y are then far off screen and its 1/w is 0, so that a
// caller that draws at them draws nothing; a point just beyond the least
// depth, and one behind the eye, are still projected.
TEST(RendererProjectTest, APointWithNoScreenPointIsRefused) {
  CRendererNull r;
  r.SetSize(800, 600);
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  C3dMatrix view;  // identity: the view depth is z + the translation's
  view.SetTranslation({0, 0, 100});
  C3dMatrix huge;  // a view whose terms overflow the result
  huge.SetTranslation({0, 0, 1});
  huge.m[0] = 3e38f;
  C3dMatrix broken;
  broken.SetTranslation({0, 0, nan});
  const struct {
    C3dVector point;
    const C3dMatrix* view;
    bool projected;
  } cases[] = {
      {{0, 0, 0}, &view, true},
      {{0, 0, -100}, &view, false},  // on the eye's plane
      {{5, 5, -100 + kLeastProjectedDepth / 2}, &view, false},
      {{5, 5, -100 - kLeastProjectedDepth / 2}, &view, false},
      {{5, 5, -100 + 2 * kLeastProjectedDepth}, &view, true},
      {{0, 0, -300}, &view, true},  // behind the eye
      {{nan, 0, 0}, &view, false},
      {{0, inf, 0}, &view, false},
      {{0, 0, -inf}, &view, false},
      {{3e38f, 0, 0}, &huge, false},
      {{2, 0, 0}, &huge, false},
      {{0, 0, 0}, &broken, false},
  };
  for (const auto& c : cases) {
    float x = 1, y = 1, rhw = 1;
    const bool projected = r.ProjectPoint(c.point, *c.view, &x, &y, &rhw);
    EXPECT_EQ(projected, c.projected) << c.point.x << " " << c.point.y << " " << c.point.z;
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(rhw)) << c.point.z;
    if (!c.projected) {
      EXPECT_EQ(x, -static_cast<float>(kScreenPixelLimit));
      EXPECT_EQ(y, -static_cast<float>(kScreenPixelLimit));
      EXPECT_EQ(rhw, 0.0f);
    }
    float rx = 0, ry = 0, rr = 0;
    EXPECT_EQ(r.ProjectPointToRect(c.point, *c.view, &rx, &ry, &rr, 64, 32), c.projected) << c.point.z;
  }
}

TEST(RendererProjectTest, TrianglesGoThroughPooledRecords) {
  CRendererNull r;
  RenderTriangle triangle;
  for (TLVertex& v : triangle.vertices) v.rhw = 0.5f;
  triangle.srcBlend = 2;
  triangle.destBlend = 6;
  r.AddTriangle(&triangle, 0x1 | 0x4);
  ASSERT_EQ(r.List(RenderList::BlendKinds).prims.size(), 1u);
  const RenderPrim* p = r.List(RenderList::BlendKinds).prims[0];
  EXPECT_EQ(p->vertices, triangle.vertices);
  EXPECT_EQ(p->vertexCount, 3);
  EXPECT_EQ(p->srcBlend, 2);
  EXPECT_EQ(p->destBlend, 6);
  EXPECT_EQ(p->primitiveType, kPrimTriangleList);
  EXPECT_EQ(r.PrimPool().InUse(), 1u);
  r.ClearLists();
  EXPECT_EQ(r.PrimPool().InUse(), 0u);
  // A record's own fog factors.
  RendererFog fog;
  fog.end = 1.0f;
  RenderPrim prim;
  prim.vertices = triangle.vertices;
  prim.vertexCount = 3;
  triangle.vertices[0].rhw = 0.1f;
  prim.FillVertexFog(fog);
  EXPECT_EQ(triangle.vertices[0].specular, 0xFF000000u);
}

}  // namespace
